// A stand-in for the screens that embed the world editor panel: it holds a world in memory, as a
// system editor does, and writes back every edit that the panel hands it.
#pragma once

#include "model/random_source.h"
#include "model/zozuvuzez_universe.h"
#include "worlds/widgets/world_edit_panel.h"

#include <QVBoxLayout>
#include <QWidget>

namespace kelvara {

class PanelHost : public QWidget {
public:
    PanelHost(ZozuvuzezUniverse& universe, RandomSource& random, const WorldData& world, int belts,
              int gasGiants)
        : panel(new WorldEditPanel(universe, random, 500, 150)), bound(world)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->addWidget(panel);
        layout->addStretch(1);
        panel->setWorld(world, belts, gasGiants);
        QObject::connect(panel, &WorldEditPanel::worldChanged, this,
                         [this, belts, gasGiants](const WorldData& edited) {
                             bound = edited;
                             ++edits;
                             if (echo)
                                 panel->setWorld(bound, belts, gasGiants);
                         });
    }

    WorldEditPanel* panel;
    // The host's copy of the world, as the panel last wrote it.
    WorldData bound;
    int edits = 0;
    // Binds the written world again at once, as a host that redraws from its own copy does.
    bool echo = false;
};

} // namespace kelvara
