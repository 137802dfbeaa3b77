/*
 * Runs the program's application object in a temporary home and checks the windows it opens beside
 * the main one: what they show, which universe they follow, what they stay above and whether their
 * text fits. A window is asked for through an action and then looked up by its request, a window
 * id with optional coordinates. Edits to a universe and switches between universes have to reach
 * windows that are already open. Sheets built just to be measured are shown without being drawn,
 * are sent their layout requests by hand and then have their labels compared with their texts.
 * Deferred deletes are sent by hand too, because a closed window goes away only then.
 */
#include "program/application.h"

#include "app/main_window.h"
#include "support/temp_home.h"
#include "worlds/widgets/uwp_reference_view.h"
#include "worlds/widgets/uwp_reference_view_entry.h"
#include "worlds/widgets/world_info_panel.h"
#include "worlds/widgets/world_info_window.h"
#include "support/edit_record.h"
#include "support/imported_universe.h"
#include "support/font_sets.h"
#include "support/main_world_hex.h"
#include "support/screenshot.h"
#include "support/seeded_random_source.h"
#include "import/sector_row_parser.h"
#include "systems/widgets/system_detail_view.h"
#include "systems/widgets/system_list_row_delegate.h"
#include "systems_widgets/silent_cuts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

using namespace kelvara;

namespace {

// The shared helper also takes a second name, fixed here as "Capital", so a window title of
// "Regina" in the tests below can come only from the system's name.
HexData hexWithMainWorld(const GalacticCoordinates& at, const QString& systemName, TechnologyLevel level)
{
    return test::hexWithMainWorld(at, systemName, QStringLiteral("Capital"), level);
}

class FloatingWindowsTest : public ::testing::Test {
protected:
    FloatingWindowsTest()
        : application(home.folder(), home.settings(), BuildInformation{QStringLiteral("1.4"), QStringLiteral("27")},
                      ProgramLinks::forGuideIn(home.documents(), QString()))
    {
    }

    // A destructor's body runs before the members are destroyed, so widgets waiting for deletion
    // go while the application still exists.
    ~FloatingWindowsTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The home has to stay declared before the application: the application's constructor uses its
    // folder and settings, and members are destroyed in reverse order, so the folder outlives the
    // program that works in it.
    test::TempHome home;
    Application application;
};

// Looks the entry up and opens it anew on each call, so no pointer from before a change of
// universe is kept. The result counts the items in the entry's layout.
int techLevelRows(UWPReferenceView* view)
{
    UWPReferenceViewEntry* entry = view->entry(QStringLiteral("Tech Level"));
    entry->setExpanded(true);
    return entry->body()->layout()->count();
}

// The texts of the sheet's labels that are cut: shorter than the height their text needs at their
// width, narrower than their one line, or reaching out of a widget around them.
QStringList cutLabels(QWidget& sheet)
{
    QStringList cut;
    for (QLabel* label : sheet.findChildren<QLabel*>()) {
        // A label counts as visible only when the widgets around it are shown as well, so callers
        // have to show the window first; otherwise all labels are skipped and the list comes back
        // empty, as if nothing were cut.
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        // The needed height is taken at the label's present width: a text that wraps to two lines
        // in a label one line tall is reported.
        bool fits = label->height() >= label->heightForWidth(label->width());
        // A wrapped label may well be narrower than its whole text, and for rich text the measured
        // width would include the markup, so the width is compared just for plain text on one
        // line.
        if (!label->wordWrap() && label->textFormat() == Qt::PlainText)
            fits = fits && label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text());
        // A widget's geometry is in its parent's coordinates, so it is compared with a rectangle
        // of the parent's size placed at the origin. The climb ends at the sheet, which may itself
        // be larger than the view it scrolls in.
        for (QWidget* inner = label; fits && inner != &sheet; inner = inner->parentWidget())
            fits = QRect(QPoint(), inner->parentWidget()->size()).contains(inner->geometry());
        if (!fits)
            cut << label->text();
    }
    return cut;
}

// The capital of the Third Imperium as the sector import reads its row: a populous world with
// three bases and trade codes that take the profile's second line.
HexData capital(const GalacticCoordinates& at)
{
    // The import below is given just the sector from `at`; the place within the sector comes from
    // the row's "2118", column 21 and row 18. Callers therefore have to pass coordinates ending in
    // 21, 18 for the record to lie where they look for it.
    const travellermap::SectorRow row{
        {QStringLiteral("Hex"), QStringLiteral("2118")},      {QStringLiteral("Name"), QStringLiteral("Capital")},
        {QStringLiteral("UWP"), QStringLiteral("A586A98-F")}, {QStringLiteral("Bases"), QStringLiteral("KMW")},
        {QStringLiteral("Remarks"), QStringLiteral("Hi Cx Ht")}, {QStringLiteral("PBG"), QStringLiteral("704")},
        {QStringLiteral("Allegiance"), QStringLiteral("ImSy")},  {QStringLiteral("Stars"), QStringLiteral("G2 V")}};
    // A fixed seed makes whatever the import draws at random the same in each run.
    SystemRandomSource random = seededRandomSource(45);
    std::optional<travellermap::ImportedWorld> world =
        travellermap::importedWorld(row, at.sectorX, at.sectorY, {}, random);
    // The ASSERT macros return without a value and so can't be used in a function that returns a
    // record; a failure is noted here and an empty record is returned instead.
    EXPECT_TRUE(world.has_value());
    return world ? world->hexData : HexData{};
}

} // namespace

TEST_F(FloatingWindowsTest, TheReferenceFollowsTheCurrentUniversesNotation)
{
    ZozuvuzezUniverse* first = application.store().current();
    // The record with a level of ttl12 is what sets this universe apart from the new one created
    // below: the reference shows 23 rows for this one and 8 for the other.
    first->setData({hexWithMainWorld(GalacticCoordinates{0, 0, 1, 1}, "Sol", TechnologyLevel::ttl12)});
    ASSERT_TRUE(first->save());
    application.mainWindow()->uwpReferenceAction()->trigger();
    auto* reference = qobject_cast<UWPReferenceView*>(
        application.windows().window(WindowRequest{windowid::uwpReference, std::nullopt}));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->windowTitle(), "UWP Reference");
    EXPECT_EQ(techLevelRows(reference), 23);

    const QUuid firstId = first->id();
    application.store().create(QStringLiteral("Second"));
    // The view is the one opened before the switch, so the open window itself has to change its
    // rows.
    EXPECT_EQ(techLevelRows(reference), 8);
    application.store().open(firstId);
    EXPECT_EQ(techLevelRows(reference), 23);
}

TEST_F(FloatingWindowsTest, WorldInfoWindowsShowTheirHexInTheCurrentUniverse)
{
    const GalacticCoordinates regina{0, 0, 3, 4};
    const GalacticCoordinates empty{0, 0, 5, 6};
    ZozuvuzezUniverse* first = application.store().current();
    first->setData({hexWithMainWorld(regina, "Regina", TechnologyLevel::ttl12)});
    ASSERT_TRUE(first->save());

    OpenWindowAction& openWindow = application.openWindow();
    openWindow.open(windowid::worldInfo, regina);
    openWindow.open(windowid::worldInfo, empty);
    openWindow.open(windowid::worldInfo, regina);
    auto* shown = qobject_cast<WorldInfoWindow*>(application.windows().window(WindowRequest{windowid::worldInfo, regina}));
    auto* noWorld = qobject_cast<WorldInfoWindow*>(application.windows().window(WindowRequest{windowid::worldInfo, empty}));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(noWorld, nullptr);
    EXPECT_NE(shown, noWorld);
    // Three requests gave two windows, since the second one for Regina's hex found its window
    // already open; the main window is the third.
    EXPECT_EQ(application.windows().windows().size(), 3);
    EXPECT_EQ(shown->windowTitle(), "Regina");
    EXPECT_EQ(shown->coordinates(), regina);
    EXPECT_NE(shown->panel(), nullptr);
    EXPECT_EQ(noWorld->windowTitle(), "World Info");
    // A hex without a record still gets its window, under the general title and with no panel.
    EXPECT_EQ(noWorld->panel(), nullptr);

    // The system is renamed in the main window's universe.
    test::editRecord(*first, first->data(), 0, [](HexData& record) { record.starSystem.name = "Regina Prime"; });
    EXPECT_EQ(shown->windowTitle(), "Regina Prime");

    // Another universe holds nothing there; the window stays and shows what it holds.
    const QUuid firstId = first->id();
    application.store().create(QStringLiteral("Second"));
    EXPECT_EQ(application.windows().window(WindowRequest{windowid::worldInfo, regina}), shown);
    EXPECT_EQ(shown->panel(), nullptr);
    EXPECT_EQ(shown->windowTitle(), "World Info");
    application.store().open(firstId);
    // The universe comes back as it was saved, before the rename, so the title is "Regina" again
    // and not "Regina Prime".
    EXPECT_EQ(shown->windowTitle(), "Regina");
    EXPECT_NE(shown->panel(), nullptr);
}

TEST_F(FloatingWindowsTest, FloatingWindowsAreTransientForTheMainWindow)
{
    MainWindow* main = application.mainWindow();
    ASSERT_NE(main, nullptr);
    main->activateWindow();
    // Activation arrives as an event from the platform, so the test waits for it before relying on
    // which window is the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const GalacticCoordinates regina{0, 0, 3, 4};
    application.mainWindow()->uwpReferenceAction()->trigger();
    application.openWindow().open(windowid::worldInfo, regina);
    // Asked for while a floating window is the active one, the next stays above the main window
    // all the same.
    QWidget* sheet = application.windows().window(WindowRequest{windowid::worldInfo, regina});
    ASSERT_NE(sheet, nullptr);
    sheet->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    application.openWindow().open(windowid::worldInfo, GalacticCoordinates{0, 0, 5, 6});
    application.openWindow().open(windowid::about);

    int floating = 0;
    for (QWidget* window : application.windows().windows()) {
        // The transient parent belongs to the native window behind the widget, which exists only
        // once the widget has been created on the platform.
        ASSERT_NE(window->windowHandle(), nullptr);
        // Qt::Tool is made of several bits and testFlag asks for all of them, so a plain window or
        // a dialog isn't counted as floating.
        const bool isFloating = window->windowFlags().testFlag(Qt::Tool);
        floating += isFloating;
        EXPECT_EQ(window->windowHandle()->transientParent(), isFloating ? main->windowHandle() : nullptr)
            << window->windowTitle().toStdString();
    }
    // These are the reference and the two world windows. The About window and the main window are
    // not tool windows and have no transient parent.
    EXPECT_EQ(floating, 3);

    // Closing the main window leaves them open, above nothing.
    main->close();
    // The main window is deleted later rather than inside close(), so the pointer is checked after
    // the deferred deletes have been sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(application.mainWindow(), nullptr);
    // The three floating windows and About are left.
    EXPECT_EQ(application.windows().windows().size(), 4);
    for (QWidget* window : application.windows().windows())
        EXPECT_EQ(window->windowHandle()->transientParent(), nullptr) << window->windowTitle().toStdString();
}

// Every main world of the recorded sectors, and Capital, in its window at the default size and at
// a wide one: each label is as tall as its wrapped text, inside its band.
TEST_F(FloatingWindowsTest, WorldInfoRowsTakeTheHeightOfTheirWrappedText)
{
    ZozuvuzezUniverse* universe = application.store().current();
    test::fillWithImportedSectors(*universe, 1152);
    const GalacticCoordinates capitalAt{0, 0, 21, 18};
    std::vector<HexData> data = universe->data();
    // The hex has to be free: with two records at the same coordinates, it would be unclear which
    // one the window shows.
    ASSERT_FALSE(std::any_of(data.begin(), data.end(),
                             [&](const HexData& hex) { return hex.coordinates == capitalAt; }));
    data.push_back(capital(capitalAt));
    universe->setData(std::move(data));

    // Capital's window as the program opens it.
    application.openWindow().open(windowid::worldInfo, capitalAt);
    auto* shown = qobject_cast<WorldInfoWindow*>(
        application.windows().window(WindowRequest{windowid::worldInfo, capitalAt}));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->panel(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown->size(), QSize(400, 600));
    // The panel's parent is the content that scrolls, so labels below the visible part of the
    // window are measured as well.
    EXPECT_EQ(cutLabels(*shown->panel()->parentWidget()), QStringList());
    test::saveScreenshot(*shown, QStringLiteral("world-info-capital"));

    // Every sheet, laid out without being drawn.
    int sheets = 0;
    for (const HexData& hex : universe->data()) {
        // Built directly on the stack instead of through the application, so each sheet is gone
        // before the next one is made.
        WorldInfoWindow window(universe, hex.coordinates);
        ASSERT_NE(window.panel(), nullptr) << hex.starSystem.name.toStdString();
        ++sheets;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        for (const QSize size : {QSize(400, 600), QSize(900, 500)}) {
            window.resize(size);
            // Resizing only posts the request for a new layout, so the request is delivered before
            // the labels are measured.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_EQ(cutLabels(*window.panel()->parentWidget()), QStringList())
                << hex.starSystem.name.toStdString() << " at " << size.width() << " wide";
        }
        window.hide();
        // The loop doesn't return to the event loop, so what this sheet has posted is sent now
        // instead of piling up over more than a thousand rounds.
        QCoreApplication::sendPostedEvents();
    }
    // The 1152 imported worlds and Capital. The count also shows that the loop wasn't passed over
    // for lack of data.
    EXPECT_EQ(sheets, 1153);
}

// A world name too long for the header ends in "…" in the room the race leaves, whole in its
// tooltip, at the default size and at a wide one, under each font set; a short name is shown whole.
TEST_F(FloatingWindowsTest, ALongWorldNameIsCutShortBesideTheWholeRace)
{
    const GalacticCoordinates capitalAt{0, 0, 21, 18};
    ZozuvuzezUniverse* universe = application.store().current();
    universe->setData({capital(capitalAt)});
    const QString longName = QStringLiteral("Capital of the Grand Sylean Federation and of the Ziru Sirka");
    ASSERT_EQ(longName.size(), 60);

    for (const char* family : test::fontSets) {
        // The font set is put in place before the windows of this round are built, so they are
        // laid out with it from the start.
        test::FontSet font((QString::fromLatin1(family)));
        for (const QString& name : {QStringLiteral("Capital"), longName}) {
            const bool cut = name == longName;
            test::editRecord(*universe, universe->data(), 0, [&name](HexData& hex) {
                // The main world is found by the index of its star and its index among that star's
                // worlds. The ASSERT leaves just this lambda, not the whole test.
                const std::optional<WorldIndices> main = hex.starSystem.mainWorldIndices();
                ASSERT_TRUE(main.has_value());
                hex.starSystem.stars[main->star].worlds[main->world].name = name;
            });
            WorldInfoWindow window(universe, capitalAt);
            ASSERT_NE(window.panel(), nullptr);
            QLabel* nameLabel = window.panel()->nameLabel();
            QLabel* raceLabel = window.panel()->raceLabel();
            QWidget* content = window.panel()->parentWidget();
            QWidget* viewport = content->parentWidget();
            window.setAttribute(Qt::WA_DontShowOnScreen);
            window.show();
            for (const QSize size : {QSize(400, 600), QSize(900, 500)}) {
                window.resize(size);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                const std::string what =
                    std::string(family) + ", " + name.toStdString() + " at " + std::to_string(size.width()) + " wide";
                if (cut) {
                    EXPECT_TRUE(nameLabel->text().endsWith(QStringLiteral("…"))) << what << ": " << nameLabel->text().toStdString();
                    // Without its last character, the "…", the shown text has to be the beginning
                    // of the full name: "Capital of the…" would be compared as "Capital of the".
                    EXPECT_TRUE(name.startsWith(nameLabel->text().chopped(1))) << what;
                    EXPECT_EQ(nameLabel->toolTip(), name) << what;
                } else {
                    EXPECT_EQ(nameLabel->text(), name) << what;
                    EXPECT_EQ(nameLabel->toolTip(), QString()) << what;
                }
                EXPECT_EQ(raceLabel->text(), "PR: Human") << what;
                // Side by side, each wide enough for its text, the race inside the window's view.
                const QRect nameArea(nameLabel->mapTo(viewport, QPoint()), nameLabel->size());
                const QRect raceArea(raceLabel->mapTo(viewport, QPoint()), raceLabel->size());
                // right() is the last pixel inside the rectangle, so the labels may touch but
                // can't share a pixel column.
                EXPECT_LT(nameArea.right(), raceArea.left()) << what;
                EXPECT_TRUE(viewport->rect().contains(raceArea)) << what;
                EXPECT_EQ(cutLabels(*content), QStringList()) << what;
                // Only the first word of the font family goes into the file name, so the name gets
                // no spaces from it.
                test::saveScreenshot(window, QStringLiteral("world-info-%1-%2-%3")
                                                 .arg(cut ? "long" : "short")
                                                 .arg(size.width())
                                                 .arg(QString::fromLatin1(family).section(' ', 0, 0)));
            }
        }
    }
}

namespace {

// Capital as a crowded main world: a name of 120 characters, six tags and three factions, in a
// system whose name is longer than a page.
HexData crowdedCapital(const GalacticCoordinates& at, const std::vector<Faction>& factions)
{
    HexData hex = capital(at);
    hex.starSystem.name = QStringLiteral("Capital, Core Sector, Sylea Subsector: the Imperial Court and the Moot Spire");
    const std::optional<WorldIndices> main = hex.starSystem.mainWorldIndices();
    // As in capital(), the failure is noted without leaving by ASSERT, and the record is returned
    // as far as it got.
    EXPECT_TRUE(main.has_value());
    if (!main)
        return hex;
    WorldData& world = hex.starSystem.stars[main->star].worlds[main->world];
    world.name = QStringLiteral("The Grand Ceremonial Capital of the Sylean Federation, Seat of the Emperors of "
                                "the Ziru Sirka and of the Third Imperium.");
    EXPECT_EQ(world.name.size(), 120);
    world.worldTags = {WorldTag::colonizedPopulation, WorldTag::misandryMisogyny, WorldTag::pretechCultists,
                       WorldTag::alienRuins, WorldTag::anarchists, WorldTag::abandonedColony};
    // The factions that came with the import are dropped, so the world has just the ones given
    // here: the first three at most, and none when the list is empty.
    world.factionIDs.clear();
    for (size_t i = 0; i < 3 && i < factions.size(); ++i)
        world.factionIDs.push_back(factions[i].id);
    return hex;
}

} // namespace

// Every main world of the recorded sectors, and a crowded Capital, in its system detail page and
// its system list row, under each font set: no one-line text is cut without "…" and its whole
// text as tooltip, no chip is cut without a tooltip or reaches out of its row, and chips that
// don't fit are counted.
TEST_F(FloatingWindowsTest, SystemDetailsAndListRowsCutNothingWithoutASign)
{
    ZozuvuzezUniverse* universe = application.store().current();
    test::fillWithImportedSectors(*universe, 1152);
    const GalacticCoordinates capitalAt{0, 0, 21, 18};
    std::vector<HexData> data = universe->data();
    data.push_back(crowdedCapital(capitalAt, universe->factions()));
    universe->setData(std::move(data));

    for (const char* family : test::fontSets) {
        test::FontSet font((QString::fromLatin1(family)));
        int pages = 0;
        for (const HexData& hex : universe->data()) {
            const std::string what = std::string(family) + ": " + hex.starSystem.name.toStdString();
            SystemDetailView detail(*universe, hex, 500);
            detail.setAttribute(Qt::WA_DontShowOnScreen);
            detail.resize(600, 800);
            detail.show();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_EQ(test::silentCuts(detail), QStringList()) << what;
            detail.hide();

            const SystemListRowContent content = SystemListRowContent::of(*universe, hex);
            // Filled by the layout call below with the texts as the row would show them, then
            // compared with the full content to find what was cut.
            std::vector<SystemListRowDelegate::ShownText> shown;
            // In the width a row gets at the window's least size.
            const QPoint origin(6, 0);
            const int width = 844;
            SystemListRowDelegate::layoutRow(content, !content.rutterDestinations.empty(), QApplication::font(),
                                             QApplication::palette(), nullptr, origin, width, &shown);
            // The origin, width and font have to be those the row was laid out with, or its texts
            // would be measured against a different row.
            EXPECT_EQ(test::silentCuts(content, shown, origin, width, QApplication::font()), QStringList()) << what;
            ++pages;
        }
        QCoreApplication::sendPostedEvents();
        // Again 1152 imported worlds and the crowded Capital, this time for each font set.
        EXPECT_EQ(pages, 1153);
    }
}

// At its smallest the world-information window shows the whole header: the name, cut short, and
// the race beside it, with no sideways scrolling.
TEST_F(FloatingWindowsTest, TheSmallestWorldInfoWindowHoldsTheHeader)
{
    const GalacticCoordinates capitalAt{0, 0, 21, 18};
    ZozuvuzezUniverse* universe = application.store().current();
    // No factions are passed, so Capital has its long name and its tags but belongs to none.
    universe->setData({crowdedCapital(capitalAt, {})});
    const QString name = universe->data()[0].starSystem.mainWorld()->name;
    for (const char* family : test::fontSets) {
        test::FontSet font((QString::fromLatin1(family)));
        application.openWindow().open(windowid::worldInfo, capitalAt);
        auto* window = qobject_cast<WorldInfoWindow*>(
            application.windows().window(WindowRequest{windowid::worldInfo, capitalAt}));
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->panel(), nullptr);
        // Qt doesn't let a window become smaller than its minimum size, so asking for one pixel
        // gives the smallest window there can be; the size check below confirms it.
        window->resize(1, 1);
        QCoreApplication::processEvents();
        const std::string what = std::string(family) + " at " + std::to_string(window->width()) + " × "
                                 + std::to_string(window->height());
        EXPECT_EQ(window->size(), window->minimumSize()) << what;
        auto* scroll = window->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << what;
        QLabel* nameLabel = window->panel()->nameLabel();
        QLabel* raceLabel = window->panel()->raceLabel();
        const QRect nameArea(nameLabel->mapTo(scroll->viewport(), QPoint()), nameLabel->size());
        const QRect raceArea(raceLabel->mapTo(scroll->viewport(), QPoint()), raceLabel->size());
        // Being inside the viewport means that the header can be seen without scrolling, which is
        // more than fitting into the content.
        EXPECT_TRUE(scroll->viewport()->rect().contains(nameArea)) << what;
        EXPECT_TRUE(scroll->viewport()->rect().contains(raceArea)) << what;
        EXPECT_TRUE(nameLabel->text().endsWith(QStringLiteral("…"))) << what;
        EXPECT_EQ(nameLabel->toolTip(), name) << what;
        EXPECT_EQ(raceLabel->text(), "PR: Human") << what;
        // Just the widget that holds the name is checked, not the whole sheet as in the tests
        // above.
        EXPECT_EQ(cutLabels(*nameLabel->parentWidget()), QStringList()) << what;
        test::saveScreenshot(*window, QStringLiteral("world-info-smallest-%1").arg(QString::fromLatin1(family).section(' ', 0, 0)));
        // An open window would be found again by the same request. It is closed and its deletion
        // carried out, so that the next round builds a new one under the next font set.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
