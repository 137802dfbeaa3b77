/*
 * Drives the system list end to end on real widgets over a universe kept in a temporary folder:
 * keyboard, mouse, menus and tooltip events go in, and the model's rows, the page stack, the
 * painted images and the saved file are checked. The fixture supplies the universe, and
 * sampleHex() builds records whose values follow from a number, so that a row's content can be
 * worked out by hand. The layout tests call the row delegate's layoutRow() with no painter to
 * learn the sizes and texts of a row, then hold these against what the list measures, paints or
 * shows as a tooltip. Several tests keep one view through a change and compare it with a view
 * built afterwards, which catches kept measurements or drawings that have gone stale.
 */
#include "model/zozuvuzez_universe.h"
#include "systems/system_list_model.h"
#include "systems/widgets/system_detail_view.h"
#include "systems/widgets/system_list_page.h"
#include "systems/widgets/system_list_row_delegate.h"
#include "systems/widgets/system_list_view.h"
#include "systems/widgets/summary_text_styles.h"
#include "widgets/chip_row.h"
#include "widgets/elided_text.h"
#include "widgets/empty_state.h"
#include "widgets/open_window_action.h"

#include "silent_cuts.h"
#include "support/font_sets.h"
#include "support/screenshot.h"
#include "support/scripted_random_source.h"
#include "support/temp_home.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

using namespace kelvara;

namespace {

// Keeps the test data on one line each. The order is sector first, then the hex within it: at(0,
// 0, 1, 2) is the hex that the detail page shows as "00-0102".
GalacticCoordinates at(qint64 sectorX, qint64 sectorY, qint64 column, qint64 row)
{
    return GalacticCoordinates{sectorX, sectorY, column, row};
}

// A system with a main world and a few other worlds, varied by its number.
HexData sampleHex(int number, const GalacticCoordinates& coordinates, const QString& name)
{
    // The main world is called after number % 8 with the number appended, so number 1 gives
    // "Vland1" and number 9 gives "Vland9": names repeat their stem but stay distinct.
    static const char* const worldNames[] = {"Aramis", "Vland", "Kinorb", "Efate", "Lanth", "Zila", "Jewell", "Mora"};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = coordinates;
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = name;
    // The values below are remainders of the number, which keeps them within small ranges and
    // gives neighbouring numbers different content. Only the identifiers are random, so tests find
    // records by position, name or the id they read back, not by a fixed id.
    hex.starSystem.gasGiant = number % 4;
    hex.starSystem.planetoidBelts = number % 3;
    Star star;
    star.id = QUuid::createUuid();
    star.spectralType = SpectralType(number % 7);
    star.temperature = number % 10;
    for (int i = 0; i < 4; ++i) {
        WorldData world;
        world.id = QUuid::createUuid();
        // The second world of the only star is the main world, which is why tests reach it as
        // stars[0].worlds[1]. Changing this index breaks those tests, some of them without a clear
        // message.
        world.mainWorld = i == 1;
        world.sunOrbit = Orbits(i + 1);
        world.uwp.starport = Starport(number % 6);
        // Adding 1 after the remainder keeps the size between 1 and 10, so no sample world has
        // size 0. For number 9 and i = 1 it is (9 + 1) % 10 + 1 = 1.
        world.uwp.size = (number + i) % 10 + 1;
        world.uwp.atmosphere = (number * 3 + i) % 10;
        world.uwp.hydrographics = (number * 7) % 11;
        world.uwp.population = (number + 2 * i) % 11;
        world.uwp.government = number % 14;
        world.uwp.lawLevel = number % 9;
        world.uwp.techLevel = TechnologyLevel((number + i) % 8);
        world.uwp.populationMultiplier = number % 9 + 1;
        world.dayLength = 20 + number % 15;
        world.yearLength = 24 * (200 + number % 400);
        // Besides the main world, only the fourth world can have a name, and only when the number
        // divides by 5: number 5 gets "Outpost 5", number 6 gets none. The row height test relies
        // on this for a named world that is not the main one.
        world.name = i == 1 ? QString::fromUtf8(worldNames[number % 8]) + QString::number(number)
                            : (i == 3 && number % 5 == 0 ? QStringLiteral("Outpost %1").arg(number) : QString());
        if (world.mainWorld) {
            // The two tags come from separate remainders: number 1 gives the values 1 and (7 + 3)
            // % 120 = 10. Tests that need certain tags overwrite this list.
            world.worldTags = {WorldTag(number % 40), WorldTag((number * 7 + 3) % 120)};
            world.tradeClasses = {TradeClass(number % 20), TradeClass((number + 5) % 30)};
        }
        star.worlds.push_back(world);
    }
    hex.starSystem.stars = {star};
    // Numbers 11, 22, 33 and so on carry a note. The fixture's systems 1 to 4 carry none, so a
    // detail of one of them starts without notes.
    if (number % 11 == 0)
        hex.notes = QStringLiteral("A survey post keeps watch over the jump lanes here.");
    return hex;
}

// Gives each test a fresh home folder and a saved universe of four systems. Tests address them by
// position in data(): 0 is Regina, 1 Boughene, 2 Ruie and 3 the one without a name. Inserting a
// system before these would shift the positions that the tests use.
class SystemListJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_universe = std::make_unique<ZozuvuzezUniverse>(m_home.folder());
        // The four places are chosen for the sorting and filtering checks. Regina and Ruie share
        // column 1, row 2 in different sectors, Boughene lies in another subsector of Regina's
        // sector, and the unnamed system has a negative sector, which must sort first by
        // coordinates and last by name.
        m_universe->setData({
            sampleHex(1, at(0, 0, 1, 2), "Regina"),
            sampleHex(2, at(0, 0, 9, 1), "Boughene"),
            sampleHex(3, at(1, 0, 1, 2), "Ruie"),
            sampleHex(4, at(-1, 0, 5, 5), ""),
        });
        // Saved once at the start, so that the file exists before a test looks at it. A failed
        // save ends the test here, as the later checks of the file would mean nothing.
        ASSERT_TRUE(m_universe->save());
    }

    // Reads the records back from disk with a separate universe object, so the answer shows what
    // was saved and not what is in memory. A file that can't be opened gives an empty vector, so a
    // loop over the result proves nothing unless the size is checked too.
    std::vector<HexData> fileHexes() const
    {
        QFile file(m_universe->filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Returning by value matters: the universe that read() made goes away with the end of this
        // statement, while the records go on to the caller.
        return ZozuvuzezUniverse::read(file.readAll(), m_universe->folder()).universe->data();
    }

    // Declared before the universe, and so destroyed after it: the folder is still there for as
    // long as the universe that works in it.
    test::TempHome m_home;
    std::unique_ptr<ZozuvuzezUniverse> m_universe;
    // Passed to each view the tests build. It belongs to the fixture, so it outlives those views,
    // which are locals of the test bodies.
    OpenWindowAction m_openWindow;
};

// Runs `act` on the popup menu that the next call opens, once it shows.
void onNextMenu(std::function<void(QMenu&)> act)
{
    // Must be called before the menu opens. QToolButton::showMenu() doesn't return until its menu
    // closes, so code after it would come too late; the zero timer fires inside the menu's own
    // event loop instead. The callback is captured by copy, because it runs after this function
    // has returned.
    QTimer::singleShot(0, [act] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed assertion leaves only this callback, not the test that queued it. The test then
        // goes on and fails at its next expectation about the menu's effect.
        ASSERT_NE(menu, nullptr);
        act(*menu);
    });
}

// Chooses the entry with the text by the keyboard.
void chooseEntry(QMenu& menu, const QString& text)
{
    // Section headings are separators that carry a text, so they are passed over even if their
    // text matches. The first other entry with the exact text wins.
    for (QAction* action : menu.actions())
        if (action->text() == text && !action->isSeparator()) {
            // Return triggers whichever entry is active, so the entry is made active first. This
            // goes through the menu's key handling, which also closes it, where a direct trigger()
            // would leave the menu open and the caller waiting.
            menu.setActiveAction(action);
            QTest::keyClick(&menu, Qt::Key_Return);
            return;
        }
    ADD_FAILURE() << "no entry " << text.toStdString();
    // Without closing the menu, a missing entry would leave the test stuck in the menu's event
    // loop instead of failing.
    menu.close();
}

// Gives the menu's entries in order, with a dash before the separators' texts. A heading "Sort By"
// becomes "—Sort By" and so can't be mistaken for an entry that could be chosen; a plain separator
// is a lone dash.
QStringList entryTexts(const QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("—%1").arg(action->text()) : action->text());
    return texts;
}

// Joins the system names in the model's filtered order. A system without a name leaves an empty
// place, so a leading or trailing comma in an expected string is a real row. One unnamed system
// alone gives the same empty string as no rows at all, so that case needs a row count instead.
QString shownNames(const SystemListModel& model)
{
    QStringList names;
    for (const HexData& hex : model.filteredHexes())
        names << hex.starSystem.name;
    return names.join(',');
}

// Stands in for the system editor: a blank page titled with the system's name or address, which
// Escape and the back button take off like any page.
SystemEditorFactory standInEditor()
{
    // The universe and the callback for closing are ignored, so this editor never closes itself:
    // taking it off is left to the view. Tests of closing from within bring their own factory.
    return [](ZozuvuzezUniverse&, const HexData& hex, const std::function<void()>&) -> QWidget* {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("standInEditor"));
        page->setWindowTitle(hex.starSystem.name.isEmpty() ? hex.coordinates.description() : hex.starSystem.name);
        return page;
    };
}

} // namespace

// One long session in which each step starts from the state the last one left: the sort order
// stays by name after the sort menu, and the subsector filter stays until it is reset. Moving a
// step means checking which order and filter the later expectations count on.
TEST_F(SystemListJourney, SearchSortFilterOpenGoBackAndDelete)
{
    // The script fixes what the dice button draws, so that the test can expect Ruie by name
    // further down.
    ScriptedRandomSource random{{4, 2}};
    SystemListView view(*m_universe, m_openWindow, random, standInEditor());
    view.resize(1300, 800);
    view.show();
    view.activateWindow();
    // Keyboard focus and popups depend on the window being active, so the test stops here if it
    // never becomes so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    SystemListPage& page = *view.listPage();
    SystemListModel& model = page.model();
    // The offscreen platform leaves a closed menu as the active window.
    auto reactivate = [&view] {
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    };
    // Watches the model through the whole session and aborts the run at the first inconsistent row
    // signal or index. It comes after the view in declaration order, so it is gone before the
    // model that the view holds.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(view.title(), "Systems");
    EXPECT_FALSE(view.backButton()->isVisible());
    EXPECT_EQ(page.content(), page.listView());
    // In coordinate order sector -1 comes first, which puts the unnamed system at the front, then
    // 00-0102, 00-0901 and last the one in sector 1.
    EXPECT_EQ(shownNames(model), ",Regina,Boughene,Ruie");

    // Typing a search narrows the list; a query that matches nothing says so.
    QTest::keyClicks(page.searchField(), " 0102 a");
    // The blank in front and the one between the words don't spoil the match. Both hits lie at
    // column 1, row 2, one in sector 0 and one in sector 1; the others are at 0901 and 0505 and
    // drop out.
    EXPECT_EQ(shownNames(model), "Regina,Ruie");
    page.searchField()->clear();
    QTest::keyClicks(page.searchField(), "zzz");
    EXPECT_EQ(page.content()->objectName(), "noResults");
    EXPECT_EQ(static_cast<EmptyState*>(page.content())->title(), "No Results for “zzz”");
    page.searchField()->clear();
    EXPECT_EQ(page.content(), page.listView());

    // The sort menu, by the keyboard.
    onNextMenu([](QMenu& menu) {
        EXPECT_EQ(entryTexts(menu), (QStringList{"—Sort By", "Coordinates", "System Name", "Main World"}));
        chooseEntry(menu, "System Name");
    });
    page.sortButton()->showMenu();
    EXPECT_EQ(model.sortOrder(), SystemSort::name);
    // The unnamed system now comes last: an empty name sorts after the others, not before them as
    // a plain comparison of strings would have it.
    EXPECT_EQ(shownNames(model), "Boughene,Regina,Ruie,");

    // The subsector menu lists the subsectors of the moment it opens.
    onNextMenu([](QMenu& menu) {
        // The entries come from the systems present. Sector -1 is written "A0", and sector 0
        // appears twice because column 1 lies in subsector A and column 9 in B.
        EXPECT_EQ(entryTexts(menu),
                  (QStringList{"—Subsector", "All Subsectors", "A0 · A", "00 · A", "00 · B", "10 · A"}));
        chooseEntry(menu, "00 · A");
    });
    page.subsectorButton()->showMenu();
    EXPECT_EQ(shownNames(model), "Regina");

    // The dice pick among all records and fill in the search; the filter stays.
    QTest::mouseClick(page.diceButton(), Qt::LeftButton);
    EXPECT_EQ(page.searchField()->text(), "Ruie");
    // Ruie lies in sector 1 while the filter still stands at "00 · A", so the filled-in search
    // finds nothing until the filter is lifted below.
    EXPECT_EQ(page.content()->objectName(), "noResults");
    onNextMenu([](QMenu& menu) { chooseEntry(menu, "All Subsectors"); });
    page.subsectorButton()->showMenu();
    EXPECT_EQ(shownNames(model), "Ruie");
    page.searchField()->clear();
    reactivate();

    // "UWP Reference" asks for the reference window.
    QSignalSpy requests(&m_openWindow, &OpenWindowAction::requested);
    QTest::mouseClick(page.uwpReferenceButton(), Qt::LeftButton);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests[0][0].value<WindowRequest>().identifier, "uwp-reference");

    // A click opens the detail; Escape goes back.
    QListView& list = *page.listView();
    // Goes from the record to its id and from there to the row, because the position in data()
    // differs from the row: Regina is first in the universe but second in the list sorted by name.
    const QModelIndex regina = model.index(model.row(m_universe->data()[0].id));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(regina).center());
    ASSERT_EQ(view.depth(), 2);
    EXPECT_EQ(view.title(), "Regina");
    EXPECT_TRUE(view.backButton()->isVisible());
    auto* detail = qobject_cast<SystemDetailView*>(view.currentPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->findChild<QLabel*>("hexAddress")->text(), "HEX: 00-0102");
    QTest::keyClick(view.currentPage(), Qt::Key_Escape);
    EXPECT_EQ(view.depth(), 1);
    EXPECT_EQ(view.title(), "Systems");

    // Down from the search field, then Return, opens the first row; "Edit" pushes the editor, which
    // Escape leaves in place and the back button takes off again.
    page.searchField()->setFocus();
    QTest::keyClick(page.searchField(), Qt::Key_Down);
    // Row 0 is Boughene, as the list is still sorted by name and both search and filter are clear.
    EXPECT_EQ(list.currentIndex().row(), 0);
    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(view.depth(), 2);
    EXPECT_EQ(view.title(), "Boughene");
    // The detail is a new page, as the one opened by the click was taken off by Escape; the old
    // pointer must not be used again. This one stays valid while the editor lies on top of it.
    detail = qobject_cast<SystemDetailView*>(view.currentPage());
    QTest::mouseClick(detail->editButton(), Qt::LeftButton);
    ASSERT_EQ(view.depth(), 3);
    EXPECT_EQ(view.title(), "Boughene");
    QTest::keyClick(view.currentPage(), Qt::Key_Escape);
    EXPECT_EQ(view.depth(), 3);
    QTest::mouseClick(view.backButton(), Qt::LeftButton);
    EXPECT_EQ(view.depth(), 2);

    // A save elsewhere shows on the open detail, found by identifier.
    test::editRecord(*m_universe, m_universe->data(), 1, [](HexData& record) {
        record.starSystem.name = "Boughene Prime";
    });
    EXPECT_EQ(view.title(), "Boughene Prime");
    // Looks the label up afresh instead of keeping a pointer to it, since a detail may replace its
    // widgets when its system changes.
    EXPECT_EQ(detail->findChild<QLabel*>("systemTitle")->text(), "Boughene Prime");
    QTest::mouseClick(view.backButton(), Qt::LeftButton);
    EXPECT_EQ(view.depth(), 1);

    // Deleting from a row's context menu removes the record and saves at once.
    const QUuid ruie = m_universe->data()[2].id;
    const QModelIndex ruieIndex = model.index(model.row(ruie));
    onNextMenu([](QMenu& menu) {
        EXPECT_EQ(entryTexts(menu), QStringList{"Delete System"});
        chooseEntry(menu, "Delete System");
    });
    const QPoint where = list.visualRect(ruieIndex).center();
    // The event needs the position twice: within the viewport, to find the row, and on the screen,
    // to place the menu. It is sent to the viewport, which is the widget that gets mouse events in
    // an item view.
    QContextMenuEvent press(QContextMenuEvent::Mouse, where, list.viewport()->mapToGlobal(where));
    QApplication::sendEvent(list.viewport(), &press);
    // Leaves time for the queued choice and the deletion behind it to run before the checks.
    QTest::qWait(50);
    // row() answers -1 for an id that the model doesn't hold.
    EXPECT_EQ(model.row(ruie), -1);
    EXPECT_EQ(m_universe->data().size(), 3u);
    for (const HexData& hex : fileHexes())
        EXPECT_NE(hex.id, ruie);
    // Backs up the loop above, which would also pass on an empty result: three records prove that
    // the file could be read and that nothing else was lost.
    EXPECT_EQ(fileHexes().size(), 3u);
}

TEST_F(SystemListJourney, AnEmptyUniverseShowsNoSystemsAndNoToolbar)
{
    // Empties the universe before the view is built, so that the page starts with its empty state
    // instead of switching to it.
    m_universe->setData({});
    ScriptedRandomSource random;
    SystemListView view(*m_universe, m_openWindow, random, standInEditor());
    view.resize(900, 600);
    view.show();
    SystemListPage& page = *view.listPage();
    auto* empty = qobject_cast<EmptyState*>(page.content());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), "No Systems Saved");
    EXPECT_EQ(empty->description(), "Generate a system and tap Save to add it here.");
    EXPECT_FALSE(page.searchField()->isVisible());
    EXPECT_FALSE(page.diceButton()->isVisible());
    EXPECT_FALSE(page.uwpReferenceButton()->isVisible());

    // A system saved elsewhere brings the list and its toolbar.
    m_universe->setData({sampleHex(5, at(0, 0, 3, 3), "Arrival")});
    // The page is the same object as before; only its content changes, so the reference taken
    // above still holds. The view has to pick this up from the universe, as nothing tells it
    // directly.
    EXPECT_EQ(page.content(), page.listView());
    EXPECT_TRUE(page.searchField()->isVisible());
}

TEST_F(SystemListJourney, EditorComesFromItsFactoryAndClosesItself)
{
    // Holds the callback that the view hands to the factory, so the test can close the editor from
    // outside. Both captured variables are declared before the view and so outlive it.
    std::function<void()> close;
    HexData edited;
    SystemEditorFactory editor = [&](ZozuvuzezUniverse&, const HexData& hex, const std::function<void()>& dismiss) {
        edited = hex;
        close = dismiss;
        auto* page = new QWidget;
        page->setWindowTitle("Editing");
        return page;
    };
    ScriptedRandomSource random;
    SystemListView view(*m_universe, m_openWindow, random, editor);
    view.show();
    view.showDetail(m_universe->data()[0]);
    auto* detail = qobject_cast<SystemDetailView*>(view.currentPage());
    ASSERT_NE(detail, nullptr);
    QTest::mouseClick(detail->editButton(), Qt::LeftButton);
    EXPECT_EQ(view.title(), "Editing");
    // The editor gets the record as the universe holds it, compared as a whole and not just by id.
    EXPECT_EQ(edited, m_universe->data()[0]);
    // Takes off the editor only: the depth falls from 3 to 2 and the title goes back to the
    // detail's.
    close();
    EXPECT_EQ(view.depth(), 2);
    EXPECT_EQ(view.title(), "Regina");
    // A second call, after the editor is gone, leaves the detail alone.
    close();
    EXPECT_EQ(view.depth(), 2);
}

// Set KELVARA_SCREENSHOT_DIR to keep pictures of the list and of a detail page.
TEST_F(SystemListJourney, PicturesOfAFullListAndADetail)
{
    std::vector<HexData> hexes;
    int number = 0;
    // Steps of 2 give 16 columns and 20 rows, so 320 systems, spread over the sectors -1, 0 and 1
    // by number % 3 - 1. Number 1 lies in sector 0, number 2 in sector 1 and number 3 in sector
    // -1.
    for (int column = 1; column <= 32; column += 2)
        for (int row = 1; row <= 40; row += 2) {
            ++number;
            hexes.push_back(sampleHex(number, at(number % 3 - 1, 0, column, row),
                                      number % 17 == 0 ? QString() : QStringLiteral("System %1").arg(number)));
        }
    std::vector<Faction> factions;
    for (int i = 0; i < 4; ++i) {
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = QStringLiteral("Faction %1").arg(i);
        faction.shortName = QStringLiteral("F%1").arg(i);
        faction.category = FactionCategory(i % 6);
        faction.color = FactionColor(i * 5 % 24);
        factions.push_back(faction);
    }
    std::vector<Rutter> rutters;
    // Systems at even positions get two factions and a rutter to the system three places on, so
    // the last start is 316 with its end at 319. Position 0 gets the factions 0 and 1, position 2
    // gets 2 and 3, and position 4 begins again with 0 and 1. The bound i + 3 keeps the end inside
    // the vector.
    for (int i = 0; i + 3 < int(hexes.size()); i += 2) {
        hexes[size_t(i)].starSystem.stars[0].worlds[1].factionIDs = {factions[size_t(i % 4)].id,
                                                                    factions[size_t((i + 1) % 4)].id};
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        rutter.factionID = factions[size_t(i % 4)].id;
        rutter.start = hexes[size_t(i)].coordinates;
        rutter.end = hexes[size_t(i + 3)].coordinates;
        rutters.push_back(rutter);
    }
    m_universe->setFactions(factions);
    m_universe->setData(hexes);
    m_universe->setRutters(rutters);
    ASSERT_GE(m_universe->data().size(), 300u);

    ScriptedRandomSource random;
    SystemListView view(*m_universe, m_openWindow, random, standInEditor());
    view.resize(1400, 900);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::qWait(100);
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR");
    // Without the variable no picture is written, but the test still runs the full list and checks
    // the detail below.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(view.grab().save(QDir(folder).filePath("system_list.png")));
        view.listPage()->searchField()->setText("no such system");
        EXPECT_TRUE(view.grab().save(QDir(folder).filePath("system_list_no_results.png")));
        view.listPage()->searchField()->clear();
    }
    view.showDetail(m_universe->data()[0]);
    QTest::qWait(50);
    auto* detail = qobject_cast<SystemDetailView*>(view.currentPage());
    ASSERT_NE(detail, nullptr);
    // The system at position 0 has both a rutter and factions from the loop above, so both rows of
    // chips must be there.
    EXPECT_NE(detail->findChild<QWidget*>("rutterChips"), nullptr);
    EXPECT_NE(detail->findChild<QWidget*>("factionChips"), nullptr);
    if (!folder.isEmpty()) {
        EXPECT_TRUE(view.grab().save(QDir(folder).filePath("system_detail.png")));
    }
}

// The delegate can measure a row from its record without first making the row's texts. This test
// holds that short way against the full layout, over records picked for the cases where the two
// could differ. A new kind of line in a row needs a case here as well.
TEST_F(SystemListJourney, RowHeightsMeasuredWithoutTheTextsMatchThePaintedLayout)
{
    Faction owner;
    owner.id = QUuid::createUuid();
    owner.shortName = "OWN";
    Faction silent;
    // Has no short name on purpose, to see that both ways treat a faction without a code alike.
    silent.id = QUuid::createUuid();
    m_universe->setFactions({owner, silent});
    std::vector<HexData> hexes;
    for (int number = 1; number <= 12; ++number)
        hexes.push_back(sampleHex(number, at(0, 0, number, 1), QStringLiteral("S%1").arg(number)));
    hexes[1].notes = "A note long enough to wrap onto a second line in the row's main column, which is "
                     "four hundred and sixty-five points wide, and maybe onto a third one as well.";
    // Leaves the system with stars and worlds but no main world.
    hexes[2].starSystem.stars[0].worlds[1].mainWorld = false;
    hexes[3].starSystem.stars[0].worlds[1].notes = "Main world notes\non two lines";
    // This is number 5, whose fourth world is named "Outpost 5", so its notes belong to a named
    // world. The blank line within and the line break at the end are the places where counting
    // lines could go wrong.
    hexes[4].starSystem.stars[0].worlds[3].notes = "Named world notes\n\nafter a blank line\n";
    hexes[4].notes = "Allegiance: Third Imperium, Domain of Deneb\nImportance: {+1}\tEconomic: (A46+2)";
    // An accented letter and two line breaks at the end test the notes outside plain ASCII and
    // with trailing blank lines.
    hexes[5].notes = QString::fromUtf8("Allégeance: Zhodani Consulate\n\n");
    // Three factions of which one has a code, one id belongs to no faction in the universe, and
    // one has no code.
    hexes[5].starSystem.stars[0].worlds[1].factionIDs = {owner.id, QUuid::createUuid(), silent.id};
    hexes[6].starSystem.stars[0].worlds[1].worldTags.clear();
    hexes[7].starSystem.stars.clear();
    m_universe->setData(hexes);
    Rutter rutter;
    rutter.id = QUuid::createUuid();
    // Touches two systems, so that rows with and without a rutter are both measured.
    rutter.start = hexes[8].coordinates;
    rutter.end = hexes[9].coordinates;
    m_universe->setRutters({rutter});

    ScriptedRandomSource random;
    SystemListView view(*m_universe, m_openWindow, random, standInEditor());
    SystemListModel& model = view.listPage()->model();
    // A delegate of its own, on a view that is never shown: nothing has been painted or measured
    // before that could hide a difference.
    SystemListRowDelegate delegate(model);
    const QFont font = view.font();
    for (int row = 0; row < model.rowCount(); ++row) {
        const HexData& hex = model.hex(row);
        const SystemListRowContent content = SystemListRowContent::of(*m_universe, hex);
        EXPECT_EQ(model.hasRutters(row), !content.rutterDestinations.empty());
        // With no painter, layoutRow() draws nothing and only returns the size. The width is far
        // more than these rows need, so the comparison isn't about the space available.
        EXPECT_EQ(delegate.measureRow(*m_universe, hex, model.hasRutters(row), font),
                  SystemListRowDelegate::layoutRow(content, !content.rutterDestinations.empty(), font,
                                                   view.palette(), nullptr, QPoint(), 100000))
            << hex.starSystem.name.toStdString();
    }
}

namespace {

// Counts the sizes the list view asks for: one per row each time it lays its rows out.
class CountingRowDelegate : public SystemListRowDelegate {
public:
    using SystemListRowDelegate::SystemListRowDelegate;
    // Counts and then hands on to the real delegate, so the list is laid out exactly as it would
    // be without the counter.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++asked;
        return SystemListRowDelegate::sizeHint(option, index);
    }
    // Mutable because sizeHint() is const in Qt's interface, yet has to count.
    mutable int asked = 0;
};

} // namespace

// Checks two sides of the same bargain: laying out again is skipped when no size has changed, and
// no row is left with an old size when one has. The first part counts requests for sizes, the last
// part compares the rows with a delegate that has nothing stored.
TEST_F(SystemListJourney, AnEditLaysRowsOutAgainOnlyWhenASizeChangedAndEveryRowKeepsItsTrueSize)
{
    Faction owner;
    owner.id = QUuid::createUuid();
    owner.shortName = "OWN";
    m_universe->setFactions({owner});
    std::vector<HexData> hexes;
    for (int number = 1; number <= 40; ++number)
        hexes.push_back(sampleHex(number, at(0, 0, (number - 1) % 8 + 1, (number - 1) / 8 + 1),
                                  QStringLiteral("S%1").arg(number)));
    // S4 shows the owner's code, so the changes to that faction below concern a row that is in the
    // list.
    hexes[3].starSystem.stars[0].worlds[1].factionIDs = {owner.id};
    m_universe->setData(hexes);

    ScriptedRandomSource random;
    SystemListView view(*m_universe, m_openWindow, random, standInEditor());
    view.resize(1100, 700);
    view.show();
    QListView* list = view.listPage()->listView();
    SystemListModel& model = view.listPage()->model();
    // An item view doesn't take ownership of its delegate, so the list is made the parent and
    // deletes it in the end.
    auto* counting = new CountingRowDelegate(model, list);
    list->setItemDelegate(counting);
    QApplication::processEvents();
    ASSERT_EQ(model.rowCount(), 40);

    // Sets the count to zero, lets the queued events run and returns how many sizes were asked
    // for. QListView puts off its layout to the event loop, so a count taken straight after a
    // change would miss it.
    const auto settle = [&] {
        counting->asked = 0;
        QApplication::processEvents();
        return counting->asked;
    };
    // Finds a system's position by its present name. The name must exist: otherwise the result is
    // one past the end, and the callers index with it. "S6", for one, can't be looked up again
    // once it has been renamed below.
    const auto positionOf = [&](const QString& name) {
        const auto& data = m_universe->data();
        return size_t(std::ranges::find(data, name, [](const HexData& hex) { return hex.starSystem.name; })
                      - data.begin());
    };
    // Changes a copy and puts it back through replaceAt(), so that the universe can tell its
    // listeners. The name is looked up before the new record is in place, so the change itself may
    // rename the system.
    const auto edited = [&](const QString& name, const std::function<void(HexData&)>& change) {
        HexData hex = m_universe->data()[positionOf(name)];
        change(hex);
        m_universe->replaceAt(positionOf(name), hex);
    };
    settle();

    // Changes that leave every row's size as it was lay nothing out again: at most the changed row's
    // place is asked for, to repaint it.
    edited("S6", [](HexData& hex) { hex.starSystem.name = "S6 Prime"; });
    EXPECT_LE(settle(), 1) << "a new name";
    Faction renamed = owner;
    renamed.name = "The Owners";
    // The same call as for a system: the type of the argument decides that position 0 is meant
    // among the factions.
    m_universe->replaceAt(0, renamed);
    EXPECT_LE(settle(), 1) << "a faction's new name";

    // Changes of a size lay the rows out again.
    edited("S7", [](HexData& hex) {
        hex.notes = "Notes long enough to wrap onto a second line in the row's main column, which is "
                    "four hundred and sixty-five points wide, and onto a third one as well, surely.";
    });
    EXPECT_GT(settle(), 0) << "notes that wrap";
    Faction recoded = renamed;
    // From here on most steps only settle without looking at the count, because whether they
    // change a size isn't the question; the comparison at the end judges the sizes that result.
    recoded.shortName = "OWNERS OF EVERYTHING";
    m_universe->replaceAt(0, recoded);
    settle();
    Rutter rutter;
    rutter.id = QUuid::createUuid();
    rutter.start = m_universe->data()[positionOf("S11")].coordinates;
    rutter.end = m_universe->data()[positionOf("S12")].coordinates;
    m_universe->append(rutter);
    settle();
    // Takes out two systems in one call. Both positions are worked out before anything is removed,
    // so the first removal can't shift the second.
    m_universe->removeAt<HexData>({int(positionOf("S2")), int(positionOf("S30"))});
    settle();
    // An added system and a moved one reach the list without a settle between them, so a single
    // round of events has to deal with both. S20 goes from column 4, row 3 to column 1, row 10 and
    // so changes its place in the order.
    m_universe->append(sampleHex(41, at(0, 0, 2, 9), "S41"));
    edited("S20", [](HexData& hex) { hex.coordinates = at(0, 0, 1, 10); });
    settle();
    // Brings the row with the long notes into the picture, where a wrong height would be plain to
    // see.
    list->scrollTo(model.index(model.row(m_universe->data()[positionOf("S7")].id)), QAbstractItemView::PositionAtTop);
    test::saveScreenshot(view, QStringLiteral("system_list_after_edits"));

    // Every row as high and as wide as a delegate that never measured it before says.
    SystemListRowDelegate fresh(model);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.font = list->font();
    // 40 systems, less the two removed, plus S41. A wrong number here would make the comparison
    // below run over the wrong rows.
    ASSERT_EQ(model.rowCount(), 39);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        // Two checks, since they can fail apart: the kept delegate may answer with an old size, or
        // answer correctly while the list still stands as it was laid out before.
        EXPECT_EQ(counting->sizeHint(option, index), fresh.sizeHint(option, index)) << row;
        EXPECT_EQ(list->visualRect(index).height(), fresh.sizeHint(option, index).height()) << row;
    }
}

TEST_F(SystemListJourney, ADetailIsMadeAgainOnlyWhenItsSystemShowsOtherwise)
{
    SystemDetailView detail(*m_universe, m_universe->data()[0], 500);
    const auto mainWorldName = [&] { return detail.findChild<QLabel*>(QStringLiteral("mainWorldName")); };
    // A QPointer turns null when its label is destroyed. A plain pointer could by chance equal the
    // address of a new label and hide that the detail was made again.
    QPointer<QLabel> shown = mainWorldName();
    ASSERT_NE(shown, nullptr);

    // Another system renamed, a rutter between two others: this detail keeps its widgets.
    HexData other = m_universe->data()[1];
    other.starSystem.name = QStringLiteral("Boughene Prime");
    m_universe->replaceAt(1, other);
    Rutter rutter;
    rutter.id = QUuid::createUuid();
    rutter.start = m_universe->data()[1].coordinates;
    rutter.end = m_universe->data()[2].coordinates;
    m_universe->append(rutter);
    // The same label object as at the start shows that the widgets were kept, not just that they
    // look the same.
    EXPECT_EQ(mainWorldName(), shown.data());

    // A rutter from this system shows at once.
    rutter.end = m_universe->data()[0].coordinates;
    m_universe->upsert(rutter);
    EXPECT_NE(detail.findChild<QWidget*>(QStringLiteral("rutterChips")), nullptr);
    HexData self = m_universe->data()[0];
    self.starSystem.stars[0].worlds[1].name = QStringLiteral("Capital");
    m_universe->replaceAt(0, self);
    // Looked up anew, because this change concerns the shown system and its labels may have been
    // replaced.
    ASSERT_NE(mainWorldName(), nullptr);
    EXPECT_EQ(mainWorldName()->text(), "Capital");
}

// Notes show whole in the detail up to 4,000 characters; a longer note shows its beginning ending
// in "…" and is whole in its tooltip, so that opening the detail never lays out a book.
TEST_F(SystemListJourney, ADetailShowsALongNoteByItsBeginningWithTheWholeNoteAsTooltip)
{
    const QString shortNote = QStringLiteral("A survey post keeps watch over the jump lanes here.");
    const QString longNote = QStringLiteral("The survey post keeps watch. ").repeated(200);
    // The sentence has 29 characters, so 200 of them make 5,800. The cut at 4,000 falls after 137
    // whole sentences and "The survey post keeps watch", just before the full stop.
    ASSERT_GT(longNote.size(), 4000);
    for (const QString& note : {shortNote, longNote}) {
        test::editRecord(*m_universe, m_universe->data(), 0, [&](HexData& record) {
            // The same text goes into the system's and the main world's notes, so that one
            // expectation serves for the three labels.
            record.notes = note;
            record.starSystem.stars[0].worlds[1].notes = note;
        });
        SystemDetailView detail(*m_universe, m_universe->data()[0], 500);
        for (const char* name : {"systemNotes", "mainWorldNotes", "closingNotes"}) {
            const auto* label = detail.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            if (note == shortNote) {
                EXPECT_EQ(label->text(), note) << name;
                // A note shown whole must have no tooltip, since it would only repeat the label.
                EXPECT_EQ(label->toolTip(), QString()) << name;
            } else {
                // The mark comes on top of the 4,000 characters, so the label's text is 4,001
                // long.
                EXPECT_EQ(label->text(), note.left(4000) + QStringLiteral("…")) << name;
                EXPECT_EQ(label->toolTip(), plainToolTip(note)) << name;
            }
        }
    }
}

// The detail's notes are as high as their lines at the page's width: after an edit of the notes
// and after a change of font, a kept detail lays them out as a fresh one does.
TEST_F(SystemListJourney, ADetailsNotesFollowAnEditAndAFontAsAFreshDetailShowsThem)
{
    // Shows the detail at one fixed size and returns where each notes label lies, leaving out
    // labels that don't exist. The fixed size is what makes two details comparable, as the
    // wrapping depends on the width. It uses EXPECT and not ASSERT, because ASSERT can't be used
    // in a function that returns a value.
    const auto heights = [](SystemDetailView& detail) {
        detail.resize(700, 900);
        detail.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&detail));
        QTest::qWait(50);
        std::map<std::string, QRect> shown;
        for (const char* name : {"systemNotes", "mainWorldNotes", "closingNotes"})
            if (const auto* label = detail.findChild<QLabel*>(QString::fromLatin1(name)))
                shown[name] = label->geometry();
        return shown;
    };
    SystemDetailView kept(*m_universe, m_universe->data()[0], 500);
    const auto before = heights(kept);
    EXPECT_EQ(before.size(), 1u); // the closing notes, hidden while there are none

    const QString lines = QStringLiteral("The survey post keeps watch over the lanes.\n").repeated(12);
    // Long, then short, then twice as long: the kept detail has to shrink as well as grow. The
    // line breaks number 12, 0 and 24, so for the short note the lower bound on the height below
    // is zero and only the comparison with the fresh detail counts.
    for (const QString& notes : {lines, QStringLiteral("One short line."), lines + lines}) {
        test::editRecord(*m_universe, m_universe->data(), 0, [&](HexData& record) {
            record.notes = notes;
            record.starSystem.stars[0].worlds[1].notes = notes;
        });
        const auto edited = heights(kept);
        SystemDetailView fresh(*m_universe, m_universe->data()[0], 500);
        EXPECT_EQ(edited, heights(fresh)) << notes.size();
        EXPECT_EQ(edited.size(), 3u);
        for (const auto& [name, area] : edited)
            EXPECT_GE(area.height(), QFontMetrics(kept.font()).lineSpacing() * notes.count(u'\n')) << name;
    }

    // Changes the font after the last edit, so the labels have to be measured again although their
    // text stays the same.
    QFont larger = kept.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    kept.setFont(larger);
    const auto refonted = heights(kept);
    SystemDetailView fresh(*m_universe, m_universe->data()[0], 500);
    // The fresh detail gets the font after it is made, as the kept one did, so both take the same
    // way to it.
    fresh.setFont(larger);
    EXPECT_EQ(refonted, heights(fresh));
    EXPECT_GT(refonted.at("closingNotes").height(), before.at("closingNotes").height());
}

// A name with line breaks or control characters draws on its one line, exactly as the name with
// spaces for the breaks and without the control characters draws.
TEST(SystemListRowNames, LineBreaksDrawAsSpacesAndControlCharactersNotAtAll)
{
    // Paints one row into an image, with each argument in the places where a row shows it: the
    // world's name stands both as main world and in a line of named worlds. Comparing images
    // covers the position and shape of the letters, not just the text.
    auto paint = [](const QString& systemName, const QString& worldName, const QString& code) {
        SystemListRowContent content;
        content.addressText = "00-0102 [A] ·";
        content.title = systemName;
        content.mainWorldName = worldName;
        content.mainWorldProfile = QStringLiteral("A788899-C 100 24h/1y [Ri]");
        content.namedWorlds = {NamedWorldLine{worldName, QStringLiteral("X000000-0"), QString()}};
        Faction faction;
        faction.shortName = code;
        content.factions = {faction};
        content.tagNames = {QStringLiteral("Trade Hub")};
        QImage image(1300, 120, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Without the fill, two equal rows could differ in
        // their background.
        image.fill(Qt::white);
        QPainter painter(&image);
        // Starts 6 in from the left and leaves 6 at the right, 1300 - 12 = 1288, the same margins
        // that the other tests use for a row in the list.
        SystemListRowDelegate::layoutRow(content, false, QApplication::font(), QApplication::palette(), &painter,
                                         QPoint(6, 0), 1288);
        return image;
    };
    const QImage expected = paint("Regina Prime Station", "Aramis Down", "ImDo");
    // A carriage return with a line feed counts as one break and gives one space, not two. The
    // Unicode line separator gives a space too, while the bell character vanishes.
    EXPECT_EQ(paint("Regina\nPrime\r\nStation", "Aramis\u2028Down", "Im\u0007Do"), expected);
    // The last literal is in two pieces because a hexadecimal escape runs on over letters that are
    // hex digits: written together, the D of "Do" would become part of the escape. In the world's
    // name the space after the escape character ends it.
    EXPECT_EQ(paint("Regina\tPrime\rStation", "Aramis\x1b Down", "\x01Im\x7f" "Do"), expected);
    // Shows that a different name does change the image, without which the equal images above
    // would prove little.
    EXPECT_NE(paint("Regina Prime", "Aramis Down", "ImDo"), expected);
}

namespace {

// A main world named with 120 characters, six tags, three factions, and three rutters, one of
// them to a system whose name is longer than a row.
void crowdMainWorld(ZozuvuzezUniverse& universe)
{
    // Replaces what the fixture put into the universe. The codes are the first four letters,
    // "Thir", "Zhod" and "Swor", and the crowded system ends up at position 0 in data(), where the
    // tests look for it.
    std::vector<Faction> factions;
    for (const char* name : {"Third Imperium", "Zhodani Consulate", "Sword Worlds Confederation"}) {
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = QString::fromLatin1(name);
        faction.shortName = faction.name.left(4);
        factions.push_back(faction);
    }
    universe.setFactions(factions);
    std::vector<HexData> hexes{sampleHex(1, at(0, 0, 1, 1), "Core"), sampleHex(2, at(0, 0, 2, 1), ""),
                               sampleHex(3, at(0, 0, 3, 1), "Short")};
    // A reference into the vector, usable as long as nothing is added to it; the systems are
    // therefore all created before this line.
    WorldData& main = hexes[0].starSystem.stars[0].worlds[1];
    main.name = QStringLiteral("The Grand Ceremonial Capital of the Sylean Federation, Seat of the Emperors of "
                               "the Ziru Sirka and of the Third Imperium.");
    main.worldTags = {WorldTag::colonizedPopulation, WorldTag::misandryMisogyny, WorldTag::pretechCultists,
                      WorldTag::alienRuins, WorldTag::anarchists, WorldTag::abandonedColony};
    main.factionIDs = {factions[0].id, factions[1].id, factions[2].id};
    hexes[1].starSystem.name = QStringLiteral("A System Whose Name Runs On %1").arg(QString(100, QLatin1Char('x')));
    universe.setData(hexes);
    std::vector<Rutter> rutters;
    // One rutter goes to the system with the long name and two go to "Short", which makes three.
    // The two to "Short" share their faction and both ends and differ only in their id.
    for (size_t other = 1; other < 3; ++other)
        for (int twice = 0; twice < (other == 2 ? 2 : 1); ++twice) {
            Rutter rutter;
            rutter.id = QUuid::createUuid();
            rutter.factionID = factions[other].id;
            rutter.start = hexes[0].coordinates;
            rutter.end = hexes[other].coordinates;
            rutters.push_back(rutter);
        }
    universe.setRutters(rutters);
}

} // namespace

// The crowded main world in its detail page and its list row, under each font set: what doesn't
// fit ends in "…" with the whole text as tooltip, and chips that don't fit are counted by a last
// chip whose tooltip lists them all.
TEST_F(SystemListJourney, ACrowdedMainWorldShowsWhatItCutsInTheDetailAndTheRow)
{
    crowdMainWorld(*m_universe);
    // Refers to the record inside the universe, which works because nothing in this test changes
    // the universe after this point.
    const HexData& hex = m_universe->data()[0];
    const QString name = hex.starSystem.mainWorld()->name;
    ASSERT_EQ(name.size(), 120);
    const QString tagList = QStringList{"Colonized-population", "Misandry-misogyny", "Pretech-cultists", "Alien-ruins",
                                        "Anarchists", "Abandoned-colony"}
                                .join('\n');
    for (const char* family : test::fontSets) {
        // Made before the view and so destroyed after it: the view lives its whole life under this
        // font set.
        test::FontSet font((QString::fromLatin1(family)));
        ScriptedRandomSource random;
        SystemListView view(*m_universe, m_openWindow, random, standInEditor());
        view.resize(1400, 900);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

        // The list row, and the tooltip of the chip that counts the tags left out.
        QListView* list = view.listPage()->listView();
        const QRect rowRect = list->visualRect(list->model()->index(0, 0));
        const SystemListRowContent content = SystemListRowContent::of(*m_universe, hex);
        ASSERT_EQ(content.tagNames.size(), 6);
        std::vector<SystemListRowDelegate::ShownText> shown;
        // The same 6 at either side as in the row itself. The areas have to come out in the
        // viewport's coordinates exactly where the list puts them, or the tooltip event below
        // would miss the chip.
        const QPoint origin = rowRect.topLeft() + QPoint(6, 0);
        const int width = rowRect.width() - 12;
        SystemListRowDelegate::layoutRow(content, true, list->font(), list->palette(), nullptr, origin, width, &shown);
        // An empty list is the pass; what it does hold is printed with the failure.
        EXPECT_EQ(test::silentCuts(content, shown, origin, width, list->font()), QStringList()) << family;
        // A chip that counts what was left out begins with "+". The bound of 400 passes over such
        // chips further left in the row.
        const auto tagCount = std::ranges::find_if(shown, [](const auto& text) {
            return text.chip && text.area.left() > 400 && text.text.startsWith('+');
        });
        ASSERT_NE(tagCount, shown.end()) << family;
        EXPECT_EQ(tagCount->toolTip, tagList) << family;
        // Asks the list itself for the tooltip at the chip, where the check above only looked at
        // what the layout reports. Both must name the six tags, including those that are still
        // visible.
        QHelpEvent help(QEvent::ToolTip, tagCount->area.center(), list->viewport()->mapToGlobal(tagCount->area.center()));
        QApplication::sendEvent(list->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), tagList) << family;
        QToolTip::hideText();

        // Only the first word of the family goes into the file name, to keep spaces out. Two font
        // sets with the same first word would share a file.
        test::saveScreenshot(view, QStringLiteral("crowded-row-%1").arg(QString::fromLatin1(family).section(' ', 0, 0)));

        // The detail page.
        view.showDetail(hex);
        QApplication::processEvents();
        auto* detail = qobject_cast<SystemDetailView*>(view.currentPage());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(test::silentCuts(*detail), QStringList()) << family;
        auto* nameLabel = detail->findChild<QLabel*>(QStringLiteral("mainWorldName"));
        ASSERT_NE(nameLabel, nullptr);
        EXPECT_TRUE(nameLabel->text().endsWith(QStringLiteral("…"))) << family;
        EXPECT_EQ(nameLabel->toolTip(), name) << family;
        auto* tags = detail->findChild<ChipRow*>(QStringLiteral("worldTagChips"));
        ASSERT_NE(tags, nullptr);
        EXPECT_TRUE(tags->countChip()->isVisible()) << family;
        EXPECT_EQ(tags->countChip()->toolTip(), tagList) << family;
        test::saveScreenshot(view, QStringLiteral("crowded-detail-%1").arg(QString::fromLatin1(family).section(' ', 0, 0)));
    }
}

namespace {

// The list's rows as painted at 1200 × 700, nothing selected.
QImage paintedList(SystemListView& view)
{
    view.resize(1200, 700);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    QListView* list = view.listPage()->listView();
    // A selected or current row is drawn differently, and a view that has been used may have one
    // where a fresh view has none. Clearing both leaves only the rows' content to compare.
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
    // Grabbing the viewport paints the visible rows on the spot, and leaves out the frame and the
    // scroll bars.
    return list->viewport()->grab().toImage();
}

} // namespace

// Rows keep their chip lines and texts as shaped for the next paint: after a faction's short name,
// the main world's tags and the system's name change, and under another font, the list paints
// exactly what a list made afresh paints.
TEST_F(SystemListJourney, RowsPaintedAgainShowWhatChangedAsAFreshListDoes)
{
    crowdMainWorld(*m_universe);
    ScriptedRandomSource random;
    SystemListView kept(*m_universe, m_openWindow, random, standInEditor());
    // This first painting gives the view something to keep. Without it, the later comparison would
    // test only a first paint.
    const QImage before = paintedList(kept);

    std::vector<Faction> factions = m_universe->factions();
    factions[1].shortName = QStringLiteral("Zh");
    m_universe->setFactions(factions);
    HexData core = m_universe->data()[0];
    core.starSystem.name = QStringLiteral("Core Prime");
    // Goes down from six tags to two, so a line of chips kept from before would show too many.
    core.starSystem.stars[0].worlds[1].worldTags = {WorldTag::anarchists, WorldTag::alienRuins};
    m_universe->replaceAt(0, core);
    const QImage edited = paintedList(kept);
    // Makes sure that the edits can be seen at all, as the comparison with the fresh list would
    // also hold if neither list had changed.
    EXPECT_NE(edited, before);
    {
        SystemListView fresh(*m_universe, m_openWindow, random, standInEditor());
        EXPECT_EQ(edited, paintedList(fresh));
    }

    for (const char* family : test::fontSets) {
        test::FontSet font((QString::fromLatin1(family)));
        // Hands the font on to the kept view explicitly; the fresh view below is built when that
        // font is already the application's.
        kept.setFont(QApplication::font());
        const QImage refonted = paintedList(kept);
        SystemListView fresh(*m_universe, m_openWindow, random, standInEditor());
        EXPECT_EQ(refonted, paintedList(fresh)) << family;
    }
}

// A main world of seven tags and nine factions, in the widths a row gets in the window's default
// and least sizes (beside the list's scroll bar or not), under each font set: the faction line
// gives way and counts what it leaves out before the tag column is cut below its first chip whole
// and the chip that counts the rest.
TEST(SystemListRowColumns, ManyFactionsLeaveTheTagsTheirFirstChipWhole)
{
    SystemListRowContent content;
    content.addressText = QStringLiteral("00-0101 [A] ·");
    content.title = QStringLiteral("Vessaly");
    content.mainWorldName = QStringLiteral("Vessaly Prime");
    content.mainWorldProfile = QStringLiteral("A788899-C");
    content.tagNames = {"Colonized-population", "Misandry-misogyny", "Pretech-cultists", "Alien-ruins",
                        "Anarchists", "Abandoned-colony", "Bubble-cities"};
    for (const char* code : {"ImDd", "ZhIN", "SwCf", "DaCf", "AsT0", "VAsP", "NaHu", "CsIm", "JuPr"}) {
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = QString::fromLatin1(code) + QStringLiteral(" Polity");
        faction.shortName = QString::fromLatin1(code);
        content.factions.push_back(faction);
    }
    content.rutterHeading = QStringLiteral("Routes");
    for (const char* family : test::fontSets) {
        test::FontSet font((QString::fromLatin1(family)));
        // Two pairs, each 14 apart, for a row with and without the scroll bar beside it. The
        // narrower pair is where the columns compete hardest.
        for (const int width : {930, 944, 830, 844}) {
            const std::string where = std::string(family) + ", " + std::to_string(width);
            std::vector<SystemListRowDelegate::ShownText> shown;
            SystemListRowDelegate::layoutRow(content, false, QApplication::font(), QApplication::palette(), nullptr,
                                             QPoint(), width, &shown);
            EXPECT_EQ(test::silentCuts(content, shown, QPoint(), width, QApplication::font()), QStringList()) << where;
            const SystemListRowDelegate::Columns columns =
                SystemListRowDelegate::columns(content, QApplication::font(), width);
            // The row is laid out from x = 0, so the tag column begins after the main column and
            // one spacing. The first tag is the chip whose left edge lies exactly there.
            const int tagsLeft = columns.main + SystemListRowDelegate::mainColumnSpacing;
            const auto firstTag = std::ranges::find_if(shown, [&](const auto& text) {
                return text.chip && text.area.left() == tagsLeft;
            });
            ASSERT_NE(firstTag, shown.end()) << where;
            // A shortened chip would hold a cut text, so equality with the full tag name shows
            // that it is whole.
            EXPECT_EQ(firstTag->text, content.tagNames.front()) << where << ": the first tag is cut";
            const auto factionCount = std::ranges::find_if(shown, [&](const auto& text) {
                // Looks beyond the tag column, so that the chip counting the tags, which also
                // begins with "+", isn't taken for that of the factions.
                return text.chip && text.area.left() > tagsLeft + columns.tags && text.text.startsWith('+');
            });
            EXPECT_NE(factionCount, shown.end()) << where << ": the factions are all shown, the tags squeezed";
        }
    }
}

// Chip lines are kept by their chips, not by their texts joined: factions "A" and "B" on one world
// and one whose short name holds the joining characters and both their texts on another each show
// their own chips, with their own names as tooltips.
TEST_F(SystemListJourney, FactionChipsWhoseShortNamesHoldSeparatorsShowTheirOwnFactions)
{
    std::vector<Faction> factions;
    for (const QString& code : {QStringLiteral("A"), QStringLiteral("B"),
                                QStringLiteral("A\u001e" "cube.transparent.fill\u001f" "B")}) {
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.category = FactionCategory::political;
        faction.name = QStringLiteral("Faction %1").arg(factions.size() + 1);
        faction.shortName = code;
        factions.push_back(faction);
    }
    m_universe->setFactions(factions);
    std::vector<HexData> hexes{sampleHex(1, at(0, 0, 1, 1), "Pair"), sampleHex(2, at(0, 0, 2, 1), "Joined")};
    hexes[0].starSystem.stars[0].worlds[1].factionIDs = {factions[0].id, factions[1].id};
    hexes[1].starSystem.stars[0].worlds[1].factionIDs = {factions[2].id};
    m_universe->setData(hexes);

    ScriptedRandomSource random;
    SystemListView view(*m_universe, m_openWindow, random, standInEditor());
    view.resize(1400, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QListView* list = view.listPage()->listView();
    // Paints both rows before the tooltips are asked for, so that the first row's chips are
    // already kept when the second row comes.
    list->viewport()->grab();
    SystemListModel& model = view.listPage()->model();
    ASSERT_EQ(model.rowCount(), 2);
    for (int row = 0; row < model.rowCount(); ++row) {
        const QRect rowRect = list->visualRect(model.index(row));
        const SystemListRowContent content = SystemListRowContent::of(*m_universe, model.hex(row));
        std::vector<SystemListRowDelegate::ShownText> shown;
        SystemListRowDelegate::layoutRow(content, false, list->font(), list->palette(), nullptr,
                                         rowRect.topLeft() + QPoint(6, 0), rowRect.width() - 12, &shown);
        QStringList expected;
        QStringList tooltips;
        for (const auto& text : shown) {
            // The factions are named "Faction 1" to "Faction 3", so the start of the tooltip
            // separates their chips from those of the tags.
            if (!text.chip || !text.toolTip.startsWith(QStringLiteral("Faction")))
                continue;
            expected << text.toolTip;
            QHelpEvent help(QEvent::ToolTip, text.area.center(), list->viewport()->mapToGlobal(text.area.center()));
            QApplication::sendEvent(list->viewport(), &help);
            // One list holds what a separate layout says, the other what the view's own delegate
            // answers at the same spots. If the second row reused the first row's chips, only the
            // latter would show the wrong names.
            tooltips << QToolTip::text();
            QToolTip::hideText();
        }
        // Guards the comparison below, which two empty lists would pass as well.
        EXPECT_EQ(expected.size(), row == 0 ? 2 : 1) << row;
        EXPECT_EQ(tooltips, expected) << row;
    }
}

// Notes wrap at words, and a word wider than the row's main column breaks where the column ends
// instead of being cut at its edge: such a row is as high as its lines, measured or painted.
TEST_F(SystemListJourney, ANoteWordWiderThanTheRowBreaksOntoMoreLines)
{
    std::vector<HexData> hexes;
    // A single letter as the measure of one line, then a word too wide for the column, then the
    // same word after short ones, where wrapping at words comes before breaking the word.
    for (const QString& notes : {QStringLiteral("W"), QString(200, QLatin1Char('W')),
                                 QStringLiteral("A short start ") + QString(200, QLatin1Char('W'))}) {
        hexes.push_back(sampleHex(int(hexes.size()) + 1, at(0, 0, int(hexes.size()) + 1, 1), "Noted"));
        hexes.back().notes = notes;
    }
    m_universe->setData(hexes);
    ScriptedRandomSource random;
    SystemListView view(*m_universe, m_openWindow, random, standInEditor());
    SystemListModel& model = view.listPage()->model();
    SystemListRowDelegate delegate(model);
    for (const char* family : test::fontSets) {
        test::FontSet font((QString::fromLatin1(family)));
        const QFont body = QApplication::font();
        // Notes are measured in the caption style, so its line height is the unit for the lines
        // expected below.
        const int captionLine = QFontMetrics(summarystyle::caption(body)).height();
        std::vector<int> heights;
        for (int row = 0; row < model.rowCount(); ++row) {
            const SystemListRowContent content = SystemListRowContent::of(*m_universe, model.hex(row));
            const QSize painted = SystemListRowDelegate::layoutRow(content, false, body, QApplication::palette(),
                                                                   nullptr, QPoint(), 1200);
            EXPECT_EQ(delegate.measureRow(*m_universe, model.hex(row), false, body), painted) << family << row;
            heights.push_back(painted.height());
        }
        // 200 W are wider than two lines of the column.
        EXPECT_GE(heights[1], heights[0] + 2 * captionLine) << family;
        EXPECT_GE(heights[2], heights[1]) << family;
    }
    view.resize(1200, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    test::saveScreenshot(view, QStringLiteral("system_list_long_note_word"));
}

// A row lays out a note of more than 4,000 characters by its beginning, ending in "…", as the
// detail shows it: such a row is as high as one holding that beginning, measured or painted, and
// the tooltip over its notes shows the whole note.
TEST_F(SystemListJourney, ARowShowsALongNoteByItsBeginningWithTheWholeNoteAsTooltip)
{
    QString longNote;
    while (longNote.size() < 100000)
        longNote += QStringLiteral("The survey post keeps watch over the jump lanes.\nA second line. ");
    // The loop ends at or just over 100,000 characters, and the cut makes it exactly that many.
    longNote.truncate(100000);
    // With its mark this has 4,001 characters and is therefore over the limit itself. It is cut at
    // the same place and must come out with the same text and height as the long note.
    const QString beginning = longNote.left(4000) + QStringLiteral("…");
    const QString shortNote = QStringLiteral("A survey post keeps watch over the jump lanes here.");
    std::vector<HexData> hexes;
    for (const QString& notes : {longNote, beginning, shortNote}) {
        hexes.push_back(sampleHex(int(hexes.size()) + 1, at(0, 0, int(hexes.size()) + 1, 1), "Noted"));
        hexes.back().notes = notes;
    }
    m_universe->setData(hexes);
    ScriptedRandomSource random;
    SystemListView view(*m_universe, m_openWindow, random, standInEditor());
    view.resize(1200, 700);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QListView* list = view.listPage()->listView();
    list->viewport()->grab();
    SystemListModel& model = view.listPage()->model();
    ASSERT_EQ(model.rowCount(), 3);
    SystemListRowDelegate delegate(model);
    const QFont font = list->font();
    std::map<QString, int> heights;
    for (int row = 0; row < model.rowCount(); ++row) {
        const HexData& hex = model.hex(row);
        const SystemListRowContent content = SystemListRowContent::of(*m_universe, hex);
        const QSize painted =
            SystemListRowDelegate::layoutRow(content, false, font, list->palette(), nullptr, QPoint(), 1200);
        EXPECT_EQ(delegate.measureRow(*m_universe, hex, false, font), painted) << row;
        // The notes serve as the key, so the rows can be compared by what they hold after the
        // loop, whatever order the model gives them.
        heights[hex.notes] = painted.height();

        // The tooltip over the notes' first line.
        list->scrollTo(model.index(row), QAbstractItemView::PositionAtTop);
        QApplication::processEvents();
        // Taken after the scrolling and the events, since a row's rectangle is relative to the
        // viewport and moves with it.
        const QRect rowRect = list->visualRect(model.index(row));
        std::vector<SystemListRowDelegate::ShownText> shown;
        SystemListRowDelegate::layoutRow(content, false, font, list->palette(), nullptr,
                                         rowRect.topLeft() + QPoint(6, 0), rowRect.width() - 12, &shown);
        // The layout reports the bare note as the tooltip, which makes it the way to find the
        // notes among the row's texts. A note shown whole reports none, so the short one must not
        // be found.
        const auto notes = std::ranges::find_if(shown, [&](const auto& text) { return text.toolTip == hex.notes; });
        if (hex.notes == shortNote) {
            EXPECT_EQ(notes, shown.end());
            continue;
        }
        // The beginning with its "…" is itself longer than 4,000 characters, and shows the same.
        ASSERT_NE(notes, shown.end()) << row;
        EXPECT_EQ(notes->text, beginning) << row;
        // A point in the first line and not the centre: the area is so tall that its centre could
        // lie outside the viewport.
        const QPoint over = notes->area.topLeft() + QPoint(20, 4);
        QHelpEvent help(QEvent::ToolTip, over, list->viewport()->mapToGlobal(over));
        QApplication::sendEvent(list->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), plainToolTip(hex.notes)) << row;
        QToolTip::hideText();
    }
    EXPECT_EQ(heights[longNote], heights[beginning]);
    // The repeated piece has 64 characters with one line break, so 4,000 characters hold 62 breaks
    // and make at least 63 lines. That leaves room above the 50 lines asked for here.
    EXPECT_GT(heights[beginning], heights[shortNote] + 50 * QFontMetrics(summarystyle::caption(font)).height());
}

// A faction code far wider than the row is cut in its chip to its beginning and "…", with the
// faction's name as the tooltip; the cut text is kept for the paints that follow, and a changed
// code paints as a fresh list paints it.
TEST_F(SystemListJourney, AFactionCodeWiderThanTheRowIsCutInItsChipAndPaintsAgainWhenItChanges)
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = QStringLiteral("Marches Compact");
    // 20 letters taken 1,000 times make a single word of 20,000 letters, with no blank at which it
    // could be divided.
    faction.shortName = QStringLiteral("Supercalifragilistic").repeated(1000);
    m_universe->setFactions({faction});
    std::vector<HexData> hexes{sampleHex(1, at(0, 0, 1, 1), "Coded")};
    hexes[0].starSystem.stars[0].worlds[1].factionIDs = {faction.id};
    m_universe->setData(hexes);

    ScriptedRandomSource random;
    SystemListView kept(*m_universe, m_openWindow, random, standInEditor());
    const QImage before = paintedList(kept);
    // The second painting works from what the first one kept, and must not differ from it.
    EXPECT_EQ(before, paintedList(kept));

    // The first code is cut to 100,000 letters from 102,000 and has blanks in it; the second fits
    // whole. The view goes from one long code to another and then to a short one, so a cut text
    // kept from before would show.
    for (const QString& code : {QStringLiteral("The jump lanes are long and cold. ").repeated(3000).left(100000),
                                QStringLiteral("MaCo")}) {
        const std::string what = std::to_string(code.size()) + " letters";
        faction.shortName = code;
        // Only the faction changes, not the system that refers to it, so the row has to follow a
        // change outside its own record.
        m_universe->setFactions({faction});
        const QImage edited = paintedList(kept);
        EXPECT_NE(edited, before) << what;
        SystemListView fresh(*m_universe, m_openWindow, random, standInEditor());
        EXPECT_EQ(edited, paintedList(fresh)) << what;

        QListView* list = kept.listPage()->listView();
        const QRect rowRect = list->visualRect(kept.listPage()->model().index(0));
        std::vector<SystemListRowDelegate::ShownText> shown;
        SystemListRowDelegate::layoutRow(SystemListRowContent::of(*m_universe, m_universe->data()[0]), false,
                                         list->font(), list->palette(), nullptr, rowRect.topLeft() + QPoint(6, 0),
                                         rowRect.width() - 12, &shown);
        // Found by the faction's name, as the chip's text is the very thing in question.
        const auto chip = std::ranges::find_if(shown, [&](const auto& text) { return text.toolTip == faction.name; });
        ASSERT_NE(chip, shown.end()) << what;
        if (code.size() > 4) {
            EXPECT_TRUE(chip->text.endsWith(QStringLiteral("…"))) << what;
            // Without its last character, the mark, the chip's text must be a true beginning of
            // the code.
            EXPECT_TRUE(code.startsWith(chip->text.chopped(1))) << what;
            EXPECT_LE(chip->area.right(), rowRect.right()) << what;
        } else {
            EXPECT_EQ(chip->text, code) << what;
        }
    }
}
