// Keeps the star map's card slot showing the card of the selected visible system, and nothing
// while no visible system is selected.
#pragma once

#include "model/hex_data.h"
#include "starmap/map_view_mode.h"
#include "starmap/widgets/system_overlay_card.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace kelvara {

class OpenWindowAction;
class StarMapScreen;
class ZozuvuzezUniverse;

class SystemOverlayCardHost : public QObject {
    Q_OBJECT

public:
    // Owned by the screen; puts its card into the screen's card slot.
    SystemOverlayCardHost(const ZozuvuzezUniverse& universe, OpenWindowAction& openWindow, StarMapScreen& screen);

    // The card on show, or null.
    SystemOverlayCard* card() const { return m_card; }

private:
    void follow();

    const ZozuvuzezUniverse& m_universe;
    OpenWindowAction& m_openWindow;
    StarMapScreen& m_screen;
    QPointer<SystemOverlayCard> m_card;
    // What the card shows, to leave it alone while only pan and zoom change.
    std::optional<HexData> m_shownHex;
    MapViewMode m_shownMode = MapViewMode::referee;
    bool m_factionsChanged = false;
};

} // namespace kelvara
