/*
 * Fills a layout slot with a card for the selected hex and empties it when nothing is selected.
 * Changes of selection, filter, scene and factions lead to follow(), which compares what the card
 * shows with the controller's present state and touches the card only on a difference. The
 * constructor calls it once too, so a selection made earlier appears at once.
 */
#include "starmap/widgets/system_overlay_card_host.h"

#include "model/zozuvuzez_universe.h"
#include "starmap/star_map_controller.h"
#include "starmap/widgets/system_overlay_card.h"

#include <QVBoxLayout>

namespace kelvara {

SystemOverlayCardHost::SystemOverlayCardHost(StarMapController& controller, OpenWindowAction& openWindow,
                                             QVBoxLayout& slot, QObject* parent)
    : QObject(parent)
    , m_controller(controller)
    , m_openWindow(openWindow)
    , m_slot(slot)
{
    // The card names the main world's factions as the universe holds them.
    connect(&controller.universe(), &ZozuvuzezUniverse::factionsChanged, this, [this] {
        // A faction change can leave the selected hex and mode equal to those shown; without this
        // flag follow() would return early.
        m_factionsChanged = true;
        follow();
    });
    for (auto signal : {&StarMapController::selectionChanged, &StarMapController::filterChanged})
        connect(&controller, signal, this, &SystemOverlayCardHost::follow);
    connect(&controller, &StarMapController::sceneChanged, this, &SystemOverlayCardHost::follow);
    follow();
}

void SystemOverlayCardHost::follow()
{
    const HexData* hex = m_controller.selectedHex();
    if (!hex) {
        if (m_card) {
            m_slot.removeWidget(m_card);
            m_card->hide();
            // Deleted later because this can run while the card is still emitting closeRequested.
            m_card->deleteLater();
        }
        m_card = nullptr;
        m_shownHex.reset();
        return;
    }
    const MapViewMode mode = m_controller.filter().viewMode;
    if (m_card && !m_factionsChanged && m_shownHex == *hex && m_shownMode == mode)
        return;
    m_factionsChanged = false;
    if (!m_card) {
        m_card = new SystemOverlayCard(m_controller.universe(), m_openWindow);
        connect(m_card, &SystemOverlayCard::closeRequested, &m_controller, &StarMapController::clearSelection);
        m_slot.addWidget(m_card);
    }
    m_shownHex = *hex;
    m_shownMode = mode;
    m_card->setHex(*hex, mode);
}

} // namespace kelvara
