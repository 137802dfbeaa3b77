// A walk through every screen of the main window's sidebar, and the editors they show, checking the
// window as it stands at each: nothing scrolls sideways, each visible widget stays inside the widget
// that holds it, no text or chip is cut without "…", no chip is left out uncounted, and the window's
// and the sidebar's widths stay as they were (screenFaults walks the whole window).
#pragma once

#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "app/sidebar_view.h"
#include "starmap/widgets/star_map_screen.h"
#include "starmap/widgets/system_overlay_card.h"
#include "support/crowded_universe.h"
#include "support/main_world_hex.h"
#include "support/screen_faults.h"
#include "support/screenshot.h"
#include "support/sidebar_journey.h"
#include "systems/widgets/system_list_page.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/hex_position_row.h"
#include "widgets/integer_field.h"
#include "widgets/list_editor_model.h"
#include "widgets/list_editor_screen.h"
#include "widgets/stepper.h"
#include "widgets/system_menu_button.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kelvara::test {

inline Faction oneFaction()
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = QStringLiteral("Iron & Gold Trading Consortium");
    faction.color = FactionColor::gold;
    faction.category = FactionCategory::other;
    return faction;
}

// One record of every kind the sidebar's screens list or edit.
inline void fillWithOneOfEach(ZozuvuzezUniverse& universe)
{
    const HexData hex = hexWithMainWorld();
    universe.setData({hex});
    const Faction faction = oneFaction();
    universe.setFactions({faction});
    FactionList list;
    list.id = QUuid::createUuid();
    list.name = QStringLiteral("Spinward Powers");
    list.factionIDs = {faction.id};
    universe.setFactionLists({list});
    Rutter rutter;
    rutter.id = QUuid::createUuid();
    rutter.factionID = faction.id;
    rutter.start = hex.coordinates;
    rutter.end = {0, 0, 3, 4};
    universe.setRutters({rutter});
    Nebula nebula;
    nebula.id = QUuid::createUuid();
    nebula.name = QStringLiteral("Veil");
    nebula.hexes = {hex.coordinates};
    universe.setNebulae({nebula});
    Region region;
    region.id = QUuid::createUuid();
    region.name = QStringLiteral("Outer Reach");
    region.anchors = {{hex.coordinates, 0}, {{0, 0, 4, 4}, 2}};
    region.labelCoordinates = hex.coordinates;
    universe.setRegions({region});
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = QStringLiteral("Rim");
    label.size = 18;
    label.position = hex.coordinates;
    label.category = QStringLiteral("Ports");
    universe.setStarmapLabels({label});
}

struct Widths {
    QSize window;
    int sidebar;
};

inline QWidget* sidebarPanel(ControlView& content)
{
    return content.sidebar()->parentWidget();
}

inline Widths widthsOf(MainWindow& window, ControlView& content)
{
    return {window.size(), sidebarPanel(content)->width()};
}

// The widths a report gives: the screen's, its editor's beside a list, and of each hex position row
// its own, its menu's and whether it takes two lines.
inline std::string layoutNote(QWidget& screen)
{
    std::ostringstream text;
    text << "screen " << screen.width();
    if (auto* list = qobject_cast<ListEditorScreen*>(&screen); list && list->editor())
        text << "; form " << list->editor()->width();
    for (HexPositionRow* row : screen.findChildren<HexPositionRow*>()) {
        if (!row->isVisible())
            continue;
        const bool wraps = row->systemMenuButton()->y() > row->sectorXStepper()->y();
        text << "; row " << row->width() << " (menu " << row->systemMenuButton()->width()
             << (wraps ? ", on a line of its own" : "") << ')';
    }
    return text.str();
}

// Types a column and a row into each position row of the screen and leaves each field with Tab,
// as a user does; a form that scrolls sideways to show the next widget shows it here.
inline void typeIntoPositionRows(QWidget& screen)
{
    for (HexPositionRow* row : screen.findChildren<HexPositionRow*>()) {
        if (!row->isVisible() || !row->isEnabled())
            continue;
        for (IntegerField* field : {row->columnField(), row->rowField()}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("12"));
            QTest::keyClick(field, Qt::Key_Tab);
        }
        QCoreApplication::processEvents();
    }
}

class ScreenSweep {
    using Kind = ControlDestination::Kind;

public:
    ScreenSweep(Application& application, const std::string& setting)
        : m_window(*application.mainWindow()),
          m_content(*qobject_cast<ControlView*>(m_window.content())),
          m_setting(setting)
    {
    }

    // The widths that every screen must leave as they are.
    void takeWidths() { m_widths = widthsOf(m_window, m_content); }

    // Opens the destination with a click in the sidebar, in the window at the size it was taken
    // at: a screen that changed it fails its own check, not the checks of the screens after it.
    void open(const ControlDestination& destination)
    {
        if (m_window.size() != m_widths.window) {
            m_window.resize(m_widths.window);
            QCoreApplication::processEvents();
        }
        openFromSidebar(*m_content.sidebar(), destination);
        QCoreApplication::processEvents();
    }

    QWidget* screen() const { return m_content.detail()->screen(); }

    // Opens every faction group of the sidebar that is closed, with a click on its header.
    void expandEveryGroup()
    {
        SidebarView& sidebar = *m_content.sidebar();
        for (const FactionCategory category : allCases<FactionCategory>()) {
            const SidebarRow* header = sidebar.sidebarRow(sidebar.rowOfGroup(category));
            ASSERT_NE(header, nullptr);
            if (header->expanded)
                continue;
            const QModelIndex index = sidebar.model()->index(sidebar.rowOfGroup(category), 0);
            sidebar.scrollTo(index);
            QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {}, sidebar.visualRect(index).center());
            QCoreApplication::processEvents();
        }
        for (const FactionCategory category : allCases<FactionCategory>())
            ASSERT_TRUE(sidebar.sidebarRow(sidebar.rowOfGroup(category))->expanded)
                << description(category).toStdString();
        sidebar.scrollToTop();
        QCoreApplication::processEvents();
    }

    // Checks the window as it now stands, naming the screen as `what`.
    void check(const std::string& what)
    {
        QCoreApplication::processEvents();
        QWidget* shown = screen();
        ASSERT_NE(shown, nullptr) << what;
        const std::string where = what + " @" + m_setting;
        const Widths now = widthsOf(m_window, m_content);
        EXPECT_EQ(now.window, m_widths.window)
            << where << ": the window's size changed from " << m_widths.window.width() << 'x'
            << m_widths.window.height() << " to " << now.window.width() << 'x' << now.window.height();
        EXPECT_EQ(now.sidebar, m_widths.sidebar)
            << where << ": the sidebar's width changed from " << m_widths.sidebar << " to " << now.sidebar;
        for (const std::string& fault : faults())
            ADD_FAILURE() << where << ": " << fault;
        typeIntoPositionRows(*shown);
        for (const std::string& fault : faults())
            ADD_FAILURE() << where << " after typing a column and a row: " << fault;
        if (qEnvironmentVariableIsSet("KELVARA_SCREEN_WIDTHS"))
            std::cout << m_setting << ", " << what << ": " << layoutNote(*shown) << '\n';
        QString file = QString::fromStdString(where);
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        saveScreenshot(m_window, file);
    }

    // Each list-beside-editor screen: its new record's editor, then, when it lists one, the editor
    // of its first record.
    void checkListScreen(const std::string& what)
    {
        check(what);
        auto* list = qobject_cast<ListEditorScreen*>(screen());
        ASSERT_NE(list, nullptr) << what;
        if (list->model()->kind(0) == ListEditorModel::RowKind::record) {
            const QModelIndex first = list->model()->index(0, 0);
            QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, list->list()->visualRect(first).center());
            ASSERT_NE(list->editor(), nullptr) << what;
            check(what + ", its record");
        }
    }

private:
    // The faults of the window as it stands. Every fault checks the whole window, sidebar
    // included: a fault is told at the first screen it shows on, not again at each screen after.
    std::vector<std::string> faults()
    {
        // Lists lay out their rows again a moment after their width changes, and a picker sized
        // to its contents resizes itself a moment after its entries change, then asks its form to
        // lay it out again: the form's layout runs as the wait ends.
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        std::vector<std::string> found;
        for (std::string& fault : screenFaults(m_window))
            if (m_told.insert(fault).second)
                found.push_back(std::move(fault));
        return found;
    }

    MainWindow& m_window;
    ControlView& m_content;
    std::string m_setting;
    std::set<std::string> m_told;
    Widths m_widths{};
};

inline void sweep(ScreenSweep& screens, Application& application, bool withRecords)
{
    using Kind = ControlDestination::Kind;
    const std::pair<Kind, const char*> tools[] = {
        {Kind::starmap, "Star Map"}, {Kind::generator, "Generator"},         {Kind::systems, "Systems"},
        {Kind::importTravellerMap, "Import"}, {Kind::newFaction, "New Faction"},
    };
    for (const auto& [kind, what] : tools) {
        screens.open(ControlDestination::of(kind));
        screens.check(what);
    }
    const std::pair<Kind, const char*> lists[] = {
        {Kind::rutters, "Rutters"}, {Kind::nebulae, "Nebulae"}, {Kind::regions, "Regions"}, {Kind::labels, "Labels"},
        {Kind::factionLists, "Faction Lists"},
    };
    for (const auto& [kind, what] : lists) {
        screens.open(ControlDestination::of(Kind::starmap));
        screens.open(ControlDestination::of(kind));
        screens.checkListScreen(what);
    }
    if (!withRecords)
        return;
    ZozuvuzezUniverse& universe = *application.store().current();
    screens.open(ControlDestination::faction(universe.factions().front()));
    screens.check("Faction");
    // The system list's detail and editor of its one system.
    screens.open(ControlDestination::of(Kind::systems));
    auto* systems = qobject_cast<SystemListView*>(screens.screen());
    ASSERT_NE(systems, nullptr);
    systems->showDetail(universe.data().front());
    screens.check("System Detail");
    systems->showEditor(universe.data().front());
    screens.check("System Editor");
}


// The crowded universe's screens, each checked for every fault: the star map's card of the
// crowded system, every screen of the sweep (the system list and the crowded system's detail and
// editor among them), the sidebar with every faction group open, and the editor of the faction
// with the 60-character name.
inline void sweepCrowded(Application& application, const std::string& setting, const CrowdedUniverse& crowded)
{
    using Kind = ControlDestination::Kind;
    ScreenSweep screens(application, setting);
    screens.takeWidths();
    ZozuvuzezUniverse& universe = *application.store().current();
    ASSERT_EQ(universe.data().front().coordinates, crowded.crowdedHex);

    screens.open(ControlDestination::of(Kind::starmap));
    auto* map = qobject_cast<StarMapScreen*>(screens.screen());
    ASSERT_NE(map, nullptr);
    map->controller().select(crowded.crowdedHex);
    QCoreApplication::processEvents();
    auto* card = map->findChild<SystemOverlayCard*>();
    ASSERT_NE(card, nullptr) << setting;
    ASSERT_TRUE(card->isVisible()) << setting;
    screens.check("Star Map card");

    sweep(screens, application, true);

    // The list while a search finds the crowded system, and once the search is cleared.
    screens.open(ControlDestination::of(Kind::starmap));
    screens.open(ControlDestination::of(Kind::systems));
    auto* systems = qobject_cast<SystemListView*>(screens.screen());
    ASSERT_NE(systems, nullptr);
    QLineEdit* search = systems->listPage()->searchField();
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("Seraphina"));
    screens.check("Systems, searching");
    search->selectAll();
    QTest::keyClick(search, Qt::Key_Backspace);
    ASSERT_TRUE(search->text().isEmpty());
    screens.check("Systems, search cleared");

    screens.open(ControlDestination::of(Kind::starmap));
    screens.expandEveryGroup();
    screens.check("Sidebar, every faction group open");
    const QString longName = QString::fromLatin1(CrowdedUniverse::longFactionName);
    const auto longNamed = std::ranges::find(crowded.factions, longName, &Faction::name);
    ASSERT_NE(longNamed, crowded.factions.end());
    screens.open(ControlDestination::faction(*longNamed));
    screens.check("Faction with the 60-character name");
}

} // namespace kelvara::test
