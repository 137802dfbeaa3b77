// The star map's controls panel: search, the referee/player picker, the layer switches, the label
// category menu and, in the referee view, the awareness switches and the faction filter.
#pragma once

#include "starmap/map_controls.h"
#include "starmap/map_state.h"

#include <QFrame>
#include <QStringList>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace kelvara {

class StarMapController;
class ZozuvuzezUniverse;

class MapControlsPanel : public QFrame {
    Q_OBJECT

public:
    // Every change goes to the controller's filter, except the label categories, which the
    // universe keeps and saves.
    explicit MapControlsPanel(StarMapController& controller, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QToolButton* clearSearchButton() const { return m_clearSearch; }
    QToolButton* refereeButton() const { return m_referee; }
    QToolButton* playerButton() const { return m_player; }
    QCheckBox* ruttersSwitch() const { return m_rutters; }
    QCheckBox* nebulaeSwitch() const { return m_nebulae; }
    QCheckBox* regionsSwitch() const { return m_regions; }
    QCheckBox* labelsSwitch() const { return m_labels; }
    QCheckBox* surveyedDataSwitch() const { return m_surveyed; }
    QCheckBox* firstPowerSwitch() const { return m_firstPower; }
    QCheckBox* secondPowerSwitch() const { return m_secondPower; }
    QCheckBox* otherPowersSwitch() const { return m_otherPowers; }
    QWidget* awarenessGroup() const { return m_awareness; }
    QWidget* factionGroup() const { return m_factionGroup; }
    QToolButton* categoryMenuButton() const { return m_categoryButton; }
    QToolButton* factionResetButton() const { return m_factionReset; }
    QToolButton* factionMenuButton() const { return m_factionButton; }
    // The menus fill themselves each time they are about to show.
    QMenu* categoryMenu() const { return m_categoryMenu; }
    QMenu* factionMenu() const { return m_factionMenu; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // One builder per section of the panel, top to bottom.
    void buildSearchRow(QVBoxLayout& layout);
    void buildViewPicker(QVBoxLayout& layout);
    void buildLayerSwitches(QVBoxLayout& layout);
    void buildAwarenessGroup(QVBoxLayout& layout);
    void buildFactionFilter(QVBoxLayout& layout);

    void universeChanged();
    void syncFromState();
    void fillCategoryMenu();
    void fillFactionMenu();
    void changeState(const std::function<void(MapState&)>& change);
    QCheckBox* addSwitch(QWidget* parent, bool MapState::*field);

    ZozuvuzezUniverse& m_universe;
    StarMapController& m_controller;
    MapControls m_controls;
    // The universe's label categories, worked out when its labels change.
    QStringList m_categories;
    // The state last shown, to leave the panel alone while only pan, zoom or selection change.
    std::optional<MapState> m_shown;

    QLineEdit* m_search = nullptr;
    QToolButton* m_clearSearch = nullptr;
    QToolButton* m_referee = nullptr;
    QToolButton* m_player = nullptr;
    QCheckBox* m_rutters = nullptr;
    QCheckBox* m_nebulae = nullptr;
    QCheckBox* m_regions = nullptr;
    QCheckBox* m_labels = nullptr;
    QToolButton* m_categoryButton = nullptr;
    QMenu* m_categoryMenu = nullptr;
    QCheckBox* m_surveyed = nullptr;
    QWidget* m_awareness = nullptr;
    QCheckBox* m_firstPower = nullptr;
    QCheckBox* m_secondPower = nullptr;
    QCheckBox* m_otherPowers = nullptr;
    QWidget* m_factionGroup = nullptr;
    QToolButton* m_factionReset = nullptr;
    QToolButton* m_factionButton = nullptr;
    QMenu* m_factionMenu = nullptr;
};

} // namespace kelvara
