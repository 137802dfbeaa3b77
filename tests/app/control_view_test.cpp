/*
 * Drives a ControlView with simulated clicks and key presses over a UniverseManager that keeps its
 * files in a temporary home, then compares the window, the menu and the files on disk. The fixture
 * listens for a change of the current universe and replaces the view, while the old one waits for
 * deferred deletion, so a test flushes those deletes before it checks that a window is gone. Stub
 * screens made by ScreenLog record which tool was built and with what arguments. The failure tests
 * block, lock or limit the universes folder and then read the banners and dialogs. The tests of
 * names compare text, and later whole pictures, of the universe button and menu.
 */
#include "app/app_information.h"
#include "app/main_window.h"
#include "app/quit_confirmation.h"
#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/warning_banner.h"
#include "app/sidebar_footer.h"
#include "app/sidebar_view.h"
#include "app/universe_alert_dialog.h"
#include "app/universe_menu.h"
#include "app/shown_name.h"
#include "app/universe_menu_button.h"
#include "model/store/universe_manager.h"
#include "program/application.h"
#include "starmap/widgets/star_map_screen.h"
#include "support/modal_answer.h"
#include "support/read_only_folder.h"
#include "support/screenshot.h"
#include "support/temp_home.h"
#include "support/unlisted_folder.h"
#include "widgets/empty_state.h"
#include "support/edit_record.h"
#include "support/file_bytes.h"
#include "support/font_sets.h"
#include "support/search_only_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <csignal>
#include <functional>

#include <sys/resource.h>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;

// Screens that say which tool they are and record the arguments they were made with.
struct ScreenLog {
    // One entry for each call of screen(), in the order of the calls. Tests remember its size and
    // compare it later, which shows whether an action rebuilt a screen or kept the one already
    // there.
    QStringList made;
    qreal hexRadius = 0;
    int gridPadding = 0;
    // The argument of the latest factionEditor call, kept as a copy. It is empty before the first
    // call and also after a new faction was asked for, so a test that relies on it has to know
    // which screen was opened last.
    std::optional<Faction> editingFaction;

    // The lambdas capture this, so the log has to outlive the returned factories and each view
    // that still holds them. The fixture sees to that by deleting its view in the destructor body,
    // before its members go.
    DetailScreens screens()
    {
        // Makes a factory that ignores its universe and only labels the stub. The inner lambda
        // keeps the bare pointer, which stays valid because the names passed in below are string
        // literals.
        auto plain = [this](const char* name) {
            return [this, name](ZozuvuzezUniverse&) -> QWidget* { return screen(name); };
        };
        DetailScreens result;
        result.systemGenerator = plain("generator");
        result.systemList = plain("systems");
        result.importTravellerMap = plain("import");
        result.starMap = [this](ZozuvuzezUniverse&, qreal radius, int padding) -> QWidget* {
            hexRadius = radius;
            gridPadding = padding;
            return screen("starmap");
        };
        result.rutters = plain("rutters");
        result.nebulae = plain("nebulae");
        result.regions = plain("regions");
        result.starmapLabels = plain("labels");
        result.factionLists = plain("factionLists");
        // One factory serves two sidebar entries: without a faction it reports "newFaction", with
        // one it reports "factionEditor". The faction is stored before the label is made, so the
        // log is complete once the screen exists.
        result.factionEditor = [this](ZozuvuzezUniverse&, const std::optional<Faction>& faction) -> QWidget* {
            editingFaction = faction;
            return screen(faction ? "factionEditor" : "newFaction");
        };
        return result;
    }

    // The label is made without a parent, so the caller of the factory has to take charge of it.
    // Its object name is the tool's name, and shownScreen() reads that name back.
    QWidget* screen(const char* name)
    {
        made << QString::fromLatin1(name);
        auto* label = new QLabel(QString::fromLatin1(name));
        label->setObjectName(QString::fromLatin1(name));
        return label;
    }
};

// The version and build number the footer shows.
const BuildInformation testBuild{QStringLiteral("1.2"), QStringLiteral("34")};

// The identifier is new on each call, so two factions with equal names are still different
// records. Fields not set here keep their default values.
Faction faction(const QString& name, FactionCategory category)
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.category = category;
    return value;
}

// The test body runs outside an event loop, where processEvents() leaves objects given to
// deleteLater() alive. Sending the DeferredDelete events explicitly destroys them at this point,
// so a QPointer to a replaced view or screen is null afterwards and references into it must no
// longer be used.
void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes a fresh view whenever another universe becomes current, as the main window does.
class ControlViewTest : public ::testing::Test {
protected:
    // The manager is built from the folder and settings of home, which therefore has to be
    // declared before it. The first view is made by hand because the signal is connected only
    // afterwards.
    ControlViewTest() : manager(home.folder(), home.settings())
    {
        showCurrent();
        QObject::connect(&manager, &UniverseManager::currentChanged, &manager, [this] {
            m_view->hide();
            // The signal can arrive while a menu action or an alert button of this very view is
            // still running, so deleting the view at once would pull the object from under its own
            // code. It is hidden now and destroyed at the next flush, while showCurrent() already
            // points m_view at the new one.
            m_view->deleteLater();
            showCurrent();
        });
    }
    ~ControlViewTest() override
    {
        // The view holds references to the manager and the log, and the QPointer member does not
        // own it, so it is deleted here while both still exist. The flush then removes replaced
        // views that a test left pending.
        delete m_view;
        processDeferredDeletes();
    }

    void showCurrent()
    {
        // The view is tied to the universe that is current at this moment. When another becomes
        // current, the fixture builds a new view instead of handing the old one a different
        // universe.
        m_view = new ControlView(manager, *manager.current(), testBuild, log.screens());
        m_view->resize(1000, 900);
        m_view->show();
    }

    ControlView& view() { return *m_view; }
    SidebarView& sidebar() { return *view().sidebar(); }
    UniverseMenu& menu() { return *view().footer()->menu(); }
    // Meaningful while a stub from ScreenLog is shown, since the stubs carry the tool's name as
    // object name. For the "Nothing Selected" state the test casts the widget instead.
    QString shownScreen() { return view().detail()->screen()->objectName(); }

    // A row of -1 means that the sidebar does not show the destination, and the assertion reports
    // that. A failed assertion leaves just this helper, so the calling test runs on with its old
    // selection.
    void clickRow(int row)
    {
        ASSERT_GE(row, 0);
        const QModelIndex index = sidebar().model()->index(row, 0);
        // Scrolling comes before visualRect(), because the click is sent to viewport coordinates
        // and a row scrolled out of sight would have its centre outside the viewport.
        sidebar().scrollTo(index);
        QTest::mouseClick(sidebar().viewport(), Qt::LeftButton, {}, sidebar().visualRect(index).center());
    }
    void choose(const ControlDestination& destination) { clickRow(sidebar().rowOf(destination)); }
    void toggleGroup(FactionCategory category) { clickRow(sidebar().rowOfGroup(category)); }

    // The trigger returns while the alert is still open, so the test itself can type and press the
    // buttons. The returned reference is to the view's current alert and must not be used once
    // that alert or its view has been deleted.
    UniverseAlertDialog& openAlert(QAction* command)
    {
        command->trigger();
        UniverseAlertDialog* dialog = view().alertDialog();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        return *dialog;
    }

    // The names of the menu's universes, the current one marked with a leading "✓".
    QStringList menuEntries()
    {
        // Asks the present view for its menu on each call, so it gives the new window's entries
        // after a switch. With Beta current beside My Universe, the result is "✓Beta", "My
        // Universe".
        QStringList entries;
        for (QAction* action : menu().universeActions())
            entries << (UniverseMenu::isChecked(action) ? QStringLiteral("✓") : QString()) + action->text();
        return entries;
    }

    // Declared first and so destroyed last: the manager still has its folder and settings while it
    // goes away.
    test::TempHome home;
    ScreenLog log;
    UniverseManager manager;
    QPointer<ControlView> m_view;
};

} // namespace

// Covers the state a fresh view begins with. The radius and padding are what the view handed to
// the star map factory, as recorded by the stub, so changing either number in the view shows up
// here.
TEST_F(ControlViewTest, StartsOnTheStarMapWithItsHexRadiusAndPadding)
{
    EXPECT_EQ(view().selection(), ControlDestination::of(Kind::starmap));
    EXPECT_EQ(shownScreen(), "starmap");
    EXPECT_EQ(log.hexRadius, 60);
    EXPECT_EQ(log.gridPadding, 2);
    EXPECT_EQ(sidebar().selectedDestination(), ControlDestination::of(Kind::starmap));
    EXPECT_TRUE(view().expandedCategories().empty());
    EXPECT_FALSE(view().universeAlert().has_value());
    EXPECT_EQ(view().draftName(), "");
    EXPECT_EQ(view().windowTitle(), "My Universe");
}

TEST_F(ControlViewTest, EachToolShowsItsScreenAndComingBackStartsItAfresh)
{
    // Each entry pairs a destination with the name its stub reports. Systems is chosen before the
    // loop and again as the second entry, with the generator between, so the loop also covers
    // coming back to a tool that was shown earlier.
    const std::vector<std::pair<Kind, const char*>> tools{
        {Kind::generator, "generator"},   {Kind::systems, "systems"},       {Kind::starmap, "starmap"},
        {Kind::rutters, "rutters"},       {Kind::nebulae, "nebulae"},       {Kind::regions, "regions"},
        {Kind::labels, "labels"},         {Kind::importTravellerMap, "import"},
        {Kind::factionLists, "factionLists"}, {Kind::newFaction, "newFaction"},
    };
    choose(ControlDestination::of(Kind::systems));
    for (const auto& [kind, name] : tools) {
        SCOPED_TRACE(name);
        // Taken before the click, so it follows the outgoing screen. It turns null only if the
        // column really destroyed that screen, which needs the flush below because the deletion is
        // allowed to be deferred.
        QPointer<QWidget> before = view().detail()->screen();
        choose(ControlDestination::of(kind));
        EXPECT_EQ(view().selection(), ControlDestination::of(kind));
        EXPECT_EQ(shownScreen(), name);
        EXPECT_EQ(log.made.last(), name);
        processDeferredDeletes();
        EXPECT_TRUE(before.isNull());
    }
    // The last entry of the table is the new faction, whose factory call carries no faction, so
    // the log has to be empty here.
    EXPECT_FALSE(log.editingFaction.has_value());

    // Choosing the shown entry again keeps its screen.
    const qsizetype made = log.made.size();
    choose(ControlDestination::of(Kind::newFaction));
    EXPECT_EQ(log.made.size(), made);
}

TEST_F(ControlViewTest, GeneratorKeepsItsHeightAtTheTopOfTheColumn)
{
    choose(ControlDestination::of(Kind::generator));
    // Lets pending layout work finish, since the sizes and positions read below are not final
    // before that.
    QCoreApplication::processEvents();
    QWidget* screen = view().detail()->screen();
    // The generator is not a direct child of the column: something between them holds it at the
    // top. Without that, a screen filling the column would fail the check on half the height.
    ASSERT_NE(screen->parentWidget(), view().detail());
    EXPECT_LT(screen->height(), view().detail()->height() / 2);
    EXPECT_LT(screen->mapTo(view().detail(), QPoint(0, 0)).y(), 40);
}

TEST_F(ControlViewTest, ClearingTheSelectionShowsNothingSelected)
{
    const int row = sidebar().rowOf(ControlDestination::of(Kind::starmap));
    const QModelIndex index = sidebar().model()->index(row, 0);
    // A click with Control on the selected row takes the selection away, which clickRow() cannot
    // do as it sends no modifiers. The star map row is selected at the start, so a single click is
    // enough.
    QTest::mouseClick(sidebar().viewport(), Qt::LeftButton, Qt::ControlModifier, sidebar().visualRect(index).center());
    EXPECT_FALSE(view().selection().has_value());
    // The column now shows a real EmptyState and not a stub, so the widget is identified by its
    // type.
    auto* empty = qobject_cast<EmptyState*>(view().detail()->screen());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), "Nothing Selected");
    EXPECT_EQ(empty->description(), "Choose an item from the sidebar.");
    EXPECT_EQ(empty->symbol(), "sidebar.left");

    choose(ControlDestination::of(Kind::regions));
    EXPECT_EQ(shownScreen(), "regions");
}

TEST_F(ControlViewTest, GroupsOpenAndCloseWithoutTouchingTheSelection)
{
    // The race group gets one member, so that opening and closing it can be seen as a row that
    // appears and goes: rowOf() gives 0 or more while the group is open and -1 once it is closed.
    manager.current()->setFactions({faction("Aslan", FactionCategory::race)});
    choose(ControlDestination::of(Kind::nebulae));
    const Faction aslan = manager.current()->factions()[0];

    toggleGroup(FactionCategory::race);
    EXPECT_EQ(view().expandedCategories(), std::set<FactionCategory>{FactionCategory::race});
    EXPECT_GE(sidebar().rowOf(ControlDestination::faction(aslan)), 0);
    EXPECT_EQ(view().selection(), ControlDestination::of(Kind::nebulae));
    EXPECT_EQ(sidebar().selectedDestination(), ControlDestination::of(Kind::nebulae));
    EXPECT_EQ(shownScreen(), "nebulae");

    // Opens a second group before the race group is closed, which shows that groups open
    // independently: the set goes from race, to both, to megacorporation alone.
    toggleGroup(FactionCategory::megacorporation);
    toggleGroup(FactionCategory::race);
    EXPECT_EQ(view().expandedCategories(), std::set<FactionCategory>{FactionCategory::megacorporation});
    EXPECT_EQ(sidebar().rowOf(ControlDestination::faction(aslan)), -1);
    EXPECT_EQ(view().selection(), ControlDestination::of(Kind::nebulae));

    // From the keyboard: Space on the focused header, twice.
    sidebar().setCurrentIndex(sidebar().model()->index(sidebar().rowOfGroup(FactionCategory::race), 0));
    // The key acts on the current index, which was just put on the race header. The first press
    // adds race to the open groups and the second removes it, and the selected destination stays
    // at nebulae throughout.
    QTest::keyClick(sidebar().viewport(), Qt::Key_Space);
    EXPECT_EQ(view().expandedCategories(),
              (std::set<FactionCategory>{FactionCategory::megacorporation, FactionCategory::race}));
    QTest::keyClick(sidebar().viewport(), Qt::Key_Space);
    EXPECT_EQ(view().expandedCategories(), std::set<FactionCategory>{FactionCategory::megacorporation});
    EXPECT_EQ(view().selection(), ControlDestination::of(Kind::nebulae));
}

TEST_F(ControlViewTest, FactionsAppearInTheirGroupInNameOrderAndMoveWithTheirCategory)
{
    ZozuvuzezUniverse& universe = *manager.current();
    universe.setFactions({faction("Zhodani", FactionCategory::political)});
    // Both groups are opened in advance because rows exist only in open groups. The race group has
    // no members yet and is opened so that the record moved into it later has a row to be found.
    toggleGroup(FactionCategory::political);
    toggleGroup(FactionCategory::race);

    universe.append(faction("Imperium", FactionCategory::political));
    // Storage order differs from display order here: the list holds Zhodani at 0 and Imperium at
    // 1, while the sidebar sorts by name. With the political header at row n, Imperium is at n + 1
    // and Zhodani at n + 2.
    const auto& factions = universe.factions();
    const int zhodani = sidebar().rowOf(ControlDestination::faction(factions[0]));
    const int imperium = sidebar().rowOf(ControlDestination::faction(factions[1]));
    EXPECT_EQ(imperium, sidebar().rowOfGroup(FactionCategory::political) + 1);
    EXPECT_EQ(zhodani, imperium + 1);
    EXPECT_LT(zhodani, sidebar().rowOfGroup(FactionCategory::religious));

    // Changing only the category has to move the row to the race group without any click. The
    // record keeps its place 0 in the list, so the lookup below still finds the same faction.
    test::editRecord(universe, universe.factions(), 0, [](Faction& record) {
        record.category = FactionCategory::race;
    });
    const int moved = sidebar().rowOf(ControlDestination::faction(universe.factions()[0]));
    EXPECT_EQ(moved, sidebar().rowOfGroup(FactionCategory::race) + 1);
    EXPECT_TRUE(sidebar().sidebarRow(sidebar().rowOfGroup(FactionCategory::race))->bold);
}

TEST_F(ControlViewTest, FactionRowOpensAnEditorForThatFactionValue)
{
    ZozuvuzezUniverse& universe = *manager.current();
    universe.setFactions({faction("Zhodani", FactionCategory::political), faction("Aslan", FactionCategory::race)});
    toggleGroup(FactionCategory::political);
    toggleGroup(FactionCategory::race);

    // A copy of the value before the edit below, so it still shows what the editor was opened with
    // once the stored record has changed.
    const Faction zhodani = universe.factions()[0];
    choose(ControlDestination::faction(zhodani));
    EXPECT_EQ(shownScreen(), "factionEditor");
    EXPECT_EQ(log.editingFaction, zhodani);

    // An edit of the faction redraws the sidebar but keeps the open editor, and the faction's row
    // stays highlighted: rows are matched by identifier.
    const qsizetype made = log.made.size();
    test::editRecord(universe, universe.factions(), 0, [](Faction& record) { record.shortName = QStringLiteral("Z"); });
    EXPECT_EQ(log.made.size(), made);
    EXPECT_EQ(view().selection(), ControlDestination::faction(zhodani));
    EXPECT_EQ(sidebar().selectedDestination(), ControlDestination::faction(universe.factions()[0]));
    // Choosing the highlighted row again keeps the editor.
    choose(ControlDestination::faction(universe.factions()[0]));
    EXPECT_EQ(log.made.size(), made);

    // Moves to the other faction, which builds one more editor. It also makes the return below a
    // real change of selection, since choosing the highlighted row builds nothing.
    choose(ControlDestination::faction(universe.factions()[1]));
    EXPECT_EQ(log.editingFaction, universe.factions()[1]);

    // Coming back to the edited faction opens an editor for its value as it is now.
    choose(ControlDestination::faction(universe.factions()[0]));
    // Two editors since the count was taken: one for the second faction and one for the return.
    // The edit and the repeated click added none.
    EXPECT_EQ(log.made.size(), made + 2);
    EXPECT_EQ(log.editingFaction, universe.factions()[0]);
    EXPECT_EQ(log.editingFaction->shortName, "Z");
}

TEST_F(ControlViewTest, RutterEntryFollowsTheNotationOfTheFirstMainWorld)
{
    // Looks the row up anew at each call and reads the display text from the model, so it follows
    // changes of the sidebar without holding an index that a rebuild would make invalid.
    const auto rutterTitle = [this] {
        const int row = sidebar().rowOf(ControlDestination::of(Kind::rutters));
        return sidebar().model()->index(row, 0).data().toString();
    };
    EXPECT_EQ(rutterTitle(), "Rutters");

    // Builds the smallest data with a main world: one hex, one star and one world flagged as main.
    // Its technology level ttl12 turns the entry from "Rutters", also the text for a universe
    // without systems, into "Routes".
    WorldData mainWorld;
    mainWorld.id = QUuid::createUuid();
    mainWorld.mainWorld = true;
    mainWorld.uwp.techLevel = TechnologyLevel::ttl12;
    Star star;
    star.id = QUuid::createUuid();
    star.worlds = {mainWorld};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.stars = {star};
    manager.current()->setData({hex});
    EXPECT_EQ(rutterTitle(), "Routes");

    choose(ControlDestination::of(Kind::rutters));
    EXPECT_EQ(shownScreen(), "rutters");

    // Only the technology level changes, from ttl12 to tl4, and the title goes back. The entry
    // stays selected, as its destination is a kind and does not depend on the text shown.
    test::editRecord(*manager.current(), manager.current()->data(), 0, [](HexData& record) {
        record.starSystem.stars[0].worlds[0].uwp.techLevel = TechnologyLevel::tl4;
    });
    EXPECT_EQ(rutterTitle(), "Rutters");
    EXPECT_EQ(sidebar().selectedDestination(), ControlDestination::of(Kind::rutters));
}

TEST_F(ControlViewTest, FooterShowsMakerVersionAndTheUniverseName)
{
    EXPECT_EQ(view().footer()->makerText(), "By Tolvane");
    EXPECT_EQ(view().footer()->versionText(), "Version 1.2.34");
    EXPECT_EQ(view().footer()->menuButton()->name(), "My Universe");

    // A second footer with other build values shows that the text is put together from the
    // argument: version "2.0" and build "7" give "2.0.7", just as "1.2" and "34" give "1.2.34"
    // above.
    SidebarFooter other(manager, *manager.current(), BuildInformation{QStringLiteral("2.0"), QStringLiteral("7")});
    EXPECT_EQ(other.versionText(), "Version 2.0.7");
}

TEST_F(ControlViewTest, MenuChecksTheCurrentUniverseByIdentifierEvenWithSharedNames)
{
    manager.create(QStringLiteral("Alpha"));
    // A created universe becomes current at once, so its identifier is read straight after each
    // create. The names are equal, which leaves the identifiers as the means of telling the two
    // apart.
    const QUuid first = manager.current()->id();
    manager.create(QStringLiteral("Alpha"));
    const QUuid second = manager.current()->id();
    processDeferredDeletes();

    // Collects the identifiers of all checked entries instead of stopping at the first, so an
    // entry wrongly checked because of its equal name would make the list too long. It asks for
    // the menu at each call, as switching replaces the view that owns it.
    const auto checkedIds = [&] {
        QList<QUuid> ids;
        for (QAction* action : menu().universeActions())
            if (UniverseMenu::isChecked(action))
                ids << UniverseMenu::universeId(action);
        return ids;
    };
    EXPECT_EQ(menuEntries().size(), 3);
    EXPECT_EQ(checkedIds(), QList<QUuid>{second});
    // The icon stands for the check mark: it is missing exactly on the entries that are not
    // checked.
    for (QAction* action : menu().universeActions())
        EXPECT_EQ(action->icon().isNull(), !UniverseMenu::isChecked(action));

    // Choosing the other Alpha opens it.
    for (QAction* action : menu().universeActions())
        if (UniverseMenu::universeId(action) == first) {
            // The trigger switches the universe and with it the view and its menu, so the walk
            // stops here and does not go on through actions of the old menu.
            action->trigger();
            break;
        }
    processDeferredDeletes();
    EXPECT_EQ(manager.current()->id(), first);
    EXPECT_EQ(checkedIds(), QList<QUuid>{first});
}

TEST_F(ControlViewTest, OpeningAnotherUniverseStartsTheWindowAfreshOnTheStarMap)
{
    manager.current()->setFactions({faction("Aslan", FactionCategory::race)});
    manager.create(QStringLiteral("Beta"));
    processDeferredDeletes();
    QPointer<ControlView> before = &view();
    toggleGroup(FactionCategory::race);
    choose(ControlDestination::of(Kind::labels));

    // Entries are in name order, so with Beta and My Universe the second one is My Universe. The
    // text is asserted first, because another order would open the wrong universe and make the
    // later checks misleading.
    QAction* myUniverse = menu().universeActions().at(1);
    ASSERT_EQ(myUniverse->text(), "My Universe");
    myUniverse->trigger();
    processDeferredDeletes();
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(view().selection(), ControlDestination::of(Kind::starmap));
    EXPECT_EQ(shownScreen(), "starmap");
    EXPECT_TRUE(view().expandedCategories().empty());
    EXPECT_EQ(view().windowTitle(), "My Universe");
    EXPECT_EQ(menuEntries(), QStringList({"Beta", "✓My Universe"}));

    // The entry of the current universe changes nothing.
    QPointer<ControlView> current = &view();
    choose(ControlDestination::of(Kind::systems));
    // The window was moved to systems just before. A rebuilt view would start on the star map
    // again, so the kept selection and the surviving pointer both show that nothing was replaced.
    menu().universeActions().at(1)->trigger();
    processDeferredDeletes();
    EXPECT_FALSE(current.isNull());
    EXPECT_EQ(view().selection(), ControlDestination::of(Kind::systems));
}

TEST_F(ControlViewTest, NewUniverseAlertCreatesWithTheTypedName)
{
    // The reference is into the current view's alert. Confirming replaces that view, so nothing
    // after the flush may use it, and the later checks go through view() again.
    UniverseAlertDialog& alert = openAlert(menu().newUniverseAction());
    EXPECT_EQ(view().universeAlert(), ControlView::UniverseAlert::newUniverse);
    EXPECT_EQ(alert.title(), "New Universe");
    EXPECT_EQ(alert.message(), "Create a new, empty universe.");
    ASSERT_NE(alert.nameField(), nullptr);
    EXPECT_EQ(alert.nameField()->placeholderText(), "Name");
    EXPECT_EQ(alert.nameField()->text(), "");
    EXPECT_EQ(alert.cancelButton()->text(), "Cancel");
    EXPECT_EQ(alert.confirmButton()->text(), "Create");
    EXPECT_EQ(alert.confirmRole(), QDialogButtonBox::AcceptRole);

    // The blanks at both ends are typed on purpose: the draft keeps them as typed, and the created
    // universe is named "Spinward Marches" without them.
    QTest::keyClicks(alert.nameField(), QStringLiteral("  Spinward Marches "));
    EXPECT_EQ(view().draftName(), "  Spinward Marches ");
    QPointer<ControlView> before = &view();
    alert.confirmButton()->click();
    processDeferredDeletes();
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(manager.current()->name(), "Spinward Marches");
    EXPECT_EQ(menuEntries(), QStringList({"My Universe", "✓Spinward Marches"}));
    // These read the new window, which has to start without an alert or a draft even though the
    // old one was closed by its own alert.
    EXPECT_FALSE(view().universeAlert().has_value());
    EXPECT_EQ(view().draftName(), "");
    EXPECT_EQ(view().alertDialog(), nullptr);
}

TEST_F(ControlViewTest, NewUniverseFieldStartsEmptyAndCancelChangesNothing)
{
    // Text is typed before cancelling so that a draft left behind would be seen: the next New
    // alert has to be empty again, and the Rename alert has to start from the universe's name.
    UniverseAlertDialog& first = openAlert(menu().newUniverseAction());
    QTest::keyClicks(first.nameField(), QStringLiteral("Draft"));
    first.cancelButton()->click();
    EXPECT_FALSE(view().universeAlert().has_value());
    EXPECT_EQ(manager.headers().size(), 1);
    EXPECT_EQ(manager.current()->name(), "My Universe");

    // Escape cancels from the keyboard as well.
    UniverseAlertDialog& second = openAlert(menu().newUniverseAction());
    EXPECT_EQ(second.nameField()->text(), "");
    // The key goes to the dialog itself, not to the name field. The single header that remains
    // shows that no universe was made.
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_FALSE(view().universeAlert().has_value());
    EXPECT_EQ(manager.headers().size(), 1);

    // After a cancelled New alert, Rename still presets the current name.
    UniverseAlertDialog& rename = openAlert(menu().renameAction());
    EXPECT_EQ(rename.nameField()->text(), "My Universe");
}

TEST_F(ControlViewTest, CreateWithAnEmptyFieldMakesAnUntitledUniverseCurrent)
{
    UniverseAlertDialog& alert = openAlert(menu().newUniverseAction());
    // Confirms without typing anything. An empty name does not block the button: the universe is
    // created and becomes current under the fallback name.
    alert.confirmButton()->click();
    processDeferredDeletes();
    EXPECT_EQ(manager.current()->name(), "Untitled Universe");
    EXPECT_EQ(menuEntries(), QStringList({"My Universe", "✓Untitled Universe"}));
}

TEST_F(ControlViewTest, RenameKeepsTheWindowState)
{
    manager.current()->setFactions({faction("Aslan", FactionCategory::race)});
    toggleGroup(FactionCategory::race);
    choose(ControlDestination::of(Kind::regions));
    // Follows the view through the rename. Unlike creating or opening a universe, a rename must
    // not replace the window, so this pointer has to survive the flush below.
    QPointer<ControlView> before = &view();

    UniverseAlertDialog& alert = openAlert(menu().renameAction());
    EXPECT_EQ(view().universeAlert(), ControlView::UniverseAlert::rename);
    EXPECT_EQ(alert.title(), "Rename Universe");
    EXPECT_FALSE(alert.hasMessage());
    EXPECT_EQ(alert.nameField()->text(), "My Universe");
    EXPECT_EQ(alert.confirmButton()->text(), "Rename");

    // The field starts with the old name, so it is selected first and typing replaces it.
    // Otherwise the new text would be joined to "My Universe".
    alert.nameField()->selectAll();
    QTest::keyClicks(alert.nameField(), QStringLiteral("Foreven"));
    alert.confirmButton()->click();
    processDeferredDeletes();

    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(manager.current()->name(), "Foreven");
    EXPECT_EQ(view().selection(), ControlDestination::of(Kind::regions));
    EXPECT_EQ(view().expandedCategories(), std::set<FactionCategory>{FactionCategory::race});
    // The draft stays as typed because the view lives on, while after a create it is empty because
    // the view is a new one. That is why the next Rename has to set the field itself.
    EXPECT_EQ(view().draftName(), "Foreven");
    EXPECT_EQ(view().footer()->menuButton()->name(), "Foreven");
    EXPECT_EQ(view().windowTitle(), "Foreven");
    EXPECT_EQ(menuEntries(), QStringList({"✓Foreven"}));

    // The next Rename presets the name again, not what was typed last.
    manager.current()->setName(QStringLiteral("Renamed Elsewhere"));
    EXPECT_EQ(openAlert(menu().renameAction()).nameField()->text(), "Renamed Elsewhere");
}

TEST_F(ControlViewTest, DeleteAlertNamesTheUniverseAndDeletesTheCurrentOne)
{
    manager.create(QStringLiteral("Alpha"));
    processDeferredDeletes();
    const QUuid alpha = manager.current()->id();

    // The first round cancels and checks that the identifier, the list and the file are all
    // unchanged. Only then does the second round confirm, so a deletion made too early cannot pass
    // unnoticed.
    UniverseAlertDialog& cancelled = openAlert(menu().deleteAction());
    EXPECT_EQ(view().universeAlert(), ControlView::UniverseAlert::deleteUniverse);
    EXPECT_EQ(cancelled.title(), "Delete Universe");
    EXPECT_EQ(cancelled.message(), QStringLiteral("Delete \u201CAlpha\u201D? This can\u2019t be undone."));
    EXPECT_EQ(cancelled.nameField(), nullptr);
    EXPECT_EQ(cancelled.confirmButton()->text(), "Delete");
    EXPECT_EQ(cancelled.confirmRole(), QDialogButtonBox::DestructiveRole);
    cancelled.cancelButton()->click();
    EXPECT_EQ(manager.current()->id(), alpha);
    EXPECT_EQ(manager.headers().size(), 2);
    EXPECT_TRUE(QFile::exists(manager.folder().filePath(alpha)));

    UniverseAlertDialog& alert = openAlert(menu().deleteAction());
    alert.confirmButton()->click();
    processDeferredDeletes();
    // The file's path follows from the identifier, so it can still be asked for after the universe
    // is gone. The remaining universe takes over in a new window, which starts on the star map.
    EXPECT_FALSE(QFile::exists(manager.folder().filePath(alpha)));
    EXPECT_EQ(manager.current()->name(), "My Universe");
    EXPECT_EQ(menuEntries(), QStringList({"✓My Universe"}));
    EXPECT_EQ(view().selection(), ControlDestination::of(Kind::starmap));
}

TEST_F(ControlViewTest, DeletingTheOnlyUniverseLeavesAFreshOneChecked)
{
    // The replacement has the same name as the deleted universe, so only the identifier can show
    // that it is a different one.
    const QUuid only = manager.current()->id();
    openAlert(menu().deleteAction()).confirmButton()->click();
    processDeferredDeletes();
    EXPECT_NE(manager.current()->id(), only);
    EXPECT_EQ(menuEntries(), QStringList({"✓My Universe"}));
}

TEST_F(ControlViewTest, SaveFailureStaysVisibleUntilTheNextSuccessfulSave)
{
    ZozuvuzezUniverse& universe = *manager.current();
    // The reference can be kept for the whole test, as saving and choosing screens never replace
    // the view here.
    WarningBanner& banner = *view().saveWarning();
    EXPECT_FALSE(banner.isVisible());

    // A plain file where the universes folder should be makes every save fail.
    const QString folder = manager.folder().universesPath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(universe.save());
    EXPECT_TRUE(banner.isVisible());
    EXPECT_TRUE(banner.text().contains(QDir::toNativeSeparators(universe.filePath()))) << banner.text().toStdString();
    EXPECT_TRUE(banner.text().contains(QStringLiteral("My Universe")));

    // Other work in the window goes on while the warning shows.
    choose(ControlDestination::of(Kind::systems));
    EXPECT_EQ(shownScreen(), "systems");
    // A second failure in a row must leave the banner up. It goes away only after a save that
    // works.
    EXPECT_FALSE(universe.save());
    EXPECT_TRUE(banner.isVisible());

    // Removes the blocking file but does not put the folder back, so the save that follows has to
    // create the folder itself before it can succeed.
    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_TRUE(universe.save());
    EXPECT_FALSE(banner.isVisible());
}

// Another program writes the universe's file while the window has it open: the rename that follows
// leaves that file as it is, and the window says where the edits went and works on them there.
// Nothing is lost by quitting then, so quitting asks nothing.
TEST_F(ControlViewTest, AFileChangedElsewhereIsLeftAndTheWindowSaysWhereTheEditsAre)
{
    const QString path = manager.current()->filePath();
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwrites the file with a small valid header: the same identifier, but the name "Theirs".
    // The file is therefore still a universe that the menu can list, just not the one this window
    // last wrote.
    other.write(R"({"id": ")" + manager.current()->id().toString(QUuid::WithoutBraces).toUtf8()
                + R"(", "name": "Theirs"})");
    other.close();
    // The exact bytes on disk, read back before the rename, so that the comparison below notices a
    // rewrite even if the content would mean the same.
    const QByteArray theirs = test::fileBytes(path);

    UniverseAlertDialog& rename = openAlert(menu().renameAction());
    rename.nameField()->clear();
    QTest::keyClicks(rename.nameField(), QStringLiteral("Mine"));
    testing::internal::CaptureStdout();
    rename.confirmButton()->click();
    testing::internal::GetCapturedStdout();
    processDeferredDeletes();

    EXPECT_EQ(test::fileBytes(path), theirs);
    const auto failure = manager.current()->lastSaveFailure();
    ASSERT_TRUE(failure);
    // A kept path means the edits were written to a file of their own. The banner's text and the
    // new menu entry below both depend on it.
    ASSERT_FALSE(failure->keptPath.isEmpty());
    WarningBanner& banner = *view().saveWarning();
    EXPECT_TRUE(banner.isVisible());
    EXPECT_EQ(banner.text(), ControlView::keptEditsText(path, failure->reason));
    EXPECT_TRUE(banner.text().contains(QFileInfo(failure->keptPath).fileName())) << banner.text().toStdString();
    EXPECT_TRUE(banner.text().contains(QStringLiteral("“Mine (unsaved edits)”"))) << banner.text().toStdString();
    // Two files are listed now: the current one with the edits and the untouched one under the
    // other program's name.
    EXPECT_EQ(menuEntries(), QStringList({"✓Mine (unsaved edits)", "Theirs"}));
    test::saveScreenshot(view(), QStringLiteral("kept-edits"));

    // Stands ready to dismiss a question with Escape, so a dialog that appears by mistake is
    // counted instead of blocking the test. A count of 0 shows that none came.
    test::ModalAnswer answer(test::pressKey(Qt::Key_Escape));
    EXPECT_TRUE(mayLeaveUniverse(&view(), *manager.current(), Leaving::quit));
    EXPECT_EQ(answer.shown(), 0);
}

TEST_F(ControlViewTest, UniverseCreatedWithAFailedSaveShowsTheWarningAtOnce)
{
    const QString folder = manager.folder().universesPath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The failure comes before the window of the new universe exists.
    openAlert(menu().newUniverseAction());
    QTest::keyClicks(view().alertDialog()->nameField(), QStringLiteral("Unwritten"));
    view().alertDialog()->confirmButton()->click();
    processDeferredDeletes();
    ASSERT_EQ(manager.current()->name(), "Unwritten");
    // Taken after the flush, from the new universe's view. That view was built after the save had
    // failed, so it has to look up the recorded failure and cannot wait for a signal to tell it.
    WarningBanner& banner = *view().saveWarning();
    EXPECT_TRUE(banner.isVisible());
    EXPECT_TRUE(banner.text().contains(QDir::toNativeSeparators(manager.current()->filePath())))
        << banner.text().toStdString();
    EXPECT_TRUE(banner.text().contains(QStringLiteral("Unwritten")));

    ASSERT_TRUE(QFile::remove(folder));
    EXPECT_TRUE(manager.current()->save());
    EXPECT_FALSE(banner.isVisible());
}

// Goes without the fixture: Application builds the real main window with its real screens, so the
// screen is recognised by its class and not by a stub's name.
TEST(MainWindowContent, IsAControlViewOfTheCurrentUniverseTitledWithItsName)
{
    test::TempHome home;
    Application application(home.folder(), home.settings(), testBuild,
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    MainWindow* window = application.mainWindow();
    ASSERT_NE(window, nullptr);
    QPointer<ControlView> view = qobject_cast<ControlView*>(window->content());
    ASSERT_FALSE(view.isNull());
    // Compares addresses: the view has to work on the store's own universe object and not on an
    // equal one.
    EXPECT_EQ(&view->universe(), application.store().current());
    // The window opens on the star map, which has no system of the new universe to show yet.
    auto* starMap = qobject_cast<StarMapScreen*>(view->detail()->screen());
    ASSERT_NE(starMap, nullptr);
    ASSERT_TRUE(starMap->emptyState());
    EXPECT_EQ(starMap->emptyState()->title(), "No Systems Saved");
    EXPECT_EQ(window->windowTitle(), "My Universe");

    application.store().renameCurrent(QStringLiteral("Reft"));
    // The content widget is the same object after a rename, and only the title follows. Creating a
    // universe below replaces it, which the null pointer after the flush shows.
    EXPECT_EQ(window->content(), view.data());
    EXPECT_EQ(window->windowTitle(), "Reft");

    application.store().create(QStringLiteral("Trojan Reach"));
    processDeferredDeletes();
    EXPECT_TRUE(view.isNull());
    auto* fresh = qobject_cast<ControlView*>(window->content());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->footer()->menuButton()->name(), "Trojan Reach");
    EXPECT_EQ(window->windowTitle(), "Trojan Reach");
}

TEST_F(ControlViewTest, UniverseThatCannotBeOpenedIsReportedInTheWindow)
{
    const QUuid broken = QUuid::createUuid();
    QFile file(manager.folder().filePath(broken));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The identifier and name can be read, so the file gets a menu entry, but "data" holds a
    // number, 5, and opening the whole universe fails on it. A file without a readable header
    // would not reach the menu.
    file.write(QStringLiteral(R"({"id": "%1", "name": "Broken", "data": 5})")
                   .arg(broken.toString(QUuid::WithoutBraces).toUpper())
                   .toUtf8());
    file.close();
    // The name stays the same: the call is made because a rename has the manager list the folder
    // again, which is how the file just written gets into the menu.
    manager.renameCurrent(QStringLiteral("My Universe"));
    ASSERT_EQ(menuEntries(), QStringList({"Broken", "✓My Universe"}));

    QPointer<ControlView> before = &view();
    choose(ControlDestination::of(Kind::labels));
    EXPECT_FALSE(view().loadWarning()->isVisible());
    menu().universeActions().at(0)->trigger();
    processDeferredDeletes();
    // A failed open must not replace the window. The labels screen chosen before the click is
    // checked further down for the same reason.
    ASSERT_FALSE(before.isNull());
    EXPECT_TRUE(view().loadWarning()->isVisible());
    // The warning names the file and says why it could not be opened.
    ASSERT_EQ(manager.loadFailures().size(), 1);
    const QString reason = manager.loadFailures().front().reason;
    EXPECT_FALSE(reason.isEmpty());
    // The text has three parts: the fixed sentence, the native path on a new line, and the reason
    // that the manager recorded for this one failure.
    EXPECT_EQ(view().loadWarning()->text(), UniverseManager::loadErrorText + "\n"
                                                + QDir::toNativeSeparators(manager.folder().filePath(broken))
                                                + ": " + reason);
    EXPECT_EQ(view().selection(), ControlDestination::of(Kind::labels));
    EXPECT_EQ(menuEntries(), QStringList({"Broken", "✓My Universe"}));

    ASSERT_NE(view().loadWarning()->closeButton(), nullptr);
    view().loadWarning()->closeButton()->click();
    EXPECT_FALSE(view().loadWarning()->isVisible());
    // The save warning has no close button, in contrast to the load warning: it goes away with a
    // successful save and not by a click.
    EXPECT_EQ(view().saveWarning()->closeButton(), nullptr);

    // The same failure again, after the warning was closed, shows it again.
    menu().universeActions().at(0)->trigger();
    EXPECT_TRUE(view().loadWarning()->isVisible());
    EXPECT_TRUE(view().loadWarning()->text().startsWith(UniverseManager::loadErrorText + "\n"));
}

namespace {

// Presses a key where the user's key press would go: the widget with the keyboard focus.
void pressIn(QWidget& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    // The application has no focus widget when none of its windows is active, or the focus may be
    // in another window. The dialog's own focus widget is taken then, and the dialog itself if it
    // has none, so the key reaches this dialog in each case.
    if (!target || target->window() != &dialog)
        target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key, modifiers);
}

} // namespace

TEST_F(ControlViewTest, ReturnConfirmsANameAndNeverDeletes)
{
    struct Key { const char* what; Qt::Key key; Qt::KeyboardModifiers modifiers; };
    // The two keys have different codes, and Enter on the keypad also carries the keypad modifier.
    // Handling just one of them in a dialog would fail the second pass.
    const Key keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const Key& k : keys) {
        const QString created = QStringLiteral("Made with ") + k.what;
        UniverseAlertDialog& newAlert = openAlert(menu().newUniverseAction());
        // Makes the alert the active window explicitly, so that its focus can be checked without
        // depending on a window manager to activate it.
        QApplication::setActiveWindow(&newAlert);
        EXPECT_EQ(newAlert.focusWidget(), newAlert.nameField()) << k.what;
        QTest::keyClicks(newAlert.nameField(), created);
        pressIn(newAlert, k.key, k.modifiers);
        processDeferredDeletes();
        EXPECT_EQ(manager.current()->name(), created) << k.what;
        EXPECT_EQ(view().alertDialog(), nullptr) << k.what;

        const QString renamed = QStringLiteral("Renamed with ") + k.what;
        UniverseAlertDialog& renameAlert = openAlert(menu().renameAction());
        QApplication::setActiveWindow(&renameAlert);
        EXPECT_EQ(renameAlert.focusWidget(), renameAlert.nameField()) << k.what;
        renameAlert.nameField()->selectAll();
        QTest::keyClicks(renameAlert.nameField(), renamed);
        pressIn(renameAlert, k.key, k.modifiers);
        processDeferredDeletes();
        EXPECT_EQ(manager.current()->name(), renamed) << k.what;
        EXPECT_EQ(view().alertDialog(), nullptr) << k.what;

        // Delete: the key cancels, also with the Delete button focused by hand.
        const QUuid kept = manager.current()->id();
        // The first pass presses the key with the focus the alert gives itself, the second with
        // the Delete button focused. In both, the universe and its file have to remain and the
        // alert has to close.
        for (const bool focusDelete : {false, true}) {
            UniverseAlertDialog& deleteAlert = openAlert(menu().deleteAction());
            QApplication::setActiveWindow(&deleteAlert);
            EXPECT_NE(deleteAlert.focusWidget(), deleteAlert.confirmButton()) << k.what;
            EXPECT_FALSE(deleteAlert.confirmButton()->isDefault()) << k.what;
            if (focusDelete)
                deleteAlert.confirmButton()->setFocus(Qt::TabFocusReason);
            pressIn(deleteAlert, k.key, k.modifiers);
            processDeferredDeletes();
            EXPECT_EQ(manager.current()->id(), kept) << k.what << focusDelete;
            EXPECT_TRUE(QFile::exists(manager.folder().filePath(kept))) << k.what << focusDelete;
            EXPECT_EQ(view().alertDialog(), nullptr) << k.what << focusDelete;
        }
    }
}

TEST_F(ControlViewTest, FailedRenameShowsTheDocumentNameInTheButtonAndTheMenu)
{
    manager.create(QStringLiteral("Beta"));
    processDeferredDeletes();
    test::ReadOnlyFolder readOnly(manager.folder().universesPath());
    // Permissions may not hold here, for example for a privileged user. The rename would then
    // succeed and the checks below would fail for no fault of the window, so the test is skipped.
    if (!readOnly.active())
        GTEST_SKIP() << "this file system cannot make a folder read-only for this user";

    UniverseAlertDialog& alert = openAlert(menu().renameAction());
    alert.nameField()->selectAll();
    QTest::keyClicks(alert.nameField(), QStringLiteral("Alpha"));
    alert.confirmButton()->click();
    processDeferredDeletes();

    EXPECT_TRUE(view().saveWarning()->isVisible());
    // The open document has the new name although writing it failed, and the button and the menu
    // follow the document. The name Beta, still on disk, must not show.
    EXPECT_EQ(manager.current()->name(), "Alpha");
    EXPECT_EQ(view().footer()->menuButton()->name(), "Alpha");
    QStringList entries = menuEntries();
    // Sorting takes the menu's order out of the check. The check mark has a higher character code
    // than the letters, so "✓Alpha" comes after "My Universe" in the expected list.
    entries.sort();
    EXPECT_EQ(entries, QStringList({"My Universe", "✓Alpha"}));
}

TEST_F(ControlViewTest, FailedDeleteIsReportedAndTheUniverseStays)
{
    manager.create(QStringLiteral("Alpha"));
    processDeferredDeletes();
    const QUuid alpha = manager.current()->id();
    QPointer<ControlView> before = &view();
    ASSERT_NE(view().deleteWarning(), nullptr);
    EXPECT_FALSE(view().deleteWarning()->isVisible());
    test::ReadOnlyFolder readOnly(manager.folder().universesPath());
    if (!readOnly.active())
        GTEST_SKIP() << "this file system cannot make a folder read-only for this user";

    openAlert(menu().deleteAction()).confirmButton()->click();
    processDeferredDeletes();
    // A refused delete keeps the same window with the universe still open. Only a delete that
    // works moves on to another universe, as the last part of this test shows.
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(manager.current()->id(), alpha);
    EXPECT_EQ(menuEntries(), QStringList({"✓Alpha", "My Universe"}));
    WarningBanner& warning = *view().deleteWarning();
    EXPECT_TRUE(warning.isVisible());
    const QString path = QDir::toNativeSeparators(manager.folder().filePath(alpha));
    // The message names the universe, then the native path, then the reason. Only the beginning is
    // compared, because the words of the reason come after it.
    EXPECT_TRUE(warning.text().startsWith(QStringLiteral("Couldn’t delete “Alpha”: ") + path + ": "))
        << warning.text().toStdString();
    ASSERT_NE(warning.closeButton(), nullptr);
    warning.closeButton()->click();
    EXPECT_FALSE(warning.isVisible());

    // The folder has to be writable again before the second attempt, since removing a file needs
    // write permission on the folder that holds it.
    readOnly.restore();
    openAlert(menu().deleteAction()).confirmButton()->click();
    processDeferredDeletes();
    EXPECT_EQ(menuEntries(), QStringList({"✓My Universe"}));
    EXPECT_FALSE(view().deleteWarning()->isVisible());
}

// A refusal can leave the universe out of the menu as well: in a folder that can be neither listed
// nor written, the listing after the refused delete fails too. The warning says what is so.
TEST_F(ControlViewTest, AFailedDeleteSaysWhatBecameOfTheUniverse)
{
    manager.create(QStringLiteral("Alpha"));
    processDeferredDeletes();
    const QUuid alpha = manager.current()->id();
    const QString path = manager.folder().filePath(alpha);
    // In such a folder a file can still be reached by its known path, though the folder cannot be
    // listed. That is why the file is found to exist below while the menu is empty.
    test::SearchOnlyFolder searchOnly(manager.folder().universesPath());
    if (!searchOnly.active())
        GTEST_SKIP() << "the folder cannot be made search-only here";

    testing::internal::CaptureStdout();
    openAlert(menu().deleteAction()).confirmButton()->click();
    processDeferredDeletes();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(manager.current()->id(), alpha);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(menuEntries(), QStringList());
    const QString text = view().deleteWarning()->text();
    // The whole text is compared here: with the listing failed too, the message may speak of the
    // file that was left, but it must not claim that the universe is still in the menu.
    EXPECT_EQ(text, QStringLiteral("Couldn’t delete “Alpha”: ") + QDir::toNativeSeparators(path)
                        + QStringLiteral(": Permission denied. Its file is left as it was."));
    EXPECT_FALSE(text.contains(QStringLiteral("universe menu"))) << text.toStdString();
}

// The alerts of the universe menu are wide enough for a window manager to show their titles
// whole beside its buttons, under either font set.
TEST_F(ControlViewTest, AlertsAreWideEnoughForTheirTitles)
{
    // What a title bar takes beside its title, at least: the window's icon, three buttons and the
    // bar's margins.
    constexpr int kFrameAllowance = 120;
    for (const char* family : test::fontSets) {
        test::FontSet fonts{QString::fromLatin1(family)};
        // Cancelling never replaces the view, so the three commands taken from the menu at the
        // start of the loop stay valid for all its passes.
        for (QAction* command : {menu().newUniverseAction(), menu().renameAction(), menu().deleteAction()}) {
            UniverseAlertDialog& alert = openAlert(command);
            // The title is measured in a bold version of the alert's font, which is wider than the
            // plain one as a rule, and the allowance for the frame is added to that width.
            QFont titleFont = alert.font();
            titleFont.setBold(true);
            const int needed = QFontMetrics(titleFont).horizontalAdvance(alert.title()) + kFrameAllowance;
            EXPECT_GE(alert.width(), needed) << family << ": " << alert.title().toStdString();
            // The picture's name uses the first word of the title in lower case and the first word
            // of the font family, so the "New Universe" alert is saved under "universe-alert-new-"
            // and the family's word.
            test::saveScreenshot(alert, QStringLiteral("universe-alert-%1-%2")
                                            .arg(alert.title().section(QLatin1Char(' '), 0, 0).toLower(),
                                                 QString::fromLatin1(family).section(QLatin1Char(' '), 0, 0)));
            alert.cancelButton()->click();
            // Destroys the closed alert before the next one opens, and before the font set of this
            // pass ends.
            processDeferredDeletes();
        }
    }
}

TEST_F(ControlViewTest, FilesThatCannotBeReadAreNamedInTheWindow)
{
    ASSERT_NE(view().unreadableFilesWarning(), nullptr);
    EXPECT_FALSE(view().unreadableFilesWarning()->isVisible());
    const QDir folder(manager.folder().universesPath());
    for (const char* name : {"broken.json", "empty.json"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Comparing with a std::string compares the characters, not the pointers. One file gets
        // JSON that breaks off after the key and the other stays at zero bytes, so two kinds of
        // unreadable file are covered.
        if (name == std::string("broken.json"))
            file.write("{\"id\": ");
    }
    const QString shownFolder = QDir::toNativeSeparators(folder.path());

    // Another universe becomes current: the listing after it is in the new window.
    manager.create(QStringLiteral("Listing"));
    processDeferredDeletes();
    // Fetched after the flush, because the banner checked at the start belonged to the view that
    // has since been replaced.
    WarningBanner* warning = view().unreadableFilesWarning();
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), QStringLiteral("2 files in %1 couldn’t be read as universes, so they aren’t in the "
                                              "universe menu: broken.json, empty.json")
                                   .arg(shownFolder));
    ASSERT_NE(warning->closeButton(), nullptr);
    warning->closeButton()->click();
    EXPECT_FALSE(warning->isVisible());

    // The same window follows the listing.
    ASSERT_TRUE(QFile::remove(folder.filePath("empty.json")));
    // A rename makes a new listing in the same window. The warning was closed by hand before, but
    // the changed listing brings it back, now with one file and the singular sentence.
    manager.renameCurrent(QStringLiteral("Listing again"));
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), QStringLiteral("A file in %1 couldn’t be read as a universe, so it isn’t in the "
                                              "universe menu: broken.json")
                                   .arg(shownFolder));
    ASSERT_TRUE(QFile::remove(folder.filePath("broken.json")));
    manager.renameCurrent(QStringLiteral("Listing"));
    // With no unreadable file left, the listing itself takes the warning away. Nobody pressed its
    // close button this time.
    EXPECT_FALSE(warning->isVisible());
}

// A listing after a create, rename or delete that fails is said in the window with the system's
// reason, not shown as an empty universe menu; the next listing that works takes it away.
TEST_F(ControlViewTest, AListingThatFailsIsReportedInTheWindow)
{
    WarningBanner* warning = view().listingWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->isVisible());
    const QString folder = manager.folder().universesPath();
    {
        // Lives in its own block: the folder can be listed again once this object is gone, and the
        // rename after the block depends on that.
        test::UnlistedFolder unlisted(folder);
        if (!unlisted.active())
            GTEST_SKIP() << "this file system cannot make a folder unlistable for this user";
        manager.renameCurrent(QStringLiteral("Renamed"));
        EXPECT_TRUE(warning->isVisible());
        EXPECT_EQ(warning->text(),
                  QStringLiteral("Couldn’t read the list of files in %1: Permission denied. The universes in it "
                                 "aren’t in the universe menu, and new universes aren’t saved there until it can "
                                 "be read.")
                      .arg(QDir::toNativeSeparators(folder)));
        // The failures are separate: a file whose path is known can still be written, so the
        // rename was saved and only the listing is reported.
        EXPECT_FALSE(view().saveWarning()->isVisible());
        ASSERT_NE(warning->closeButton(), nullptr);
        warning->closeButton()->click();
        EXPECT_FALSE(warning->isVisible());

        // The window of another universe says it again.
        testing::internal::CaptureStdout();
        manager.create(QStringLiteral("Unseen"));
        testing::internal::GetCapturedStdout();
        processDeferredDeletes();
        // Asks the new view, because the pointer taken at the start belongs to the window that the
        // flush destroyed. Here the save warning shows as well, since a new universe is not saved
        // in a folder that cannot be read.
        EXPECT_TRUE(view().listingWarning()->isVisible());
        EXPECT_TRUE(view().saveWarning()->isVisible());
        EXPECT_TRUE(menuEntries().isEmpty());
    }
    manager.renameCurrent(QStringLiteral("Seen"));
    EXPECT_FALSE(view().listingWarning()->isVisible());
    EXPECT_FALSE(view().saveWarning()->isVisible());
    // The first universe is listed under the name saved while the folder could not be listed, and
    // "Unseen" has reached the disk under its later name "Seen".
    EXPECT_EQ(menuEntries(), QStringList({"Renamed", "✓Seen"}));
}

namespace {

// Files may grow no further than a few bytes while the object lives, as on a full disk: every
// save fails with the system's reason and leaves the files as they were.
class FullDisk {
public:
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_before);
        // Going past the file size limit sends SIGXFSZ, which ends the process by default. With
        // the signal ignored, the write fails with the error "File too large" instead, and that is
        // the reason the tests look for.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        // Lowers only the soft limit, to 16 bytes. The hard limit keeps its value, because a
        // process without privileges could not raise it again. The limit holds for the whole
        // process, so other files written meanwhile are cut off as well.
        const rlimit limit{16, m_before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { end(); }
    // Can be called early by a test that needs room on the disk again. The destructor then calls
    // it once more, which sets the same saved values a second time.
    void end()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_before{};
    void (*m_handler)(int) = SIG_DFL;
};

// Waits until the answer has seen `count` dialogs, the event loop turning.
void waitForDialogs(const test::ModalAnswer& answer, qsizetype count)
{
    // Waits at most 400 times 5 ms, about two seconds, and then returns without reporting
    // anything. The caller has to check the number of dialogs itself.
    for (int i = 0; i < 400 && answer.shown() < count; ++i)
        QTest::qWait(5);
}

} // namespace

// Two files with one identifier are two entries: only the entry of the open file is checked and
// shows the open document's name, and each entry opens its own file.
TEST_F(ControlViewTest, MenuEntriesStandForTheirFiles)
{
    const QUuid id = manager.current()->id();
    const QString original = manager.current()->filePath();
    manager.renameCurrent(QStringLiteral("Original"));
    const QString backup = QDir(manager.folder().universesPath()).filePath(QStringLiteral("backup-of-original.json"));
    ASSERT_TRUE(QFile::copy(original, backup));
    {
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Reading leaves the position at the end of the file. The resize to 0 below drops the old
        // text and brings the position back to the start, so the write replaces the content as a
        // whole.
        QByteArray text = file.readAll();
        // The quotes are part of the pattern, so just a complete string value "Original" is
        // changed. The identifier stays as it is, which gives two files with one identifier.
        text.replace("\"Original\"", "\"Original (backup)\"");
        ASSERT_TRUE(file.resize(0));
        file.write(text);
    }
    // Makes a third universe current, so that neither file of the pair is open, and has the folder
    // listed again, which brings the copied file into the menu.
    manager.create(QStringLiteral("Zulu"));
    processDeferredDeletes();
    ASSERT_EQ(menuEntries(), QStringList({"Original", "Original (backup)", "✓Zulu"}));

    menu().universeActions().at(1)->trigger();
    processDeferredDeletes();
    EXPECT_EQ(manager.current()->id(), id);
    // The identifier is the same for both files and cannot tell which one was opened. The name
    // here and the path below can.
    EXPECT_EQ(manager.current()->name(), "Original (backup)");
    EXPECT_EQ(menuEntries(), QStringList({"Original", "✓Original (backup)", "Zulu"}));
    EXPECT_EQ(UniverseMenu::filePath(menu().universeActions().at(1)), backup);

    // Delete… names one universe and removes its file alone.
    UniverseAlertDialog& alert = openAlert(menu().deleteAction());
    EXPECT_EQ(alert.message(), "Delete “Original (backup)”? This can’t be undone.");
    alert.confirmButton()->click();
    processDeferredDeletes();
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_TRUE(QFile::exists(original));
    EXPECT_EQ(menuEntries(), QStringList({"✓Original", "Zulu"}));
}

// Another universe taking the place of one whose last save failed asks first, as quitting does,
// whichever command brings it: an entry of the menu, New Universe… or Delete….
TEST_F(ControlViewTest, SwitchingAfterAFailedSaveAsksFirst)
{
    enum class Command { open, create, remove };
    for (const Command command : {Command::open, Command::create, Command::remove}) {
        SCOPED_TRACE(int(command));
        manager.create(QStringLiteral("Alpha"));
        processDeferredDeletes();
        ZozuvuzezUniverse* alpha = manager.current();
        const QString alphaFile = alpha->filePath();
        // The number of universes before the command, for checking after Cancel that nothing was
        // created or removed. It differs between passes, as universes from earlier passes stay in
        // the folder.
        const qsizetype listed = manager.headers().size();
        // Takes the first listed universe that is not the one with the failed save. The null
        // identifier after the loop is only for a list without any other, and My Universe from the
        // fixture is there from the start.
        const QUuid beta = [&] {
            for (const auto& header : manager.headers())
                if (header.id != alpha->id())
                    return header.id;
            return QUuid();
        }();

        // Starts the command; the alerts are answered before the question comes.
        const auto run = [&](test::ModalAnswer& answer) {
            switch (command) {
            case Command::open:
                for (QAction* action : menu().universeActions())
                    if (UniverseMenu::universeId(action) == beta) {
                        action->trigger();
                        break;
                    }
                break;
            case Command::create:
            case Command::remove: {
                UniverseAlertDialog& alert =
                    openAlert(command == Command::create ? menu().newUniverseAction() : menu().deleteAction());
                // The alert itself counts as the first dialog and uses up the first answer, which
                // does nothing. Confirming sooner would give that empty answer to the question and
                // leave it without its real one.
                waitForDialogs(answer, 1);
                alert.confirmButton()->click();
                break;
            }
            }
            processDeferredDeletes();
        };
        // Opening from the menu goes straight to the question, so it sees one dialog. Create and
        // remove show their own alert first, which makes two and moves the question to index 1.
        const bool alertFirst = command != Command::open;
        const auto alertAnswer = [](QWidget*) {};

        // Starts after the universe has been created, since creating it has to write its file.
        // From here on, saves fail until end() is called.
        FullDisk full;
        // The category is the change at stake: its text "trade" is later looked for in the file to
        // tell whether the change was saved.
        alpha->setHiddenLabelCategories({QStringLiteral("trade")});
        ASSERT_FALSE(alpha->save());
        ASSERT_EQ(alpha->lastSaveFailure()->reason, "File too large");
        {
            // Cancel: nothing changes, the change is still there to be saved.
            QList<test::ModalAnswer::Answer> answers{test::clickButton(QStringLiteral("Cancel"))};
            if (alertFirst)
                answers.prepend(alertAnswer);
            test::ModalAnswer answer(answers);
            run(answer);
            ASSERT_EQ(answer.shown(), alertFirst ? 2 : 1);
            const qsizetype question = alertFirst ? 1 : 0;
            EXPECT_EQ(answer.texts(question).join('\n'),
                      "The last save of “Alpha” failed. Switch anyway?\nCouldn’t write "
                          + QDir::toNativeSeparators(alphaFile)
                          + ": File too large.\n\nIf you switch now, the changes made since the last successful "
                            "save are lost.");
            EXPECT_EQ(manager.current(), alpha);
            EXPECT_EQ(manager.headers().size(), listed);
            EXPECT_TRUE(QFile::exists(alphaFile));
        }
        {
            // Trying again on a disk with room writes the change; then the command goes on.
            QList<test::ModalAnswer::Answer> answers{
                test::clickButton(QStringLiteral("Try Saving Again"), [&full] { full.end(); })};
            if (alertFirst)
                answers.prepend(alertAnswer);
            test::ModalAnswer answer(answers);
            run(answer);
            EXPECT_EQ(answer.shown(), alertFirst ? 2 : 1);
            EXPECT_NE(manager.current(), alpha);
            // After opening or creating another universe the old file must contain the rescued
            // change. After Delete the file itself is gone, so there is nothing to read.
            if (command != Command::remove) {
                QFile file(alphaFile);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_TRUE(file.readAll().contains("trade"));
            } else {
                EXPECT_FALSE(QFile::exists(alphaFile));
            }
        }
    }
}

// A failed save asked about once may still be left: "Switch Anyway" drops the change.
TEST_F(ControlViewTest, SwitchAnywayDropsTheChange)
{
    const QUuid first = manager.current()->id();
    manager.create(QStringLiteral("Alpha"));
    processDeferredDeletes();
    ZozuvuzezUniverse* alpha = manager.current();
    const QString alphaFile = alpha->filePath();
    // The limit stays in force over both questions, so the retry fails as the first save did and
    // the second question can come up.
    FullDisk full;
    alpha->setHiddenLabelCategories({QStringLiteral("trade")});
    ASSERT_FALSE(alpha->save());
    // Return tries again, which fails again and asks again.
    test::ModalAnswer answer({test::pressKey(Qt::Key_Return),
                              test::clickButton(QStringLiteral("Switch Anyway"))});
    for (QAction* action : menu().universeActions())
        if (UniverseMenu::universeId(action) == first)
            action->trigger();
    processDeferredDeletes();
    // Lifts the limit before the remaining checks. Two dialogs are expected: one answered with
    // Return, which retried and failed, and one answered with "Switch Anyway".
    full.end();
    EXPECT_EQ(answer.shown(), 2);
    EXPECT_EQ(manager.current()->id(), first);
    QFile file(alphaFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("trade"));
}

// Names are kept as typed and shown so that they cannot disturb the text around them.
TEST_F(ControlViewTest, NamesInMenusAndTitlesAreIsolatedNamedAndCutShort)
{
    // U+2068 and U+2069 open and close a directional isolate. Text between them cannot change the
    // direction of what surrounds it, so a name with U+202E, or one in Hebrew, leaves the rest of
    // a message in order.
    const QString isolate = QStringLiteral("\u2068");
    const QString popIsolate = QStringLiteral("\u2069");
    const QString reversing = QStringLiteral("Evil\u202Eesrever");
    const QString longName = QString(10000, QLatin1Char('W'));
    // The menu and the title have separate columns because their length limits differ. Apart from
    // the two rows with long names, both texts are the same.
    struct Case {
        const char* what;
        QString name;
        QString inMenu;
        QString inTitle;
    };
    // A shortened name is as long as its limit, with the ellipsis counted. In the last row, 30
    // letters, one space for the CR LF, kMenuNameLength - 32 letters and the ellipsis make exactly
    // kMenuNameLength. The title has room for all 61 characters of that name.
    const Case cases[] = {
        {"plain", "Spinward Marches", "Spinward Marches", "Spinward Marches"},
        {"right-to-left override", reversing, isolate + reversing + popIsolate, isolate + reversing + popIsolate},
        {"Hebrew", QStringLiteral("\u05E9\u05DC\u05D5\u05DD 2"), isolate + QStringLiteral("\u05E9\u05DC\u05D5\u05DD 2") + popIsolate,
         isolate + QStringLiteral("\u05E9\u05DC\u05D5\u05DD 2") + popIsolate},
        {"blanks", "   ", "Untitled Universe", "Untitled Universe"},
        {"an invisible character", QStringLiteral("\u200B"), "Untitled Universe", "Untitled Universe"},
        {"very long", longName, QString(kMenuNameLength - 1, QLatin1Char('W')) + "…",
         QString(kTitleNameLength - 1, QLatin1Char('W')) + "…"},
        // On one line: a break or a tab is one space (a tab would push the rest of a menu entry
        // into its shortcut column), other control characters go.
        {"a line break", "Spinward\nMarches", "Spinward Marches", "Spinward Marches"},
        {"CR LF", "Spinward\r\nMarches", "Spinward Marches", "Spinward Marches"},
        {"a tab", "Spinward\tMarches", "Spinward Marches", "Spinward Marches"},
        {"a bell", "\aSpinward Marches\a", "Spinward Marches", "Spinward Marches"},
        {"breaks and tabs only", "\n\t\r\n", "Untitled Universe", "Untitled Universe"},
        {"a long name cut after its breaks became spaces",
         QString(30, QLatin1Char('W')) + "\r\n" + QString(30, QLatin1Char('W')),
         QString(30, QLatin1Char('W')) + " " + QString(kMenuNameLength - 32, QLatin1Char('W')) + "…",
         QString(30, QLatin1Char('W')) + " " + QString(30, QLatin1Char('W'))},
    };
    for (const Case& c : cases) {
        // Stored as typed: the file keeps the name exactly.
        manager.current()->setName(c.name);
        ASSERT_TRUE(manager.current()->save()) << c.what;
        QFile file(manager.current()->filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Reads the name back from the file, where control characters and 10000 letters alike have
        // to be unchanged. Cleaning and shortening belong to the display alone.
        EXPECT_EQ(ZozuvuzezUniverse::readHeader(file.readAll())->name, c.name) << c.what;

        QString entry;
        for (QAction* action : menu().universeActions())
            if (UniverseMenu::isChecked(action))
                entry = action->text();
        EXPECT_EQ(entry, c.inMenu) << c.what;
        EXPECT_EQ(view().windowTitle(), c.inTitle) << c.what;
        EXPECT_EQ(view().footer()->menuButton()->name(), c.inTitle) << c.what;
        // Messages use the title form of the name, including its isolates and its shorter length,
        // and not the text as typed.
        EXPECT_EQ(ControlView::deleteMessage(c.name), "Delete “" + c.inTitle + "”? This can’t be undone.") << c.what;
        EXPECT_TRUE(ControlView::saveFailureText(c.name, "/u/a.json", "No space")
                        .startsWith("Couldn’t save “" + c.inTitle + "” to /u/a.json: No space."))
            << c.what;
        EXPECT_TRUE(ControlView::deleteFailureText(c.name, "/u/a.json", "Denied")
                        .startsWith("Couldn’t delete “" + c.inTitle + "”: /u/a.json: Denied."))
            << c.what;
        // The menu keeps a width a screen can show.
        menu().popup(QPoint(0, 0));
        // Checked while the menu is open, when it has its real size. The name of 10000 letters is
        // the case that would break this limit if it were not cut.
        EXPECT_LT(menu().width(), 700) << c.what;
        test::saveScreenshot(menu(), QStringLiteral("universe-menu-%1").arg(&c - cases));
        menu().hide();
    }
    test::saveScreenshot(*view().footer()->menuButton(), QStringLiteral("universe-menu-button"));
}

// A name with a line break, a tab or a bell looks in the universe button and the universe menu as
// the name with a space does (not two clipped lines, nor half of it in the shortcut column).
TEST_F(ControlViewTest, NamesWithControlCharactersLookAsTheirOneLineNames)
{
    UniverseMenuButton& button = *view().footer()->menuButton();
    // Sets the name and lets pending events run before each grab, so that the pictures show the
    // new text. The menu has to be open to be drawn as the user sees it, and is hidden again for
    // the next name.
    const auto pictures = [&](const QString& name) {
        manager.current()->setName(name);
        QCoreApplication::processEvents();
        const QImage buttonPicture = button.grab().toImage();
        menu().popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        const QImage menuPicture = menu().grab().toImage();
        menu().hide();
        return std::pair(buttonPicture, menuPicture);
    };
    const auto [buttonExpected, menuExpected] = pictures(QStringLiteral("Spinward Marches"));
    // The bell case has a typed space before the first bell, because a bell is dropped while a
    // break or a tab turns into a space. All four names therefore come out as "Spinward Marches".
    const struct {
        const char* what;
        QString typed;
    } cases[] = {
        {"line-break", "Spinward\nMarches"},
        {"tab", "Spinward\tMarches"},
        {"bell", "Spinward \aMarches\a"},
        {"crlf", "Spinward\r\nMarches"},
    };
    for (const auto& c : cases) {
        const auto [buttonPicture, menuPicture] = pictures(c.typed);
        // Whole pictures are compared, so a second line, a shifted text or a part moved to the
        // shortcut column would show even where the text itself reads correctly.
        EXPECT_EQ(buttonPicture, buttonExpected) << c.what;
        EXPECT_EQ(menuPicture, menuExpected) << c.what;
        // The universe still has the name as typed: the equal pictures must not come from the name
        // having been changed.
        EXPECT_EQ(manager.current()->name(), c.typed) << c.what;
        manager.current()->setName(c.typed);
        test::saveScreenshot(button, QStringLiteral("universe-button-%1").arg(QLatin1String(c.what)));
        menu().popup(QPoint(0, 0));
        test::saveScreenshot(menu(), QStringLiteral("universe-menu-%1").arg(QLatin1String(c.what)));
        menu().hide();
    }
}

TEST_F(ControlViewTest, AnAmpersandInTheUniverseNameShowsAsTypedAndMakesNoShortcut)
{
    const QString name = QStringLiteral("Tom & Jerry");
    manager.current()->setName(name);
    QCoreApplication::processEvents();
    UniverseMenuButton& button = *view().footer()->menuButton();
    // A single "&" in a button's text marks the next character as a shortcut and is not drawn. The
    // text has to double it, "Tom && Jerry", while name and tooltip keep the one that was typed.
    EXPECT_TRUE(QKeySequence::mnemonic(button.text()).isEmpty()) << button.text().toStdString();
    EXPECT_EQ(button.toolTip(), name);

    QAction* current = nullptr;
    for (QAction* action : menu().universeActions())
        if (UniverseMenu::isChecked(action))
            current = action;
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(QKeySequence::mnemonic(current->text()).isEmpty()) << current->text().toStdString();
    // Each doubled "&" is drawn as one.
    EXPECT_EQ(QString(current->text()).replace(QStringLiteral("&&"), QStringLiteral("&")), name);
}

// The universe button draws and measures a name with "&" as typed: its picture is the one with the
// name drawn as plain text where the name goes, in the sidebar and at the size the button asks for,
// which leaves room for the name and not for its "&" doubled.
TEST_F(ControlViewTest, TheUniverseButtonDrawsAndMeasuresAnAmpersandAsTyped)
{
    UniverseMenuButton& button = *view().footer()->menuButton();
    // A second button outside the sidebar, where no layout decides its size. It can be given its
    // own size hint, and it takes the sidebar button's font so that both are measured alike.
    UniverseMenuButton alone(*manager.current(), &menu());
    alone.setFont(button.font());
    // The button's picture, and the same picture with the name drawn as typed in its place.
    const auto pictures = [](UniverseMenuButton& shown, const QString& text) {
        const QImage picture = shown.grab().toImage();
        // The copy shares its pixels until the painter writes to it and then gets its own, so the
        // picture taken from the button stays unchanged.
        QImage expected = picture;
        const QRect area = shown.nameArea();
        QPainter painter(&expected);
        // Wipes the name with the colour at the corner of its area, which relies on that corner
        // showing plain background. The name is then drawn with drawText, which takes "&"
        // literally without a mnemonic flag.
        painter.fillRect(area, picture.pixelColor(area.topLeft()));
        painter.setFont(shown.font());
        painter.setPen(shown.palette().color(QPalette::ButtonText));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
        return std::pair(picture, expected);
    };
    // The second name already holds a double "&", which has to appear as two. Merely turning pairs
    // into single ones when drawing would pass for the first name and fail here.
    for (const QString& name : {QStringLiteral("Salt & Pepper"), QStringLiteral("R&D && Co")}) {
        manager.current()->setName(name);
        QCoreApplication::processEvents();
        const std::string what = name.toStdString();
        EXPECT_EQ(button.name(), name) << what;
        EXPECT_EQ(button.toolTip(), name) << what;
        EXPECT_TRUE(QKeySequence::mnemonic(button.text()).isEmpty()) << what;

        const auto [inSidebar, drawnAsTyped] = pictures(button, name);
        EXPECT_TRUE(inSidebar == drawnAsTyped) << what;
        // The length of the name keeps the two pictures apart: 13 for "Salt & Pepper" and 9 for
        // "R&D && Co".
        test::saveScreenshot(button, QStringLiteral("universe-button-ampersand-%1").arg(name.size()));

        // Room for the name, and less than one more "&".
        alone.resize(alone.sizeHint());
        const QFontMetricsF metrics(alone.font());
        EXPECT_GE(alone.nameArea().width(), metrics.horizontalAdvance(name)) << what;
        // The upper bound catches a size hint measured from the doubled text, which would be wider
        // by one "&" for the first name and by three for the second.
        EXPECT_LT(alone.nameArea().width(), metrics.horizontalAdvance(name + QLatin1Char('&'))) << what;
        const auto [atItsSize, wholeName] = pictures(alone, name);
        EXPECT_TRUE(atItsSize == wholeName) << what;
    }
}
