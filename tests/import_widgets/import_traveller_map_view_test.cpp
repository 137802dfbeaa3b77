// The sector import window driven as a user would, against the fake sector service: typing,
// toggles, Return and the Import button, the outcome texts, and universes and pages that go away
// while a reply is slow.
#include "import/import_controller.h"
#include "import/widgets/busy_indicator.h"
#include "import/widgets/import_traveller_map_view.h"

#include "app/app_information.h"
#include "app/main_window.h"
#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/sidebar_view.h"
#include "model/store/universe_manager.h"
#include "model/zozuvuzez_universe.h"
#include "program/application.h"

#include "support/fake_sector_service.h"
#include "support/read_only_folder.h"
#include "support/sidebar_journey.h"
#include "support/stand_in_screens.h"
#include "support/temp_home.h"
#include "support/file_bytes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvara;
using kelvara::test::FakeSectorService;
using namespace std::chrono_literals;

namespace {

using test::fileBytes;

// Carries out pending deleteLater calls at once, for whichever objects they were made. A test body
// runs outside an event loop, so those objects could otherwise outlive the step that is meant to
// be rid of them.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Saves a picture of the window when KELVARA_SCREENSHOT_DIR names a folder.
void keepPicture(QWidget& widget, const QString& name)
{
    // The window is drawn and checked even when no folder is named, so a failure to render shows
    // in ordinary runs too.
    const QImage image = widget.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // Saving doesn't create the folder; it has to exist, or the test fails here.
        EXPECT_TRUE(image.save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
}

// The window on the current universe of a store of the test's own, asking the fake service.
class ImportWindowTest : public ::testing::Test {
protected:
    // The store is built on the temporary home, so the test works on a universe of its own. The
    // service's address goes into the environment before the view is made and is thus in place
    // whenever the import code reads it.
    ImportWindowTest() : store(home.folder(), home.settings())
    {
        qputenv("KELVARA_SECTOR_SERVICE", service.baseUrl().toString().toUtf8());
        view = new ImportTravellerMapView(*store.current());
        view->resize(700, 900);
        view->show();
    }
    // The view goes first, while the store and the universe it was given still exist, and the
    // deferred deletions follow before the members are destroyed. Removing the variable keeps
    // later tests from asking a service that has gone.
    ~ImportWindowTest() override
    {
        delete view;
        processDeferredDeletes();
        qunsetenv("KELVARA_SECTOR_SERVICE");
    }

    // Looks up the current universe at the time of the call, so after store.open() it can refer to
    // a different one than before.
    ZozuvuzezUniverse& universe() { return *store.current(); }
    template <typename T>
    T* find(const char* name)
    {
        // Widgets are found by type and object name together, so renaming one in the view or
        // changing its class breaks the tests that ask for it. A miss is reported with the name.
        T* found = view->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* nameField() { return find<QLineEdit>("sectorName"); }
    QPushButton* importButton() { return find<QPushButton>("importButton"); }
    // The button's caption is a label of its own, so it is read from there and not from the
    // button's text().
    QString buttonText() { return find<QLabel>("importButtonText")->text(); }
    QLabel* result() { return find<QLabel>("resultMessage"); }
    QLabel* error() { return find<QLabel>("errorMessage"); }
    // Brings a toggle to the wanted state as a user would, clicking it only if its state differs.
    // The click lands near the left edge because the box can be wider than its clickable part, and
    // its centre might then miss.
    void setChecked(const char* name, bool checked)
    {
        QCheckBox* box = find<QCheckBox>(name);
        if (box->isChecked() != checked)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        ASSERT_EQ(box->isChecked(), checked) << name;
    }
    // Replaces the name with real key presses, so whatever the view does on typing happens here as
    // well.
    void typeName(const QString& name)
    {
        nameField()->clear();
        QTest::keyClicks(nameField(), name);
    }
    // Keeps events running until the controller is idle, for at most 30 seconds, and returns false
    // on a timeout. With no run in progress it returns true at once, so it belongs after the key
    // or click that starts one.
    bool waitForRun()
    {
        return QTest::qWaitFor([&] { return !view->controller().isImporting(); }, 30000);
    }
    // Reads a universe file afresh, apart from the objects the store holds, to show what was
    // really written. The pointer is null if the file can't be read, so callers check it before
    // use.
    std::unique_ptr<ZozuvuzezUniverse> fromDisk(const QString& file)
    {
        auto read = ZozuvuzezUniverse::read(fileBytes(file), home.folder());
        EXPECT_TRUE(read.universe) << read.error.toStdString();
        return std::move(read.universe);
    }

    // The order of these members matters: the store's constructor uses home, so home comes before
    // it. Destruction runs the other way, so the store goes while its folder and the service still
    // exist.
    FakeSectorService service;
    test::TempHome home;
    UniverseManager store;
    ImportTravellerMapView* view = nullptr;
};

TEST_F(ImportWindowTest, ANewWindowAndItsButtonRule)
{
    EXPECT_EQ(nameField()->text(), QString());
    EXPECT_EQ(nameField()->placeholderText(), QStringLiteral("Sector name (e.g. Spinward Marches)"));
    QComboBox* subsector = find<QComboBox>("subsector");
    // Seventeen entries are "Whole sector" at index 0 and the sixteen letters A to P after it,
    // which puts P at index 16.
    ASSERT_EQ(subsector->count(), 17);
    EXPECT_EQ(subsector->currentText(), QStringLiteral("Whole sector"));
    EXPECT_EQ(subsector->itemText(16), QStringLiteral("P"));
    QComboBox* milieu = find<QComboBox>("milieu");
    EXPECT_EQ(milieu->currentText(), QStringLiteral("M1105"));
    EXPECT_EQ(milieu->count(), 7);
    for (const char* on : {"importWorlds", "importRoutes", "importBorders", "importLabels"})
        EXPECT_TRUE(find<QCheckBox>(on)->isChecked()) << on;
    for (const char* off : {"overwriteExisting", "generateAdditionalWorlds"})
        EXPECT_FALSE(find<QCheckBox>(off)->isChecked()) << off;
    EXPECT_EQ(find<QCheckBox>("generateAdditionalWorlds")->toolTip(),
              QStringLiteral("TravellerMap only provides each system's main world. Enable this to procedurally fill "
                             "in the additional bodies (gas giants, belts, other worlds) from the imported PBG/W "
                             "counts, keeping each main world's UWP canonical."));
    // The fixture has shown the window already, so an invisible label here is hidden itself and
    // not merely part of a window that isn't open.
    EXPECT_FALSE(result()->isVisible());
    EXPECT_FALSE(error()->isVisible());
    EXPECT_EQ(buttonText(), QStringLiteral("Import"));
    EXPECT_FALSE(find<BusyIndicator>("busyIndicator")->isVisible());
    EXPECT_TRUE(find<QLabel>("dataNotice")->text().endsWith(
        QStringLiteral("Imported worlds use Traveller tech levels (TL0\u201322), so import into an empty or "
                       "Traveller-based universe. Routes without an allegiance are grouped under a \u201cTrade "
                       "Routes\u201d faction; subsectors become map labels.")));

    const struct {
        const char* name;
        bool enabled;
    } names[] = {{"", false}, {"   ", false}, {"\t", false}, {"  Deneb ", true}, {"x", true}};
    // The names are set directly and not typed, since a typed tab would move the focus instead of
    // entering the field. A name of nothing but white space counts as empty, while spaces around a
    // real name do no harm.
    for (const auto& c : names) {
        nameField()->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(importButton()->isEnabled(), c.enabled) << '"' << c.name << '"';
    }

    // No kind chosen: nothing to import. Turning worlds off hides their two options.
    for (const char* kind : {"importWorlds", "importRoutes", "importBorders", "importLabels"})
        setChecked(kind, false);
    // The name is still "x" from the last case above, which by itself allows an import. The button
    // is therefore disabled by the missing kinds alone.
    EXPECT_FALSE(importButton()->isEnabled());
    EXPECT_FALSE(find<QCheckBox>("overwriteExisting")->isVisible());
    EXPECT_FALSE(find<QCheckBox>("generateAdditionalWorlds")->isVisible());
    // One kind is enough to enable the button again, even without worlds.
    setChecked("importLabels", true);
    EXPECT_TRUE(importButton()->isEnabled());
    setChecked("importWorlds", true);
    EXPECT_TRUE(find<QCheckBox>("overwriteExisting")->isVisible());
    // Return in an empty name field starts nothing.
    nameField()->clear();
    // Return reaches the name field directly, so a disabled button alone wouldn't stop it; the
    // rule has to hold on this path too.
    QTest::keyClick(nameField(), Qt::Key_Return);
    EXPECT_FALSE(view->controller().isImporting());
    // Nothing in this test has started a run, so the service must not have seen a single request.
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(ImportWindowTest, ImportingASectorWithEveryToggle)
{
    // Counts the universe's signals to show that the worlds arrive as one change and not as 439
    // separate ones.
    int dataChanges = 0;
    QObject::connect(&universe(), &ZozuvuzezUniverse::dataChanged, [&] { ++dataChanges; });
    setChecked("overwriteExisting", true);
    setChecked("generateAdditionalWorlds", true);
    typeName(QStringLiteral("Spinward Marches"));
    QTest::keyClick(nameField(), Qt::Key_Return);

    // In flight: the busy label, and the whole form disabled.
    EXPECT_TRUE(view->controller().isImporting());
    EXPECT_EQ(buttonText(), QStringLiteral("Importing\u2026"));
    EXPECT_TRUE(find<BusyIndicator>("busyIndicator")->isVisible());
    for (QWidget* control : std::initializer_list<QWidget*>{importButton(), nameField(), find<QComboBox>("milieu"),
                                                            find<QCheckBox>("importRoutes")})
        EXPECT_FALSE(control->isEnabled());
    keepPicture(*view, QStringLiteral("import-window-busy"));

    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(result()->text(), QStringLiteral("439 worlds, 127 routes, 6 regions, 17 labels; created 10 factions."));
    EXPECT_TRUE(result()->isVisible());
    // Success is told by colour as well as text. The test asks for a clear share of green instead
    // of an exact shade, which leaves room to adjust the colour.
    EXPECT_EQ(result()->palette().color(QPalette::WindowText).green() > 100, true);
    EXPECT_FALSE(error()->isVisible());
    EXPECT_EQ(buttonText(), QStringLiteral("Import"));
    EXPECT_TRUE(importButton()->isEnabled());
    EXPECT_TRUE(nameField()->isEnabled());
    keepPicture(*view, QStringLiteral("import-window-result"));

    // The screens that observe the universe heard of the worlds at once.
    EXPECT_EQ(dataChanges, 1);
    EXPECT_EQ(universe().data().size(), 439u);
    // Generated worlds complete the systems around their imported main worlds.
    const HexData* regina = universe().hexData(GalacticCoordinates{-4, 1, 19, 10});
    ASSERT_NE(regina, nullptr);
    EXPECT_EQ(regina->starSystem.stars.front().worlds.front().name, QStringLiteral("Regina"));
    EXPECT_EQ(regina->starSystem.stars.front().worlds.front().prevalentRace, Race::human);

    // The test doesn't save, so what is read here was written by the import itself.
    const auto saved = fromDisk(universe().filePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->data().size(), 439u);
    EXPECT_EQ(saved->rutters().size(), 127u);
    EXPECT_EQ(saved->regions().size(), 6u);
    EXPECT_EQ(saved->starmapLabels().size(), 17u);
    EXPECT_EQ(saved->factions().size(), 10u);
    // Equal counts could hide lost details, so the hexes read back are also compared in full with
    // those in memory.
    EXPECT_EQ(saved->data(), universe().data());
}

TEST_F(ImportWindowTest, OneSubsectorAndThenTheSameSectorAgain)
{
    QComboBox* subsector = find<QComboBox>("subsector");
    // The entry is found by its letter, so the test doesn't depend on where "Whole sector" stands
    // in the list.
    subsector->setCurrentIndex(subsector->findText(QStringLiteral("C")));
    typeName(QStringLiteral("Spinward Marches"));
    QTest::mouseClick(importButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForRun());
    // The world table of one subsector; routes, borders and labels of the whole sector.
    EXPECT_EQ(result()->text(), QStringLiteral("32 worlds, 127 routes, 6 regions, 17 labels; created 7 factions."));
    // Index 2 is the third request of the run, the one for the world table. The chosen letter has
    // to be sent to the service in it, with the milieu as the last parameter.
    EXPECT_EQ(service.requests()[2].query.back(), (std::pair{QStringLiteral("milieu"), QStringLiteral("M1105")}));
    EXPECT_EQ(service.requests()[2].query[2], (std::pair{QStringLiteral("subsector"), QStringLiteral("C")}));
    EXPECT_EQ(universe().data().size(), 32u);
    // Subsector C: columns 17 to 24, rows 1 to 10.
    for (const HexData& hex : universe().data()) {
        // The 32 worlds alone wouldn't show that the right part was taken. A subsector is 8
        // columns wide, so the third one begins at 2 × 8 + 1 = 17.
        EXPECT_GE(hex.coordinates.column, 17);
        EXPECT_LE(hex.coordinates.column, 24);
        EXPECT_GE(hex.coordinates.row, 1);
        EXPECT_LE(hex.coordinates.row, 10);
    }
    EXPECT_NE(universe().hexData(GalacticCoordinates{-4, 1, 19, 10}), nullptr);

    // The whole sector now, overwriting nothing: the 32 hexes stay as they are, and the codes of
    // the other subsectors become factions.
    const std::vector<HexData> subsectorHexes = universe().data();
    subsector->setCurrentIndex(0);
    QTest::mouseClick(importButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForRun());
    // The numbers add up to those of a whole import: 32 + 407 = 439 worlds, and 7 + 3 = 10
    // factions. Routes, regions and labels came in full with the first run, so none are new.
    EXPECT_EQ(result()->text(), QStringLiteral("407 worlds (32 existing skipped), 0 routes, 0 regions, 0 labels; created 3 factions."));
    // Compares the first 32 hexes in order, so the import must keep the existing ones unchanged at
    // the front and put new ones behind them.
    EXPECT_TRUE(std::equal(subsectorHexes.begin(), subsectorHexes.end(), universe().data().begin()));

    // And once more: every hex is there already.
    QTest::mouseClick(importButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForRun());
    // With no faction created, the sentence about factions is left out instead of reporting zero.
    EXPECT_EQ(result()->text(), QStringLiteral("0 worlds (439 existing skipped), 0 routes, 0 regions, 0 labels."));
    EXPECT_EQ(universe().data().size(), 439u);
}

TEST_F(ImportWindowTest, AnUnknownSectorShowsWhyAndChangesNothing)
{
    // Saving first gives a file to compare with afterwards; an import that fails must leave its
    // bytes as they were.
    ASSERT_TRUE(universe().save());
    const QByteArray saved = fileBytes(universe().filePath());
    typeName(QStringLiteral("  Nowhere  "));
    QTest::keyClick(nameField(), Qt::Key_Return);
    ASSERT_TRUE(waitForRun());
    EXPECT_TRUE(error()->isVisible());
    // The name was typed with two spaces on either side, and the message quotes it without them.
    EXPECT_EQ(error()->text(), QStringLiteral("Couldn't find a sector named \u201cNowhere\u201d on Traveller Map."));
    EXPECT_GT(error()->palette().color(QPalette::WindowText).red(), 150);
    EXPECT_FALSE(result()->isVisible());
    EXPECT_TRUE(universe().data().empty());
    EXPECT_TRUE(universe().factions().empty());
    EXPECT_EQ(fileBytes(universe().filePath()), saved);
    keepPicture(*view, QStringLiteral("import-window-error"));

    // The next run clears the error as it starts.
    typeName(QStringLiteral("Deneb"));
    QTest::keyClick(nameField(), Qt::Key_Return);
    // Checked before events are processed again, so the error must disappear when the run starts
    // and not when its result arrives.
    EXPECT_FALSE(error()->isVisible());
    ASSERT_TRUE(waitForRun());
    EXPECT_TRUE(result()->isVisible());
}

// The error quotes the typed name as typed: markup in it is neither bold nor an image.
TEST_F(ImportWindowTest, AnUnknownSectorNamedWithMarkupIsQuotedAsTyped)
{
    // Tags, an image and an entity cover different ways in which a label could show something
    // other than what was typed.
    const QString name = QStringLiteral("<b>x</b> <img src='sector.png' width=4000 height=4000> &amp;");
    typeName(name);
    QTest::keyClick(nameField(), Qt::Key_Return);
    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(error()->text(), QStringLiteral("Couldn't find a sector named \u201c") + name +
                                   QStringLiteral("\u201d on Traveller Map."));
    // A QLabel left at its default guesses whether its text is rich text, and this name would pass
    // for it. Comparing text() alone wouldn't notice, as it returns the same characters either
    // way, so the format is checked for both messages.
    EXPECT_EQ(error()->textFormat(), Qt::PlainText);
    EXPECT_EQ(result()->textFormat(), Qt::PlainText);
}

TEST_F(ImportWindowTest, AnImportThatCannotBeSavedSaysSoInRedAndStaysOpen)
{
    ASSERT_TRUE(universe().save());
    const QString file = universe().filePath();
    const QByteArray saved = fileBytes(file);
    {
        // The folder is read-only for the length of this block. The save after it relies on the
        // folder being writable again once readOnly has gone.
        test::ReadOnlyFolder readOnly(home.folder().universesPath());
        // Some users, such as an administrator, can write despite the permissions. The save would
        // then succeed and the test would prove nothing, so it is skipped.
        if (!readOnly.active())
            GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
        typeName(QStringLiteral("Spinward Marches"));
        QTest::keyClick(nameField(), Qt::Key_Return);
        ASSERT_TRUE(waitForRun());

        const auto& failure = universe().lastSaveFailure();
        // The message below is put together from this reason, so there is no point in going on
        // without one.
        ASSERT_TRUE(failure.has_value());
        EXPECT_FALSE(failure->reason.isEmpty());
        // The counts move into the error text when saving fails. The green message stays hidden,
        // so that the import doesn't look finished.
        EXPECT_FALSE(result()->isVisible());
        EXPECT_TRUE(error()->isVisible());
        EXPECT_EQ(error()->text(), QStringLiteral("439 worlds, 127 routes, 6 regions, 17 labels; created 10 factions. "
                                                  "The universe couldn't be saved: ")
                                       + failure->reason
                                       + QStringLiteral(". The import is kept, and the next save that succeeds "
                                                        "writes it."));
        EXPECT_GT(error()->palette().color(QPalette::WindowText).red(), 150);
        keepPicture(*view, QStringLiteral("import-window-save-failed"));
        // The failed save leaves the earlier file whole, byte for byte, while the 439 worlds stay
        // in memory for a later attempt.
        EXPECT_EQ(fileBytes(file), saved);
        EXPECT_EQ(universe().data().size(), 439u);
    }
    // Once the folder can be written again, saving again writes the import.
    ASSERT_TRUE(universe().save());
    const auto reread = fromDisk(file);
    // What is read back now was imported before the failure; no second run was needed to get it.
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->data().size(), 439u);
    EXPECT_EQ(reread->regions().size(), 6u);
}

TEST_F(ImportWindowTest, SwitchingTheUniverseDuringASlowReplyChangesNeither)
{
    const QUuid first = universe().id();
    // Creating a universe also makes it the current one, so its id can be read from current()
    // before switching back to the first.
    store.create(QStringLiteral("Second"));
    const QUuid second = store.current()->id();
    store.open(first);
    processDeferredDeletes();
    delete view;
    // The fixture's view was made before the store switched to the second universe and back. A new
    // one is made on the universe that is current now, so the import starts from a known state.
    view = new ImportTravellerMapView(*store.current());
    view->show();
    // Both files need contents to compare with later; this writes the first, and the second is
    // read after the switch.
    ASSERT_TRUE(universe().save());
    const QString firstFile = universe().filePath();
    const QByteArray firstBytes = fileBytes(firstFile);

    // Holding back the world table for half a second leaves time to switch universes while the run
    // waits for it.
    service.answer(QStringLiteral("/api/sec"), FakeSectorService::Answer{{}, {}, {}, {}, 500ms});
    typeName(QStringLiteral("Spinward Marches"));
    QTest::keyClick(nameField(), Qt::Key_Return);
    // The third request is the one for the world table. Waiting for it to arrive makes sure the
    // switch falls in the middle of the run and not before its first steps.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.requests().size() == 3; }, 10000));
    // From here on current() is the second universe, while the run was started for the first.
    store.open(second);
    const QString secondFile = store.current()->filePath();
    const QByteArray secondBytes = fileBytes(secondFile);

    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(error()->text(), QStringLiteral("The universe changed during the import; nothing was imported."));
    EXPECT_TRUE(error()->isVisible());
    EXPECT_FALSE(result()->isVisible());
    // No further request once the universe had gone.
    EXPECT_EQ(service.requests().size(), 3u);
    // Neither file may change: the first is no longer current, and the second isn't the one the
    // user chose to import into.
    EXPECT_EQ(fileBytes(firstFile), firstBytes);
    EXPECT_EQ(fileBytes(secondFile), secondBytes);
    EXPECT_TRUE(store.current()->data().empty());
    EXPECT_TRUE(store.current()->factions().empty());
}

TEST_F(ImportWindowTest, LeavingThePageDuringASlowReply)
{
    service.answer(QStringLiteral("/api/metadata"), FakeSectorService::Answer{{}, {}, {}, {}, 300ms});
    typeName(QStringLiteral("Spinward Marches"));
    QTest::keyClick(nameField(), Qt::Key_Return);
    // Taken while the view still exists. A QPointer turns null by itself when its object is
    // destroyed, so it can tell whether the controller outlives the view.
    QPointer<ImportController> controller = &view->controller();
    delete view;
    view = nullptr;
    // Deleting the page in the middle of a run must not take the controller with it, or the import
    // would be cut off.
    ASSERT_FALSE(controller.isNull());
    // Once the run is over, the controller has to go away by itself, since no page is left to
    // delete it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.isNull(); }, 30000));
    // The universe is still current, so the run that was started finished its work.
    EXPECT_EQ(universe().data().size(), 439u);
    // A page can be opened again on the universe the finished run has filled; the fixture's
    // destructor deletes it.
    view = new ImportTravellerMapView(universe());
}

TEST_F(ImportWindowTest, KeysAlone)
{
    // Tab from the name goes through the pickers and the toggles to the button; Space presses it.
    view->activateWindow();
    // A widget holds the keyboard focus only in an active window. Without this wait focusWidget()
    // could be null in the loop below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    nameField()->setFocus();
    QTest::keyClicks(nameField(), QStringLiteral("Deneb"));
    QWidget* focus = nameField();
    QStringList order;
    // Nine steps: two pickers, six toggles and the button. Each Tab is sent to the widget the one
    // before it reached, so the loop follows the real focus chain.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        order.append(focus->objectName());
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("subsector"), QStringLiteral("milieu"), QStringLiteral("importWorlds"),
                                  QStringLiteral("importRoutes"), QStringLiteral("importBorders"),
                                  QStringLiteral("importLabels"), QStringLiteral("overwriteExisting"),
                                  QStringLiteral("generateAdditionalWorlds"), QStringLiteral("importButton")}));
    QTest::keyClick(focus, Qt::Key_Space);
    // Space on the focused button starts the run, just as a click would.
    EXPECT_TRUE(view->controller().isImporting());
    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(result()->text(), QStringLiteral("386 worlds, 65 routes, 3 regions, 17 labels; created 7 factions."));
    // The keyboard is back in the name field, where Return imports again.
    EXPECT_EQ(QApplication::focusWidget(), nameField());
    QTest::keyClick(nameField(), Qt::Key_Return);
    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(QApplication::focusWidget(), nameField());
    EXPECT_EQ(result()->text(), QStringLiteral("0 worlds (386 existing skipped), 0 routes, 0 regions, 0 labels."));
}

TEST(ImportWindowInTheApp, TheKeyboardComesBackToTheNameAfterARun)
{
    // The program's main window, made as the program makes it, with its sidebar.
    FakeSectorService service;
    // The address has to be set before the application is built, as with the fixture above, so
    // that no part of it can find another service.
    qputenv("KELVARA_SECTOR_SERVICE", service.baseUrl().toString().toUtf8());
    test::TempHome home;
    Application application(home.folder(), home.settings(),
                            BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    MainWindow* window = application.mainWindow();
    ControlView* content = test::activeContent(window);
    ASSERT_NE(content, nullptr);
    const auto importEntry = ControlDestination::of(ControlDestination::Kind::importTravellerMap);
    test::clickSidebarRow(*content->sidebar(), importEntry);
    // The cast gives null if the sidebar row opened a different screen, so the check after it also
    // proves that the click led to the import.
    auto* view = qobject_cast<ImportTravellerMapView*>(content->detail()->screen());
    ASSERT_NE(view, nullptr);
    auto* name = view->findChild<QLineEdit*>(QStringLiteral("sectorName"));
    ASSERT_NE(name, nullptr);

    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), name);
    // Keys go to whichever widget has the focus and not to the name field by name. If the focus
    // had strayed, the letters would land elsewhere, as they would for a user, and the test would
    // fail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Deneb"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(view->controller().isImporting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->controller().isImporting(); }, 30000));
    EXPECT_TRUE(view->controller().resultMessage().has_value());

    // The next name goes into the field; the sidebar stays on the import.
    EXPECT_EQ(QApplication::focusWidget(), name);
    // Selecting the old name makes the typed one replace it instead of being added to it.
    name->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Spinward Marches"));
    EXPECT_EQ(name->text(), QStringLiteral("Spinward Marches"));
    // Letters typed into the sidebar could have moved its selection. That it still stands on the
    // import, with the same screen open, shows they went to the field alone.
    EXPECT_EQ(content->selection(), importEntry);
    EXPECT_EQ(content->detail()->screen(), view);

    // A world table far past its bound ends the run with the error in red, the universe
    // untouched, and the form and the keyboard back.
    const size_t systems = application.store().current()->data().size();
    // The reply is announced as 2 GiB, a header followed by one repeated row. The 64-bit type is
    // needed because 2 << 30 is 2147483648, one more than a 32-bit int can hold.
    service.stream(QStringLiteral("/api/sec"),
                   FakeSectorService::Stream{qint64(2) << 30, "Hex\tName\tUWP\n", "0101\tA\tA788899-C\n"});
    // The field still holds Spinward Marches, so the run differs from an ordinary one only in the
    // reply it gets.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->controller().isImporting(); }, 30000));
    EXPECT_EQ(view->controller().errorMessage(),
              QStringLiteral("Traveller Map returned data that couldn't be read."));
    EXPECT_EQ(application.store().current()->data().size(), systems);
    // A failed run must give back the form and the focus just as a successful one does, so the
    // user can try again at once.
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), name);
    keepPicture(*window, QStringLiteral("import-main-window-reply-too-large"));
    qunsetenv("KELVARA_SECTOR_SERVICE");
}

TEST(ImportWindowInTheApp, AClickOnImportAlsoGivesTheKeyboardBackToTheName)
{
    FakeSectorService service;
    qputenv("KELVARA_SECTOR_SERVICE", service.baseUrl().toString().toUtf8());
    test::TempHome home;
    Application application(home.folder(), home.settings(),
                            BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    ControlView* content = test::activeContent(application.mainWindow());
    ASSERT_NE(content, nullptr);
    test::clickSidebarRow(*content->sidebar(), ControlDestination::of(ControlDestination::Kind::importTravellerMap));
    auto* view = qobject_cast<ImportTravellerMapView*>(content->detail()->screen());
    ASSERT_NE(view, nullptr);
    auto* name = view->findChild<QLineEdit*>(QStringLiteral("sectorName"));
    auto* import = view->findChild<QPushButton*>(QStringLiteral("importButton"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(import, nullptr);

    // Two sectors, each typed and then imported with a click on the button.
    QTest::mouseClick(name, Qt::LeftButton);
    // The first round has the focus from the click above; the second relies on the first run
    // having given it back. Without that, Ctrl+A and the letters would miss the field and the name
    // check would fail.
    for (const QString& sector : {QStringLiteral("Deneb"), QStringLiteral("Trojan Reach")}) {
        SCOPED_TRACE(sector.toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), sector);
        ASSERT_EQ(name->text(), sector);
        // Clicking the button can move the focus to it, so in contrast to Return the name field
        // may have lost the keyboard even before the form is disabled.
        QTest::mouseClick(import, Qt::LeftButton);
        ASSERT_TRUE(view->controller().isImporting());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->controller().isImporting(); }, 30000));
        EXPECT_TRUE(view->controller().resultMessage().has_value());
        EXPECT_EQ(QApplication::focusWidget(), name);
    }
    // Both sectors end up in one universe side by side: 386 worlds of Deneb and 327 of Trojan
    // Reach, with none replaced or skipped.
    EXPECT_EQ(application.store().current()->data().size(), 386u + 327u);
    qunsetenv("KELVARA_SECTOR_SERVICE");
}

TEST(ImportWindowInTheApp, TheSidebarEntryOpensTheWindow)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    // The other destinations keep the test's simple screens and the import gets its real one, so
    // this checks the link between destination and window without the rest of the program.
    DetailScreens screens = test::standInScreens();
    screens.importTravellerMap = [](ZozuvuzezUniverse& universe) -> QWidget* { return new ImportTravellerMapView(universe); };
    ControlView view(store, *store.current(),
                     BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                     screens);
    // Goes straight to the detail column, without a click in the sidebar. No run is started, so
    // the test needs no service.
    view.detail()->showDestination(ControlDestination::of(ControlDestination::Kind::importTravellerMap));
    EXPECT_NE(qobject_cast<ImportTravellerMapView*>(view.detail()->screen()), nullptr);
}

} // namespace
