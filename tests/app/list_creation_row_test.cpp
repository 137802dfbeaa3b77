// The row that starts a new record, in each list-beside-editor screen of the main window: one line
// of text high, before and after the list holds a record.
#include "program/standard_screens.h"
#include "widgets/list_editor_model.h"
#include "widgets/list_editor_screen.h"
#include "widgets/open_window_action.h"
#include "support/font_sets.h"
#include "support/screenshot.h"
#include "support/window_content_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListView>
#include <QScrollBar>

#include <functional>

using namespace kelvara;

namespace {

// Holds the action in a base class because bases are built before data members, in the order they
// are listed. CreationRow names this one first, so openWindow already exists when its constructor
// passes it to standardScreens; as a plain member it would be used before it was built.
struct WindowOpener {
    OpenWindowAction openWindow;
};

class CreationRow : private WindowOpener, public test::WindowContentTest {
protected:
    CreationRow() : WindowContentTest(standardScreens(openWindow)) {}

    ListEditorScreen* listScreen() { return screen<ListEditorScreen>(); }
    // Looks the screen up anew on each call and doesn't check it for null, so call it only once
    // listScreen() is known to give a screen. The height is that of the laid-out row, so pending
    // events must have run after a change to the records.
    int rowHeight(int row)
    {
        ListEditorScreen* shown = listScreen();
        return shown->list()->visualRect(shown->model()->index(row, 0)).height();
    }
};

} // namespace

TEST_F(CreationRow, KeepsItsOneLineWhenRecordsAreListed)
{
    // One list screen: the kind that opens it, the exact text of its creation row, and a function
    // that gives the universe a single record of that kind.
    struct Case {
        Kind kind;
        const char* creationText;
        std::function<void(ZozuvuzezUniverse&)> addOne;
    };
    const GalacticCoordinates hex{0, 0, 1, 1};
    const Case cases[] = {
        {Kind::rutters, "New Rutters",
         [&](ZozuvuzezUniverse& universe) {
             Rutter rutter;
             rutter.id = QUuid::createUuid();
             rutter.start = hex;
             rutter.end = {0, 0, 2, 2};
             universe.setRutters({rutter});
         }},
        {Kind::regions, "New Region",
         [&](ZozuvuzezUniverse& universe) {
             Region region;
             region.id = QUuid::createUuid();
             region.name = QStringLiteral("Outer Reach");
             region.anchors = {{hex, 0}};
             universe.setRegions({region});
         }},
        {Kind::labels, "New Label",
         [&](ZozuvuzezUniverse& universe) {
             StarmapLabel label;
             label.id = QUuid::createUuid();
             label.text = QStringLiteral("Rim");
             label.size = 18;
             label.position = hex;
             universe.setStarmapLabels({label});
         }},
        {Kind::nebulae, "New Nebula",
         [&](ZozuvuzezUniverse& universe) {
             Nebula nebula;
             nebula.id = QUuid::createUuid();
             nebula.name = QStringLiteral("Veil");
             nebula.hexes = {hex};
             universe.setNebulae({nebula});
         }},
    };
    showView(1200, 800);
    for (const char* family : test::fontSets) {
        test::FontSet fonts{QString::fromLatin1(family)};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(family) + ", " + c.creationText);
            // The universe outlives each pass, so records of earlier cases and font sets are
            // cleared here. Otherwise the creation row wouldn't be measured in an empty list.
            universe().setRutters({});
            universe().setRegions({});
            universe().setStarmapLabels({});
            universe().setNebulae({});
            // Each case enters its list screen from the starmap, whatever the case before it
            // showed.
            choose(Kind::starmap);
            choose(c.kind);
            ListEditorScreen* shown = listScreen();
            ASSERT_NE(shown, nullptr);
            const int creation = shown->model()->creationRow();
            ASSERT_EQ(shown->model()->index(creation, 0).data().toString(), c.creationText);
            const int lineHeight = shown->list()->fontMetrics().height();
            const int empty = rowHeight(creation);
            // The bounds follow the list's current font, as each font set has its own line height:
            // with a line of 16 pixels, heights from 16 to 31 pass.
            EXPECT_GE(empty, lineHeight);
            EXPECT_LT(empty, 2 * lineHeight) << "a one-line row";

            c.addOne(universe());
            // Lets the open screen take in the new record and lay out its rows before they are
            // measured. The record then has row 0 and the creation row has moved to row 1.
            QCoreApplication::processEvents();
            ASSERT_EQ(shown->model()->kind(0), ListEditorModel::RowKind::record);
            ASSERT_EQ(shown->model()->creationRow(), 1);
            EXPECT_EQ(rowHeight(1), empty) << "the creation row beside a record";
            // Half a line more than the creation row is the least that passes: with a line of 16
            // pixels and a creation row of 24, a record's row needs 32.
            EXPECT_GE(rowHeight(0), empty + lineHeight / 2) << "a record's row, of two lines or more";
            // The rows stand one under the other, the creation row right after the record's.
            EXPECT_EQ(shown->list()->visualRect(shown->model()->index(1, 0)).top(),
                      shown->list()->visualRect(shown->model()->index(0, 0)).bottom() + 1);
        }
    }
}

// A screen opens at the top of its list, however many records stand above the creation row that
// it opens with selected.
TEST_F(CreationRow, StaysSelectedWhileTheScreenOpensAtItsFirstRows)
{
    constexpr int kRecords = 128;
    std::vector<Rutter> rutters;
    std::vector<Region> regions;
    std::vector<StarmapLabel> labels;
    std::vector<Nebula> nebulae;
    std::vector<FactionList> lists;
    for (int i = 0; i < kRecords; ++i) {
        // Spreads the records over 32 by 4 different hexes: i = 0 gives 1, 1, i = 33 gives 2, 2
        // and i = 127 gives 32, 4. A rutter ends one further in the last number, so its two ends
        // always differ.
        const GalacticCoordinates hex{0, 0, 1 + i % 32, 1 + i / 32};
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        rutter.start = hex;
        rutter.end = {0, 0, 1 + i % 32, 2 + i / 32};
        rutters.push_back(rutter);
        Region region;
        region.id = QUuid::createUuid();
        region.name = QStringLiteral("Region %1").arg(i);
        region.anchors = {{hex, 0}};
        regions.push_back(region);
        StarmapLabel label;
        label.id = QUuid::createUuid();
        label.text = QStringLiteral("Label %1").arg(i);
        label.size = 18;
        label.position = hex;
        labels.push_back(label);
        Nebula nebula;
        nebula.id = QUuid::createUuid();
        nebula.name = QStringLiteral("Nebula %1").arg(i);
        nebula.hexes = {hex};
        nebulae.push_back(nebula);
        FactionList list;
        list.id = QUuid::createUuid();
        list.name = QStringLiteral("List %1").arg(i);
        lists.push_back(list);
    }
    universe().setRutters(rutters);
    universe().setRegions(regions);
    universe().setStarmapLabels(labels);
    universe().setNebulae(nebulae);
    universe().setFactionLists(lists);
    // Shown only after the universe is filled, so each screen opens on a full list.
    showView(1200, 800);

    const Kind kinds[] = {Kind::rutters, Kind::regions, Kind::labels, Kind::nebulae, Kind::factionLists};
    for (const Kind kind : kinds) {
        choose(kind);
        QCoreApplication::processEvents();
        ListEditorScreen* shown = listScreen();
        ASSERT_NE(shown, nullptr);
        const QString creationText = shown->model()->index(shown->model()->creationRow(), 0).data().toString();
        SCOPED_TRACE(creationText.toStdString());
        ASSERT_TRUE(creationText.startsWith(QStringLiteral("New "))) << "the last row starts a new record";
        // Records take rows 0 to 127, which leaves row 128 for the creation row.
        ASSERT_EQ(shown->model()->creationRow(), kRecords);
        QListView* list = shown->list();
        // Without this, a list short enough to fit would pass the scroll check below with nothing
        // to scroll.
        ASSERT_GT(list->verticalScrollBar()->maximum(), 0) << "more rows than the list shows";

        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(shown->model()->index(0, 0))))
            << "the first record in view";
        // The selection is checked in the screen's own state, the list's current index and its
        // selection model, since the list could stay at the top simply by having lost it.
        EXPECT_EQ(shown->selection(), ListEditorScreen::Selection::newRecord);
        EXPECT_EQ(list->currentIndex().row(), kRecords);
        const QModelIndexList selected = list->selectionModel()->selectedIndexes();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first().row(), kRecords) << "the creation row stays selected";
        // Dropping four characters relies on the check above that the text starts with "New ":
        // "New Region" gives "opened-list-region".
        test::saveScreenshot(view, QStringLiteral("opened-list-") + creationText.sliced(4).replace(' ', '-').toLower());
    }
}
