// The row that starts a new record, in each list-beside-editor screen of the main window: one line
// of text high, before and after the list holds a record.
#include "program/standard_screens.h"
#include "widgets/list_editor_model.h"
#include "widgets/list_editor_screen.h"
#include "widgets/open_window_action.h"
#include "support/font_sets.h"
#include "support/window_content_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListView>

#include <functional>

using namespace kelvara;

namespace {

struct WindowOpener {
    OpenWindowAction openWindow;
};

class CreationRow : private WindowOpener, public test::WindowContentTest {
protected:
    CreationRow() : WindowContentTest(standardScreens(openWindow)) {}

    ListEditorScreen* listScreen() { return screen<ListEditorScreen>(); }
    int rowHeight(int row)
    {
        ListEditorScreen* shown = listScreen();
        return shown->list()->visualRect(shown->model()->index(row, 0)).height();
    }
};

} // namespace

TEST_F(CreationRow, KeepsItsOneLineWhenRecordsAreListed)
{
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
            universe().setRutters({});
            universe().setRegions({});
            universe().setStarmapLabels({});
            universe().setNebulae({});
            choose(Kind::starmap);
            choose(c.kind);
            ListEditorScreen* shown = listScreen();
            ASSERT_NE(shown, nullptr);
            const int creation = shown->model()->creationRow();
            ASSERT_EQ(shown->model()->index(creation, 0).data().toString(), c.creationText);
            const int lineHeight = shown->list()->fontMetrics().height();
            const int empty = rowHeight(creation);
            EXPECT_GE(empty, lineHeight);
            EXPECT_LT(empty, 2 * lineHeight) << "a one-line row";

            c.addOne(universe());
            QCoreApplication::processEvents();
            ASSERT_EQ(shown->model()->kind(0), ListEditorModel::RowKind::record);
            ASSERT_EQ(shown->model()->creationRow(), 1);
            EXPECT_EQ(rowHeight(1), empty) << "the creation row beside a record";
            EXPECT_GE(rowHeight(0), empty + lineHeight / 2) << "a record's row, of two lines or more";
            // The rows stand one under the other, the creation row right after the record's.
            EXPECT_EQ(shown->list()->visualRect(shown->model()->index(1, 0)).top(),
                      shown->list()->visualRect(shown->model()->index(0, 0)).bottom() + 1);
        }
    }
}
