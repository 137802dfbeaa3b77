#include "starmap/widgets/system_overlay_card_host.h"

#include "model/zozuvuzez_universe.h"
#include "starmap/widgets/star_map_screen.h"
#include "starmap/widgets/system_overlay_card.h"

#include <QVBoxLayout>

namespace kelvara {

SystemOverlayCardHost::SystemOverlayCardHost(const ZozuvuzezUniverse& universe, OpenWindowAction& openWindow,
                                             StarMapScreen& screen)
    : QObject(&screen)
    , m_universe(universe)
    , m_openWindow(openWindow)
    , m_screen(screen)
{
    // The card names the main world's factions as the universe holds them.
    connect(&universe, &ZozuvuzezUniverse::factionsChanged, this, [this] {
        m_factionsChanged = true;
        follow();
    });
    connect(&screen, &StarMapScreen::stateChanged, this, &SystemOverlayCardHost::follow);
    follow();
}

void SystemOverlayCardHost::follow()
{
    const HexData* hex = m_screen.overlayCardHex();
    if (!hex) {
        if (m_card) {
            m_screen.overlayCardSlot()->removeWidget(m_card);
            m_card->hide();
            m_card->deleteLater();
        }
        m_card = nullptr;
        m_shownHex.reset();
        return;
    }
    const MapViewMode mode = m_screen.state().viewMode;
    if (m_card && !m_factionsChanged && m_shownHex == *hex && m_shownMode == mode)
        return;
    m_factionsChanged = false;
    if (!m_card) {
        m_card = new SystemOverlayCard(m_universe, m_openWindow);
        connect(m_card, &SystemOverlayCard::closeRequested, this, [this] {
            m_screen.updateState([](MapState& state) { state.selectedCoordinate.reset(); });
        });
        m_screen.overlayCardSlot()->addWidget(m_card);
    }
    m_shownHex = *hex;
    m_shownMode = mode;
    m_card->setHex(*hex, mode);
}

} // namespace kelvara
