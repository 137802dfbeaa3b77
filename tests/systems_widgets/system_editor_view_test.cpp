// The system editor driven as a user drives it, from the system list to the file on disk.
#include "model/one_line_text.h"
#include "model/uwp.h"
#include "model/zozuvuzez_universe.h"
#include "systems/system_editor_world_list.h"
#include "systems/widgets/system_detail_view.h"
#include "systems/widgets/system_editor_view.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/eliding_label.h"
#include "widgets/integer_field.h"
#include "widgets/open_window_action.h"
#include "worlds/widgets/editable_parameter_row.h"
#include "widgets/pencil_menu_button.h"
#include "worlds/widgets/world_edit_panel.h"

#include "support/markup_texts.h"
#include "support/screen_faults.h"
#include "support/screenshot.h"
#include "support/seeded_random_source.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kelvara;

namespace {

// Every world starts with the same profile, atmosphere 6 among it, so choosing atmosphere 8 in a
// test is a real change and worlds differ by name, orbit, type and id.
WorldData world(const QString& name, Orbits orbit, bool main = false)
{
    WorldData w;
    w.id = QUuid::createUuid();
    w.name = name;
    w.sunOrbit = orbit;
    w.mainWorld = main;
    w.uwp.starport = Starport::typeA;
    w.uwp.size = 7;
    w.uwp.atmosphere = 6;
    w.uwp.hydrographics = 5;
    w.uwp.population = 8;
    w.uwp.government = 4;
    w.uwp.lawLevel = 3;
    w.uwp.techLevel = TechnologyLevel(5);
    w.dayLength = 26;
    w.yearLength = 24 * 380;
    return w;
}

// A binary system: a primary with a rocky main world, a gas giant with a satellite row in its
// orbit, and a companion with one world.
HexData binaryHex()
{
    // Each call makes new ids, so two calls give systems that do not compare equal. A test that
    // needs the ids must read them from the hex it works with.
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = GalacticCoordinates{0, 0, 1, 2};
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = QStringLiteral("Regina");
    hex.starSystem.gasGiant = 1;
    hex.starSystem.totalNumberOfWorlds = 4;
    Star primary;
    primary.id = QUuid::createUuid();
    primary.spectralType = SpectralType::F;
    WorldData giant = world(QStringLiteral("Assiniboia"), Orbits::starOrbit5);
    giant.type = WorldType::largeGasGiant;
    WorldData moon = world(QStringLiteral("Yori"), Orbits::starOrbit5);
    moon.satelliteOrbit = PlanetOrbits::planetOrbitB;
    // The order is giant, main world, moon, so tests reach them as worlds[0], worlds[1] and
    // worlds[2]. The main world has the inner orbit but stands second, which lets the list tests
    // tell sorting by orbit from the stored order.
    primary.worlds = {giant, world(QStringLiteral("Regina"), Orbits::starOrbit3, true), moon};
    Star companion;
    companion.id = QUuid::createUuid();
    companion.spectralType = SpectralType::M;
    companion.worlds = {world(QStringLiteral("Ffudn"), Orbits::starOrbit1)};
    hex.starSystem.stars = {primary, companion};
    return hex;
}

// Each test gets a universe of its own in a temporary home, already saved with two systems:
// "Regina" at column 1, row 2 and "Boughene" at column 4, row 4. Tests compare the editor's state,
// the universe in memory and the file on disk with one another.
class SystemEditorJourney : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_universe = std::make_unique<ZozuvuzezUniverse>(m_home.folder());
        HexData other = binaryHex();
        other.id = QUuid::createUuid();
        other.coordinates = GalacticCoordinates{0, 0, 4, 4};
        other.starSystem.name = QStringLiteral("Boughene");
        m_universe->setData({binaryHex(), other});
        // The file has to exist before a test starts, since the tests compare against it. A
        // failure here is fatal, and GoogleTest then skips the test body.
        ASSERT_TRUE(m_universe->save());
    }

    // Reads the file afresh into a separate universe, so the result shows what was really written
    // and not what m_universe holds in memory. A file that cannot be opened gives an empty vector,
    // which is why callers check the size before indexing where a save came before.
    std::vector<HexData> fileHexes() const
    {
        QFile file(m_universe->filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return ZozuvuzezUniverse::read(file.readAll(), m_universe->folder()).universe->data();
    }

    // Declared ahead of the universe so that it is destroyed after it: the folder outlives the
    // object that works in it.
    test::TempHome m_home;
    // The fixed seed makes "Generate Worlds" draw the same numbers on every run.
    SystemRandomSource m_random = seededRandomSource(7);
    std::unique_ptr<ZozuvuzezUniverse> m_universe;
    OpenWindowAction m_openWindow;
};

// The title must match exactly. Without a match the test is marked as failed and null is returned,
// while callers go straight on to the row's button.
EditableParameterRow* parameterRow(const WorldEditPanel* panel, const QString& title)
{
    for (auto* candidate : panel->findChildren<EditableParameterRow*>())
        if (candidate->title() == title)
            return candidate;
    ADD_FAILURE() << "no row " << title.toStdString();
    return nullptr;
}

// Opens the button's menu and chooses the entry by the keyboard.
void choose(QToolButton* button, const QString& entry)
{
    // The timer is set before the click because the open menu runs its own event loop and the
    // click returns after the menu has closed. The zero timer fires inside that loop, where the
    // menu is the active popup.
    QTimer::singleShot(0, button, [entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            // Qt menus write a literal ampersand as "&&", so an entry "A && B" is compared as "A &
            // B". The replacement works on a copy of the text and leaves the action alone.
            if (action->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == entry) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        ADD_FAILURE() << "no entry " << entry.toStdString();
        // Without closing the menu here its event loop would go on and the test would hang instead
        // of failing.
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

// Matches on the world id stored with the item, so callers need not know how many star headers
// stand above a row. Returns -1 when no row carries the id.
int rowOf(const QListWidget& list, const QUuid& id)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->data(Qt::UserRole).toString() == id.toString())
            return i;
    return -1;
}

// List → detail → "Edit" → a new atmosphere for the main world → "Save Changes": the editor closes
// back to the detail and the file holds the change.
TEST_F(SystemEditorJourney, EditsAWorldAndSavesItToDisk)
{
    SystemListView view(*m_universe, m_openWindow, m_random, systemEditorViewFactory(m_random));
    view.resize(1100, 900);
    view.show();
    view.showDetail(m_universe->data()[0]);
    auto* detail = qobject_cast<SystemDetailView*>(view.currentPage());
    ASSERT_NE(detail, nullptr);
    QTest::mouseClick(detail->editButton(), Qt::LeftButton);
    // The three pages are the list, the detail and the editor.
    ASSERT_EQ(view.depth(), 3);
    auto* editor = qobject_cast<SystemEditorView*>(view.currentPage());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view.title(), "Regina");

    // A copy, so that it still holds the old state after the save. The reference to the main world
    // below points into this copy and stays valid too.
    const HexData before = m_universe->data()[0];
    const WorldData& main = before.starSystem.stars[0].worlds[1];
    // The editor opens on the main world although it is second in the star's vector.
    EXPECT_EQ(editor->editor().selectedWorldID(), main.id);
    choose(parameterRow(editor->worldPanel(), "Atmosphere")->button(),
           "8: " + UWP::atmosphereDescription(8));
    EXPECT_EQ(editor->editor().selectedWorld()->uwp.atmosphere, 8);
    // Until "Save Changes" the edit lives in the editor alone. The equality also shows that the
    // hex survives writing and reading back unchanged.
    EXPECT_EQ(fileHexes()[0], before);

    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    EXPECT_EQ(view.depth(), 2);
    const std::vector<HexData> stored = fileHexes();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].id, before.id);
    EXPECT_EQ(stored[0].starSystem.stars[0].worlds[1].uwp.atmosphere, 8);
    // The neighbour of the edited world must come back exactly as it was.
    EXPECT_EQ(stored[0].starSystem.stars[0].worlds[0], before.starSystem.stars[0].worlds[0]);

    // Edit again. Escape in an open menu closes the menu; Escape in the name field, in a parameter
    // button or on the page keeps the editor and every unsaved edit.
    detail = qobject_cast<SystemDetailView*>(view.currentPage());
    ASSERT_NE(detail, nullptr);
    QTest::mouseClick(detail->editButton(), Qt::LeftButton);
    editor = qobject_cast<SystemEditorView*>(view.currentPage());
    ASSERT_NE(editor, nullptr);
    editor->nameField()->setFocus();
    editor->nameField()->selectAll();
    QTest::keyClicks(editor->nameField(), "Renamed");
    EXPECT_EQ(view.title(), "Renamed");
    QTest::mouseClick(editor->generateButton(), Qt::LeftButton);
    // Kept to show further down that none of the Escape presses undid the generated worlds.
    const StarSystem generated = editor->editor().system();
    QToolButton* atmosphere = parameterRow(editor->worldPanel(), "Atmosphere")->button();
    // Set inside the timer's lambda. If the menu never opened, the checks on the closed popup
    // would pass for nothing, so the flag is checked as well.
    bool menuShown = false;
    QTimer::singleShot(0, atmosphere, [&menuShown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menuShown = true;
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    atmosphere->setFocus();
    // Space opens the menu from the keyboard and, like the click in choose(), returns once the
    // menu is closed, so the flag captured by reference is still alive when the lambda runs.
    QTest::keyClick(atmosphere, Qt::Key_Space);
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The casts give the braced list one element type; with three different pointer types the loop
    // would not compile.
    for (QWidget* target : {static_cast<QWidget*>(atmosphere), static_cast<QWidget*>(editor->nameField()),
                            static_cast<QWidget*>(editor)}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        // Fatal checks, because the next round and the lines after the loop go on using the
        // editor's pointer, which must still be the current page.
        ASSERT_EQ(view.depth(), 3);
        ASSERT_EQ(view.currentPage(), editor);
    }
    EXPECT_EQ(editor->nameField()->text(), "Renamed");
    EXPECT_EQ(editor->editor().system(), generated);
    EXPECT_EQ(fileHexes(), stored);

    // The back button leaves on purpose: the name typed and the generated worlds are dropped.
    QTest::mouseClick(view.backButton(), Qt::LeftButton);
    EXPECT_EQ(view.depth(), 2);
    // The name and worlds dropped must reach neither the file nor the universe in memory, so both
    // are compared with the first save.
    EXPECT_EQ(fileHexes(), stored);
    EXPECT_EQ(m_universe->data(), stored);
}

// The binary system's list: one header per star, satellites indented under their planet, the
// gas giant with its note instead of the panel, nothing selected with the prompt.
TEST_F(SystemEditorJourney, BinarySystemWorldListAndPanels)
{
    const HexData hex = m_universe->data()[0];
    SystemEditorView view(*m_universe, m_random, hex);
    view.resize(1050, 820);
    view.show();
    QListWidget& list = *view.worldList();
    const Star& primary = hex.starSystem.stars[0];
    // Two star headers and four worlds make six items.
    ASSERT_EQ(list.count(), 6);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Primary \u2014 ") + primary.code());
    EXPECT_EQ(list.item(4)->text(), QStringLiteral("Companion \u2014 ") + hex.starSystem.stars[1].code());
    // Rows run by orbit: the main world in orbit 3, the giant in orbit 5, then its moon. The
    // vector holds them as giant, main world, moon.
    EXPECT_EQ(rowOf(list, primary.worlds[1].id), 1);
    EXPECT_EQ(rowOf(list, primary.worlds[0].id), 2);
    EXPECT_EQ(rowOf(list, primary.worlds[2].id), 3);
    EXPECT_EQ(list.item(1)->isSelected(), true);
    // An empty message stands for the world panel being shown in its place.
    EXPECT_EQ(view.panelMessage(), QString());

    if (const QByteArray dir = qgetenv("KELVARA_SCREENSHOT_DIR"); !dir.isEmpty())
        view.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/system_editor_binary.png"));

    list.setCurrentRow(2);
    // The giant becomes the editor's selected world even though a note replaces its panel.
    EXPECT_EQ(view.editor().selectedWorldID(), primary.worlds[0].id);
    EXPECT_EQ(view.panelMessage(),
              QStringLiteral("Gas giants have no surveyed world data \u2014 select one of its satellites to edit."));
    list.setCurrentRow(3);
    EXPECT_EQ(view.panelMessage(), QString());
    EXPECT_EQ(view.worldPanel()->world().id, primary.worlds[2].id);
    list.clearSelection();
    EXPECT_EQ(view.panelMessage(), QStringLiteral("Select a world to edit."));
}

// The heading over the world panel at any window width: a long name ends in "…" and the column
// key beside it stays whole; a short name shows as it is.
TEST_F(SystemEditorJourney, LongWorldNamesEndInAnEllipsisBesideTheWholeColumnKey)
{
    const QString longName = QStringLiteral("Ghostwater Reach Station of the Far Rims");
    // Pins the length, so that shortening the name by accident does not turn the ellipsis checks
    // into something else.
    ASSERT_EQ(longName.size(), 40);
    HexData hex = m_universe->data()[0];
    // The main world and the giant get the long name and the moon keeps "Yori" for the short case
    // at the end. The changed hex goes straight to the editor; the universe still holds the old
    // names.
    hex.starSystem.stars[0].worlds[1].name = longName;
    hex.starSystem.stars[0].worlds[0].name = longName;
    SystemEditorView view(*m_universe, m_random, hex);
    view.show();
    auto* heading = view.findChild<QLabel*>(QStringLiteral("worldHeading"));
    auto* key = view.findChild<QLabel*>(QStringLiteral("columnKey"));
    auto* giantHeading = view.findChild<QLabel*>(QStringLiteral("gasGiantHeading"));
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(giantHeading, nullptr);
    QListWidget& list = *view.worldList();
    // A widget's geometry is given in its parent's coordinates, so it is compared with a rectangle
    // of the parent's size starting at (0, 0).
    const auto inside = [](const QWidget& widget) {
        return QRect(QPoint(), widget.parentWidget()->size()).contains(widget.geometry());
    };
    // The whole text fits the label's width, and it is the start of the name.
    const auto showsWhole = [](const QLabel& label) {
        return label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width();
    };

    for (const int width : {620, 1050, 1600}) {
        SCOPED_TRACE(width);
        view.resize(width, 820);
        // Selected again in each round, because the round before ended on the gas giant.
        list.setCurrentRow(rowOf(list, hex.starSystem.stars[0].worlds[1].id));
        // Lets the pending layout run; otherwise the widths read below could be those from before
        // the resize.
        QCoreApplication::processEvents();
        EXPECT_TRUE(heading->text().endsWith(QChar(0x2026))) << heading->text().toStdString();
        // Without its last character, the ellipsis, the shown text must be the beginning of the
        // real name.
        EXPECT_TRUE(longName.startsWith(heading->text().chopped(1)));
        EXPECT_TRUE(showsWhole(*heading));
        EXPECT_EQ(heading->toolTip(), longName);
        EXPECT_EQ(key->text(), QStringLiteral("StpSizAtmHydPopGovLaw-TL B PBG Day\\Year [TC]"));
        EXPECT_TRUE(showsWhole(*key));
        EXPECT_TRUE(inside(*heading));
        EXPECT_TRUE(inside(*key));
        // The two rectangles are compared directly, which holds as long as both labels have the
        // same parent.
        EXPECT_LE(heading->geometry().right(), key->geometry().left());
        if (width == 1050)
            test::saveScreenshot(view, QStringLiteral("system-editor-long-world-name"));

        list.setCurrentRow(rowOf(list, hex.starSystem.stars[0].worlds[0].id));
        QCoreApplication::processEvents();
        // The giant's heading may have room for the whole name in a wide window, so either form is
        // accepted as long as it fits.
        EXPECT_TRUE(giantHeading->text().endsWith(QChar(0x2026)) || giantHeading->text() == longName);
        EXPECT_TRUE(showsWhole(*giantHeading));
        EXPECT_TRUE(inside(*giantHeading));
    }

    list.setCurrentRow(rowOf(list, hex.starSystem.stars[0].worlds[2].id));
    QCoreApplication::processEvents();
    EXPECT_EQ(heading->text(), QStringLiteral("Yori"));
    EXPECT_TRUE(showsWhole(*heading));
    // The same label showed the long name before, so this also checks that its old tooltip is
    // cleared.
    EXPECT_EQ(heading->toolTip(), QString());
}

// In a window too narrow for the world list's 240 beside the world panel (a laptop at 125 %), the
// list gives way and the panel keeps its width: nothing scrolls sideways, and a world's name in the
// narrowed list ends in "…" with the whole name as tooltip; where there is room, the list is 240.
TEST_F(SystemEditorJourney, TheWorldListGivesWayAndThePanelNeverScrollsSideways)
{
    const QString longName = QStringLiteral("Ghostwater Reach Station of the Far Rims");
    HexData hex = m_universe->data()[0];
    for (Star& star : hex.starSystem.stars)
        for (WorldData& world : star.worlds)
            world.name = longName;
    SystemEditorView view(*m_universe, m_random, hex);
    view.show();
    QListWidget& list = *view.worldList();
    list.setCurrentRow(rowOf(list, hex.starSystem.stars[0].worlds[1].id));
    for (const int width : {760, 1050}) {
        SCOPED_TRACE(width);
        view.resize(width, 820);
        QCoreApplication::processEvents();
        // Each place that scrolls sideways is reported as a failure of its own, and the remaining
        // checks still run.
        for (const std::string& fault : test::sidewaysScrolling(view))
            ADD_FAILURE() << fault;
        if (width == 1050)
            EXPECT_EQ(list.width(), 240);
        else
            EXPECT_LT(list.width(), 240);
        const QList<ElidingLabel*> names = list.findChildren<ElidingLabel*>(QStringLiteral("worldName"));
        // Keeps the loop below from passing because it found no labels.
        ASSERT_FALSE(names.isEmpty());
        for (const ElidingLabel* name : names) {
            // The name is too long for the full 240 as well, so it is cut at both window widths.
            EXPECT_TRUE(name->isElided());
            EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
            EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
            EXPECT_EQ(name->toolTip(), longName);
            // The label's position is relative to its row, so it is mapped to the viewport before
            // its right edge is compared with the visible area.
            const QRect shown(name->mapTo(list.viewport(), QPoint(0, 0)), name->size());
            EXPECT_LE(shown.right(), list.viewport()->rect().right());
        }
    }
}

// A key typed in a world's name renames its row in the world list, the selection kept; the list's
// rows are made again only when the rows themselves change, as after "Generate Worlds".
TEST_F(SystemEditorJourney, TypingAWorldsNameRenamesItsRowInTheList)
{
    const HexData hex = m_universe->data()[0];
    const WorldData& main = hex.starSystem.stars[0].worlds[1];
    SystemEditorView view(*m_universe, m_random, hex);
    view.resize(1050, 820);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QListWidget& list = *view.worldList();
    ASSERT_EQ(view.editor().selectedWorldID(), main.id);
    // Looks the label up anew at each call, so comparing the result with an earlier pointer tells
    // whether the row was kept or rebuilt. The id must be in the list, as the item found is used
    // without a check.
    const auto rowName = [&](const QUuid& id) {
        QListWidgetItem* item = list.item(rowOf(list, id));
        return list.itemWidget(item)->findChild<ElidingLabel*>(QStringLiteral("worldName"));
    };
    // A QPointer turns null when its label is deleted, which is how the test later sees that the
    // old rows are gone.
    const QPointer<ElidingLabel> mainRow = rowName(main.id);
    const QPointer<ElidingLabel> moonRow = rowName(hex.starSystem.stars[0].worlds[2].id);
    ASSERT_NE(mainRow, nullptr);

    QLineEdit* name = nullptr;
    // The field is recognised by its text. "Regina" is the system's name too, so the search is
    // kept to the world panel.
    for (QLineEdit* field : view.worldPanel()->findChildren<QLineEdit*>())
        if (field->text() == main.name)
            name = field;
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // Puts the cursor at the end with nothing selected, so the typed text is appended and does not
    // replace the name.
    name->end(false);
    QTest::keyClicks(name, " Prime");
    // The same label objects as before the typing: the row was renamed in place and its neighbour
    // left alone.
    EXPECT_EQ(rowName(main.id), mainRow.data());
    EXPECT_EQ(rowName(hex.starSystem.stars[0].worlds[2].id), moonRow.data());
    EXPECT_EQ(mainRow->fullText(), "Regina Prime");
    EXPECT_EQ(moonRow->fullText(), "Yori");
    EXPECT_TRUE(list.item(rowOf(list, main.id))->data(Qt::AccessibleTextRole).toString().endsWith(" Regina Prime"));
    EXPECT_TRUE(list.item(rowOf(list, main.id))->isSelected());
    EXPECT_EQ(view.editor().selectedWorld()->name, "Regina Prime");

    QTest::mouseClick(view.generateButton(), Qt::LeftButton);
    // Widgets handed to deleteLater() are deleted when control returns to the event loop, which a
    // test body does not do by itself. Sending the deferred deletes here makes the check on the
    // old row reliable.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mainRow.isNull());
    QStringList shown;
    QStringList expected;
    for (const SystemEditorWorldSection& section : systemEditorWorldList(view.editor().system()))
        for (const SystemEditorWorldRow& row : section.rows) {
            expected << oneLineText(row.name);
            // A world without a row gives an empty string, so the lists differ and the test fails
            // without touching a missing item.
            shown << (rowOf(list, row.worldID) >= 0 ? rowName(row.worldID)->fullText() : QString());
        }
    // Two empty lists would compare equal, so at least one generated world is required.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(shown, expected);
}

// Typing coordinates of another system asks first: "Cancel" keeps the edits and the file,
// "Overwrite" replaces the other system and closes; the fields keep column and row in bounds.
TEST_F(SystemEditorJourney, CollisionAlertCancelThenOverwrite)
{
    // The raw bytes are kept, so that even a rewrite of the file with equal content in another
    // form would be noticed. The file is closed again when the lambda returns.
    const QByteArray fileBefore = [&] {
        QFile file(m_universe->filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    SystemEditorView view(*m_universe, m_random, m_universe->data()[0]);
    bool dismissed = false;
    // The editor stands alone here, without a list view around it, so the signal is how the test
    // learns that it wants to close.
    QObject::connect(&view, &SystemEditorView::dismissed, [&] { dismissed = true; });
    view.show();

    view.rowField()->selectAll();
    QTest::keyClicks(view.rowField(), "45");
    // Typing "45" over the old row goes past the upper bound, and both the editor's value and the
    // field's text come back as 40.
    EXPECT_EQ(view.editor().row(), 40);
    EXPECT_EQ(view.rowField()->text(), "40");
    view.rowField()->selectAll();
    QTest::keyClicks(view.rowField(), "4");
    view.columnField()->selectAll();
    QTest::keyClicks(view.columnField(), "4");
    QTest::keyClick(view.columnField(), Qt::Key_Tab);
    view.nameField()->selectAll();
    QTest::keyClicks(view.nameField(), "Moved");
    EXPECT_EQ(view.windowTitle(), "Moved");

    QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    // This alert does not block: the click returns while it is open, so it can be examined without
    // a timer, unlike the menus above.
    QMessageBox* alert = view.collisionAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text(), "Coordinates in use");
    EXPECT_EQ(alert->informativeText(),
              QStringLiteral("00-0404 already holds \u201CBoughene\u201D. Overwrite it, or cancel and choose different coordinates."));
    // Escape counts as "Cancel". The editor must forget the alert as well, since the next save is
    // expected to open a new one.
    QTest::keyClick(alert, Qt::Key_Escape);
    EXPECT_EQ(view.collisionAlert(), nullptr);
    EXPECT_FALSE(dismissed);
    QFile file(m_universe->filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), fileBefore);
    // The edits outlive the cancelled save, including the coordinates that caused the question.
    EXPECT_EQ(view.editor().editedCoordinates(), (GalacticCoordinates{0, 0, 4, 4}));
    EXPECT_EQ(view.editor().system().name, "Moved");

    QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    ASSERT_NE(view.collisionAlert(), nullptr);
    QTest::mouseClick(view.collisionAlert()->findChild<QPushButton*>("overwriteButton"), Qt::LeftButton);
    EXPECT_TRUE(dismissed);
    const std::vector<HexData> stored = fileHexes();
    // Two systems become one: the moved system leaves its old place and takes that of "Boughene",
    // which is gone.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].starSystem.name, "Moved");
    EXPECT_EQ(stored[0].coordinates, (GalacticCoordinates{0, 0, 4, 4}));
}

} // namespace

// Names holding markup, in the world list, the chosen world's heading and the alert that names the
// system at the new coordinates: shown as typed, nothing bold and no image.
TEST_F(SystemEditorJourney, NamesWithMarkupShowAsTyped)
{
    std::vector<HexData> hexes = m_universe->data();
    for (HexData& hex : hexes) {
        // The names are changed in both systems, because the alert shows the name of the other
        // system and not of the one being edited.
        hex.starSystem.name = test::markupText(hex.starSystem.name);
        for (Star& star : hex.starSystem.stars)
            for (WorldData& w : star.worlds)
                w.name = test::markupText(w.name);
    }
    m_universe->setData(hexes);
    SystemEditorView view(*m_universe, m_random, m_universe->data()[0]);
    view.show();
    QListWidget& list = *view.worldList();
    const std::string none;
    // Joins the faults into one string, so a comparison with the empty string prints all of them
    // when it fails.
    const auto faults = [&] {
        std::string all;
        for (const std::string& fault : test::markupReadAsRichText(view))
            all += fault + '\n';
        return all;
    };
    EXPECT_EQ(faults(), none) << "the world list";
    const StarSystem& shown = m_universe->data()[0].starSystem;
    list.setCurrentRow(rowOf(list, shown.stars[0].worlds[1].id));
    EXPECT_EQ(faults(), none) << "a world chosen";
    // The gas giant has a heading label of its own, so it is checked apart from the ordinary
    // world.
    list.setCurrentRow(rowOf(list, shown.stars[0].worlds[0].id));
    EXPECT_EQ(faults(), none) << "a gas giant chosen";

    // Moves the system to column 4, row 4, where the other one stands, to make the save raise the
    // alert.
    view.rowField()->selectAll();
    QTest::keyClicks(view.rowField(), "4");
    view.columnField()->selectAll();
    QTest::keyClicks(view.columnField(), "4");
    QTest::keyClick(view.columnField(), Qt::Key_Tab);
    QTest::mouseClick(view.saveButton(), Qt::LeftButton);
    QMessageBox* alert = view.collisionAlert();
    ASSERT_NE(alert, nullptr);
    // The name is expected in the alert's text exactly as typed, with no escaping added.
    EXPECT_EQ(alert->informativeText(), QStringLiteral("00-0404 already holds \u201C") + test::markupText(QStringLiteral("Boughene")) +
                                            QStringLiteral("\u201D. Overwrite it, or cancel and choose different coordinates."));
    EXPECT_EQ(faults(), none) << "the alert";
    // Cancels, so the test ends without overwriting the other system.
    QTest::keyClick(alert, Qt::Key_Escape);
}
