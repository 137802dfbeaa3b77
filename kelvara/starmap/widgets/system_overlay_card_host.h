// Keeps the star map's card slot showing the card of the selected visible system, and nothing
// while no visible system is selected.
#pragma once

#include "model/hex_data.h"
#include "starmap/map_view_mode.h"
#include "starmap/widgets/system_overlay_card.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QVBoxLayout;

namespace kelvara {

class OpenWindowAction;
class StarMapController;

class SystemOverlayCardHost : public QObject {
    Q_OBJECT

public:
    // Follows the controller's selection, filter and scene; puts its card into `slot`.
    SystemOverlayCardHost(StarMapController& controller, OpenWindowAction& openWindow, QVBoxLayout& slot,
                          QObject* parent = nullptr);

    // The card on show, or null.
    SystemOverlayCard* card() const { return m_card; }

private:
    void follow();

    StarMapController& m_controller;
    OpenWindowAction& m_openWindow;
    QVBoxLayout& m_slot;
    QPointer<SystemOverlayCard> m_card;
    // What the card shows, to leave it alone while nothing it shows changes.
    std::optional<HexData> m_shownHex;
    MapViewMode m_shownMode = MapViewMode::referee;
    bool m_factionsChanged = false;
};

} // namespace kelvara
