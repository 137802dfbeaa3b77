/*
 * Drives a HexPositionRow against small universes filled in memory and reads back what its
 * steppers, fields and system menu show. Coordinates go in through setCoordinates, through
 * simulated keys or through the system picker; each way ends in coordinates(), and the user's ways
 * are also watched through coordinatesChanged. The universe is the shared state: the row looks up
 * the system's name there, so changing records under a living row must change its menu title. The
 * picker is made on the first opening, so tests that use it open the menu first. The last test
 * places the row in columns of falling width and checks the geometry.
 */
#include "model/zozuvuzez_universe.h"
#include "widgets/hex_position_row.h"
#include "widgets/integer_field.h"
#include "widgets/stepper.h"
#include "widgets/system_menu_button.h"
#include "widgets/system_picker_popup.h"
#include "support/edit_record.h"
#include "support/font_sets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace kelvara;

namespace {

const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));

// Each call makes a new random id, so two hexes with the same name and place are still different
// records.
HexData hex(const QString& name, GalacticCoordinates at)
{
    HexData h;
    h.id = QUuid::createUuid();
    h.coordinates = at;
    h.starSystem.name = name;
    return h;
}

class HexPositionRowTest : public ::testing::Test {
protected:
    HexPositionRowTest()
    {
        // The stored order is deliberately not the sorted one, two names differ only in case and
        // one is empty, which is what the picker test needs. The picker test also relies on stored
        // position 3 being "alpha" at {2, 2, 32, 40}.
        universe.setData({hex(QStringLiteral("beta"), {0, 0, 1, 1}),
                          hex(QStringLiteral("Alpha"), {-1, 2, 12, 30}),
                          hex(QString(), {1, -2, 5, 6}),
                          hex(QStringLiteral("alpha"), {2, 2, 32, 40})});
    }

    // As a fixture member the universe outlives the rows, which are locals of the test bodies.
    ZozuvuzezUniverse universe{kNowhere};
};

} // namespace

TEST_F(HexPositionRowTest, ShowsTheFourValuesAndTheSystemThere)
{
    HexPositionRow row(universe);
    row.setCoordinates({-1, 2, 12, 30});
    // Negative sectors on the X axis are shown as letters: -1 is A here, and -4 is D in the next
    // test.
    EXPECT_EQ(row.sectorXStepper()->text(), "Sector X: A");
    EXPECT_EQ(row.sectorYStepper()->text(), "Sector Y: 2");
    EXPECT_EQ(row.columnField()->text(), "12");
    EXPECT_EQ(row.rowField()->text(), "30");
    EXPECT_EQ(row.columnField()->width(), 80);
    EXPECT_EQ(row.systemMenuButton()->width(), 180);
    EXPECT_EQ(row.systemMenuButton()->title(), "Alpha");

    // A column of 0 or 99 is kept; nothing stands there.
    QSignalSpy changes(&row, &HexPositionRow::coordinatesChanged);
    // Selecting the old text first makes the first key replace it instead of adding to it. Typing
    // "99" passes through 9, so the number of signals depends on the keys pressed; the check below
    // therefore reads only the last one.
    for (const char* typed : {"0", "99"}) {
        row.columnField()->selectAll();
        QTest::keyClicks(row.columnField(), QString::fromLatin1(typed));
        EXPECT_EQ(row.coordinates().column, QString::fromLatin1(typed).toLongLong());
        EXPECT_EQ(row.systemMenuButton()->title(), "Unknown");
    }
    EXPECT_FALSE(changes.isEmpty());
    // The signal carries the whole position, with the sector and row that were not edited.
    EXPECT_EQ(changes.last().at(0).value<GalacticCoordinates>(), GalacticCoordinates({-1, 2, 99, 30}));
}

TEST_F(HexPositionRowTest, KeepsALoadedSectorOutsideTheStepperRange)
{
    HexPositionRow row(universe);
    QSignalSpy changes(&row, &HexPositionRow::coordinatesChanged);
    // Both the sector and the column lie outside what the controls accept from a user. Loading
    // must keep them as they are and must not signal, or merely showing a record would count as an
    // edit.
    row.setCoordinates({-4, 3, 320000, 1});
    EXPECT_EQ(row.coordinates(), GalacticCoordinates({-4, 3, 320000, 1}));
    EXPECT_EQ(row.sectorXStepper()->text(), "Sector X: D");
    EXPECT_TRUE(changes.isEmpty());
    row.sectorXStepper()->stepBy(1);
    // One step up from -4 gives -2, not -3: the step lands inside the stepper's range. Only the
    // stepped value is corrected; the column stays at 320000.
    EXPECT_EQ(row.coordinates(), GalacticCoordinates({-2, 3, 320000, 1}));
    ASSERT_EQ(changes.size(), 1);
}

TEST_F(HexPositionRowTest, BuildsTheSystemMenuOnlyWhenItOpensAndChoosingSetsAllFourValues)
{
    HexPositionRow row(universe);
    row.show();
    row.setCoordinates({0, 0, 1, 1});
    // Showing the row and giving it a position must not create the picker, since filling the list
    // is the expensive part.
    EXPECT_EQ(row.systemPicker(), nullptr);

    QTest::keyClick(row.systemMenuButton(), Qt::Key_Space);
    SystemPickerPopup* picker = row.systemPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->isVisible());
    ASSERT_EQ(picker->shownCount(), 4);
    QStringList shown;
    for (int i = 0; i < picker->shownCount(); ++i)
        shown << picker->shownName(i);
    // The entries are sorted, not in stored order. The unnamed hex comes first, where its empty
    // name sorts, although its shown text would sort after the others.
    EXPECT_EQ(shown, QStringList({"Unnamed System", "Alpha", "alpha", "beta"}));
    // The current hex is the selected entry.
    EXPECT_EQ(picker->list()->currentIndex().row(), 3);

    QSignalSpy changes(&row, &HexPositionRow::coordinatesChanged);
    // The keys go to the search field, which keeps the focus, yet they move and confirm the list's
    // selection: up from entry 3, "beta", to entry 2, "alpha" at {2, 2, 32, 40}.
    QTest::keyClick(picker->searchField(), Qt::Key_Up);
    QTest::keyClick(picker->searchField(), Qt::Key_Return);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(row.coordinates(), GalacticCoordinates({2, 2, 32, 40}));
    EXPECT_EQ(row.sectorXStepper()->value(), 2);
    EXPECT_EQ(row.rowField()->text(), "40");
    EXPECT_EQ(row.systemMenuButton()->title(), "alpha");
    // A choice replaces four values but is announced once, so listeners never see a half-changed
    // position.
    ASSERT_EQ(changes.size(), 1);
    // Closed, the list holds nothing.
    EXPECT_EQ(picker->shownCount(), 0);

    // A rename elsewhere shows at once, and the next opening lists it.
    test::editRecord(universe, universe.data(), 3, [](HexData& record) {
        // Stored position 3 is the hex the row now stands on, so its title has to follow the
        // rename without another setCoordinates call.
        record.starSystem.name = QStringLiteral("Omega");
    });
    EXPECT_EQ(row.systemMenuButton()->title(), "Omega");
    row.openSystemMenu();
    // The picker is the same object as before, filled again on opening: unnamed, Alpha, beta,
    // Omega, which puts the renamed system at entry 3.
    EXPECT_EQ(picker->shownName(3), "Omega");
    // The search ignores case. Only "Alpha" is left to match, because "alpha" was renamed above.
    QTest::keyClicks(picker->searchField(), QStringLiteral("ALP"));
    ASSERT_EQ(picker->shownCount(), 1);
    // The index counts the filtered entries, so 0 means "Alpha" here and not the unnamed hex that
    // heads the full list.
    picker->choose(0);
    EXPECT_EQ(row.coordinates(), GalacticCoordinates({-1, 2, 12, 30}));
    EXPECT_EQ(row.systemMenuButton()->title(), "Alpha");

    // Escape closes without a change.
    row.openSystemMenu();
    QTest::keyClick(picker->searchField(), Qt::Key_Escape);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(row.coordinates(), GalacticCoordinates({-1, 2, 12, 30}));
}

TEST(HexPositionRow, StaysCheapForSeventyThousandHexesUntilTheMenuOpens)
{
    ZozuvuzezUniverse universe(kNowhere);
    std::vector<HexData> hexes;
    hexes.reserve(70000);
    // The names count down, so the last record stored must be listed first. The positions are all
    // different: columns 1 to 32 run fastest, then rows 1 to 40, then five X sectors from -2, then
    // Y. For example i = 1280 (32 * 40) gives {-1, 0, 1, 1}, and i = 6400 starts again at {-2, 1,
    // 1, 1}.
    for (int i = 0; i < 70000; ++i)
        hexes.push_back(hex(QStringLiteral("System %1").arg(69999 - i),
                            {i / 1280 % 5 - 2, i / 6400, i % 32 + 1, i / 32 % 40 + 1}));
    universe.setData(std::move(hexes));

    QElapsedTimer timer;
    // Started before the row is constructed, so the limit covers construction, showing and the
    // lookup of a position together.
    timer.start();
    HexPositionRow row(universe);
    row.show();
    row.setCoordinates({0, 0, 5, 5});
    EXPECT_LT(timer.elapsed(), 200);
    EXPECT_EQ(row.systemPicker(), nullptr);

    // Opening the menu has its own, larger limit, because this is where all the entries are listed
    // and sorted.
    timer.restart();
    row.openSystemMenu();
    ASSERT_NE(row.systemPicker(), nullptr);
    EXPECT_EQ(row.systemPicker()->shownCount(), 70000);
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(row.systemPicker()->shownName(0), "System 0");
}

TEST(HexPositionRow, OutlivesItsUniverseWithoutReadingIt)
{
    // Held by pointer so that the test can destroy the universe while the row, which was given a
    // reference to it, still exists.
    auto universe = std::make_unique<ZozuvuzezUniverse>(kNowhere);
    universe->setData({hex(QStringLiteral("Regina"), {0, 0, 19, 10})});
    HexPositionRow row(*universe);
    row.setCoordinates({0, 0, 19, 10});
    EXPECT_EQ(row.systemMenuButton()->title(), "Regina");
    universe.reset();
    // The same position again, to make the row look up the name after the universe is gone. It has
    // to notice the loss and show "Unknown", neither reading the dead object nor keeping "Regina".
    row.setCoordinates({0, 0, 19, 10});
    EXPECT_EQ(row.systemMenuButton()->title(), "Unknown");
    // Opening must still work and give an empty list.
    row.openSystemMenu();
    EXPECT_EQ(row.systemPicker()->shownCount(), 0);
}

TEST_F(HexPositionRowTest, TabMovesThroughTheControlsAndKeysEditThem)
{
    HexPositionRow row(universe);
    row.setCoordinates({0, 0, 1, 1});
    row.show();
    row.activateWindow();
    // Keyboard focus is given only in an active window, and the keys below are sent to whichever
    // widget has the focus. Without it focusWidget() could be null, so the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&row));
    QSignalSpy changes(&row, &HexPositionRow::coordinatesChanged);

    row.sectorXStepper()->setFocus();
    // Down takes sector X from 0 to -1, the first of the changes counted at the end.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    const QList<QWidget*> order{row.sectorYStepper(), row.columnField(), row.rowField(), row.systemMenuButton()};
    // Tab starts from the X stepper, so the list holds the four controls after it in the order
    // they must be reached.
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    // Back on the row field: retype it and confirm with Return.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    row.rowField()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("38"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(row.coordinates(), GalacticCoordinates({-1, 0, 1, 38}));
    EXPECT_EQ(row.systemMenuButton()->title(), "Unknown");
    // At least one signal for the step down and one for each digit, 3 and then 38. Return may add
    // nothing, hence a lower bound and not an exact count.
    EXPECT_GE(changes.size(), 3);
}

// The row in columns of every width, under each font set: one line at the widths it asks for;
// where that is too wide, the system menu narrows first (its title cut with "…"), then takes a line
// of its own at its full width; every control stays inside the row, which grows in height to hold
// its lines.
TEST_F(HexPositionRowTest, GivesWayWithItsMenuFirstAndNeverLeavesItsColumn)
{
    // Kept because each pass ends by replacing the universe's data with one long-named system; the
    // next pass puts these back.
    const std::vector<HexData> systems = universe.data();
    for (const char* family : test::fontSets) {
        SCOPED_TRACE(family);
        test::FontSet fonts{QString::fromLatin1(family)};
        universe.setData(systems);
        QWidget column;
        auto* layout = new QVBoxLayout(&column);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* row = new HexPositionRow(universe);
        row->setCoordinates({-1, 2, 12, 30});
        layout->addWidget(row);
        // The stretch takes the spare height of the column, so the row keeps the height it asks
        // for and the height comparisons below mean something.
        layout->addStretch(1);
        // All widths below are measured from this hint, so the test holds whatever width a font
        // gives the labels.
        const int whole = row->sizeHint().width();
        SystemMenuButton* menu = row->systemMenuButton();
        // Compares vertical centres, not tops, because controls of different heights on one line
        // share only their centre. The position is mapped to the row since a control may sit
        // inside a nested widget.
        const auto lineOf = [row](QWidget* widget) {
            return widget->mapTo(row, QPoint(0, 0)).y() + widget->height() / 2;
        };
        // A resize only takes effect in the children once the layout has run, so pending events
        // are processed before anything is measured.
        const auto show = [&](int width) {
            column.resize(width, 400);
            column.show();
            QCoreApplication::processEvents();
        };
        const auto expectInside = [&](int width) {
            for (QWidget* control : std::initializer_list<QWidget*>{row->sectorXStepper(), row->sectorYStepper(),
                                                                     row->columnField(), row->rowField(), menu}) {
                const QRect rect(control->mapTo(row, QPoint(0, 0)), control->size());
                EXPECT_TRUE(row->rect().contains(rect))
                    << "at " << width << ": " << control->metaObject()->className() << " at x " << rect.left()
                    << "…" << rect.right() << " in a row of " << row->width();
            }
        };

        // Room for all: one line, the menu 180 wide, the fields 80.
        show(whole + 50);
        EXPECT_EQ(menu->width(), 180);
        EXPECT_EQ(row->columnField()->width(), 80);
        EXPECT_EQ(row->rowField()->width(), 80);
        EXPECT_EQ(lineOf(menu), lineOf(row->sectorXStepper()));
        EXPECT_EQ(menu->shownTitle(), "Alpha");
        expectInside(whole + 50);
        const int oneLine = row->height();

        // 50 short: the menu gives the 50 up, on the same line.
        show(whole - 50);
        // The menu alone pays for the missing space: 180 - 50 = 130.
        EXPECT_EQ(menu->width(), 130);
        EXPECT_EQ(lineOf(menu), lineOf(row->sectorXStepper()));
        EXPECT_EQ(row->height(), oneLine);
        expectInside(whole - 50);

        // Too short for a useful menu: it moves under the others, at its full width.
        show(whole - 120);
        // Staying on the line would leave the menu 180 - 120 = 60 wide. It gets a line of its own
        // instead and needs no narrowing there.
        EXPECT_EQ(menu->width(), 180);
        EXPECT_GT(lineOf(menu), lineOf(row->sectorXStepper()));
        EXPECT_EQ(lineOf(row->rowField()), lineOf(row->sectorXStepper()));
        EXPECT_GT(row->height(), oneLine);
        expectInside(whole - 120);

        // A long name in a narrowed menu ends in "…".
        show(whole - 60);
        row->setCoordinates({0, 0, 1, 1});
        // The position was set first, so the long title arrives through the change of data and is
        // fitted to the width the menu already has.
        universe.setData({hex(QStringLiteral("The Grand Ceremonial Capital of the Spinward Marches"), {0, 0, 1, 1})});
        QCoreApplication::processEvents();
        EXPECT_TRUE(menu->shownTitle().endsWith(QChar(0x2026))) << menu->shownTitle().toStdString();

        // Narrower still, down to the row's least width: the groups wrap, nothing leaves the row.
        for (int width = whole - 200; width >= row->minimumSizeHint().width(); width -= 40) {
            show(width);
            expectInside(width);
            // A window does not shrink below its layout's minimum, so this catches a row that
            // forces the column wider than requested, which the check above would miss.
            EXPECT_LE(row->width(), width);
        }
    }
}
