// The world editor panel driven as a user drives it: menus, typing, keys, dice and buttons.
#include "worlds/widgets/world_edit_panel.h"

#include "panel_host.h"
#include "support/scripted_random_source.h"
#include "widgets/chip.h"
#include "widgets/chip_row.h"
#include "widgets/dice_button.h"
#include "widgets/parameter_label.h"
#include "widgets/parameter_strip.h"
#include "widgets/pencil_menu_button.h"
#include "worlds/widgets/chip_strip.h"
#include "worlds/widgets/density_line.h"
#include "worlds/widgets/editable_parameter_row.h"
#include "worlds/widgets/uwp_view.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QAbstractButton>
#include <QToolButton>

#include <functional>

namespace kelvara {
namespace {

// Drives a WorldEditPanel inside a PanelHost and checks three things after each step: what the
// panel shows, what the host received in `bound`, and how many edits it took. Menus block while
// they are open, so withOpenMenu() queues its work before the click, and choose() and
// openedMenuTexts() build on it. The lookups row(), line() and buttonWithText() find widgets by
// their visible text, with the doubled ampersands of menu and button texts undone here. The
// fixture supplies a universe in a temporary folder and a scripted random source, which the hosts
// use by reference.
QString plainText(QString menuText)
{
    return menuText.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << plainText(action->text());
    return texts;
}

// Returns the checked entries in menu order, whatever order they were chosen in.
QStringList checkedTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isChecked())
            texts << plainText(action->text());
    return texts;
}

// Looks only at the menu's own entries, not inside its submenus, and returns nullptr when none
// matches. For a nested entry, find the submenu first and search that.
QAction* findAction(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (plainText(action->text()) == text)
            return action;
    return nullptr;
}

// Opens the button's menu with a click and runs `inMenu` on the open menu.
void withOpenMenu(QAbstractButton* button, const std::function<void(QMenu*)>& inMenu)
{
    // The click below does not return until the menu closes, because the menu runs its own event
    // loop. The zero timer therefore has to be queued first; it fires inside that loop, while the
    // menu is the active popup. Swapping the two would leave the click waiting with nobody to
    // close the menu.
    bool ran = false;
    QTimer::singleShot(0, button, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ran = true;
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            return;
        }
        inMenu(menu);
        // Callbacks that press Return or Escape have closed the menu already. One that only looks
        // at it has not, and the click would never return without this.
        if (menu->isVisible())
            menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Proves that the callback ran before the click returned, so results it stored through
    // captured references are ready for the caller.
    EXPECT_TRUE(ran);
}

// Opens the menu, moves to the entry and presses Return, as a user does with the keyboard.
void choose(QAbstractButton* button, const QString& entry)
{
    withOpenMenu(button, [&](QMenu* menu) {
        QAction* action = findAction(menu, entry);
        // Returning early leaves the menu open, and withOpenMenu() then closes it, so a wrong
        // entry fails the test with a list of the real entries instead of hanging it.
        if (!action) {
            ADD_FAILURE() << "no entry " << entry.toStdString() << " in "
                          << menuTexts(menu).join(" | ").toStdString();
            return;
        }
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

// Reads the entries without choosing one: Escape closes the menu and triggers no action, so a test
// can call this between edits and its edit count stays the same. `checked` is overwritten on each
// call, not added to.
QStringList openedMenuTexts(QAbstractButton* button, QStringList* checked = nullptr)
{
    QStringList texts;
    withOpenMenu(button, [&](QMenu* menu) {
        texts = menuTexts(menu);
        if (checked)
            *checked = checkedTexts(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    return texts;
}

// Finds an editable row by its exact title. Gravity exists both as an editable row and as a
// read-only line, so a test has to pick between this and line(). A miss records a failure and
// returns nullptr.
EditableParameterRow* row(const WorldEditPanel* panel, const QString& title)
{
    for (auto* candidate : panel->findChildren<EditableParameterRow*>())
        if (candidate->title() == title)
            return candidate;
    ADD_FAILURE() << "no row " << title.toStdString();
    return nullptr;
}

ParameterLabel* line(const WorldEditPanel* panel, const QString& title)
{
    for (auto* candidate : panel->findChildren<ParameterLabel*>())
        if (candidate->title() == title)
            return candidate;
    ADD_FAILURE() << "no line " << title.toStdString();
    return nullptr;
}

// Matches the start of the text because the rest changes with the state: "World Tags" becomes
// "World Tags (2)" and "PR: Human" becomes "PR: Vargr". The first match in child order wins, so
// the prefix has to tell the buttons apart.
QAbstractButton* buttonWithText(const WorldEditPanel* panel, const QString& prefix)
{
    for (auto* button : panel->findChildren<QAbstractButton*>())
        if (plainText(button->text()).startsWith(prefix))
            return button;
    ADD_FAILURE() << "no button " << prefix.toStdString();
    return nullptr;
}

// The texts of the chips under `strip`, the chip that counts those a row leaves out aside.
QStringList chipTexts(const QWidget* strip)
{
    QStringList texts;
    for (const Chip* chip : strip->findChildren<Chip*>()) {
        // The counting chip is a Chip like the others, so its text alone would not give it away.
        // It is recognised by asking the row that holds it; a chip whose parent is not a ChipRow
        // is always listed.
        if (const auto* row = qobject_cast<const ChipRow*>(chip->parentWidget()); row && row->countChip() == chip)
            continue;
        texts << chip->text();
    }
    return texts;
}

QString profileLine(const WorldEditPanel* panel)
{
    return panel->findChild<UWPView*>()->lineText();
}

// A world whose profile reads B8A1647-C: atmosphere 10 is written A and tech level 12 is written
// C. With one belt and two gas giants, the multiplier 3 gives the group 312, and the year of 8766
// hours is 365.25 days, or 1.0y.
WorldData garden()
{
    WorldData world;
    // Each call makes a new id. A test that compares a whole world keeps one copy, as the first
    // test does; the others compare single fields with a fresh garden().
    world.id = QUuid::createUuid();
    world.name = QStringLiteral("Inthe");
    world.type = WorldType::planet;
    world.uwp.starport = Starport::typeB;
    world.uwp.size = 8;
    world.uwp.atmosphere = 10;
    world.uwp.hydrographics = 1;
    world.uwp.population = 6;
    world.uwp.government = 4;
    world.uwp.lawLevel = 7;
    world.uwp.techLevel = TechnologyLevel::ttl12;
    world.uwp.density = 0.97;
    world.uwp.populationMultiplier = 3;
    world.dayLength = 24;
    world.yearLength = 8766;
    world.tradeClasses = {TradeClass::fluidOceans, TradeClass::capital};
    return world;
}

Faction faction(const char* name, const char* shortName)
{
    Faction f;
    f.id = QUuid::createUuid();
    f.name = QString::fromUtf8(name);
    f.shortName = QString::fromUtf8(shortName);
    f.color = FactionColor::teal;
    return f;
}

class WorldEditPanelTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so `home` must stay above `universe`,
    // which takes its path. Destruction runs the other way, and the folder outlives the universe
    // that uses it.
    WorldEditPanelTest() : universe(UniverseFolder(home.path())) {}

    QTemporaryDir home;
    ZozuvuzezUniverse universe;
    ScriptedRandomSource random;
};

TEST_F(WorldEditPanelTest, ShowsTheRowsInOrderWithoutEmitting)
{
    const WorldData world = garden();
    PanelHost host(universe, random, world, 1, 2);
    const WorldEditPanel* panel = host.panel;
    // PanelHost connects to worldChanged only after its first setWorld(), so this count also
    // covers anything the panel might emit later while it settles. The comparison below shows that
    // loading did not alter the world.
    EXPECT_EQ(host.edits, 0);
    EXPECT_EQ(panel->world(), world);
    EXPECT_EQ(panel->findChild<QLineEdit*>()->text(), "Inthe");
    EXPECT_EQ(panel->findChild<QLineEdit*>()->placeholderText(), "World Name");
    EXPECT_EQ(plainText(buttonWithText(panel, "PR:")->text()), "PR: Human");
    EXPECT_EQ(profileLine(panel), "B8A1647-C — 312 D:24h\\Y:1.0y [Fl Cx]");

    QStringList titles;
    // Direct children come in the order they were added to the panel, hidden ones included. That
    // is why both forms of Gravity are in the expected list although only one is shown. Widgets of
    // other types, such as the name field, are skipped.
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* editable = qobject_cast<EditableParameterRow*>(child))
            titles << editable->title();
        else if (auto* parameter = qobject_cast<ParameterLabel*>(child))
            titles << parameter->title() + "(line)";
        else if (auto* parameters = qobject_cast<ParameterStrip*>(child))
            titles << parameters->titles().join("/");
        else if (qobject_cast<DensityLine*>(child))
            titles << "Density";
    }
    EXPECT_EQ(titles, (QStringList{"Starport", "Bases", "Size", "Density", "Gravity",
                                   "Gravity(line)", "Day length/Year length", "Atmosphere",
                                   "Pressure(line)", "Gear Required(line)", "Hydrographics",
                                   "Population", "Government", "Law Level", "Tech Level",
                                   "Trade Classes(line)"}));

    EXPECT_EQ(row(panel, "Starport")->valueText(), "Good");
    EXPECT_EQ(row(panel, "Bases")->valueText(), "None");
    EXPECT_EQ(row(panel, "Size")->valueText(), "12,800 km (Earth)");
    EXPECT_EQ(row(panel, "Gravity")->valueText(), "0.97 G");
    // isVisibleTo() asks whether the widget would show if the panel did, so the check works
    // although this host is never shown.
    EXPECT_TRUE(row(panel, "Gravity")->isVisibleTo(host.panel));
    EXPECT_FALSE(line(panel, "Gravity")->isVisibleTo(host.panel));
    EXPECT_EQ(row(panel, "Population")->valueText(), "3M");
    EXPECT_EQ(line(panel, "Trade Classes")->parameter(), "Fluid Oceans, Capital");
    EXPECT_EQ(panel->findChild<QPlainTextEdit*>()->placeholderText(), "World Notes");
    EXPECT_EQ(plainText(buttonWithText(panel, "World Tags")->text()), "World Tags");
}

TEST_F(WorldEditPanelTest, ADigitMenuOffersTheAllowedValuesAndAChoiceClampsAtOnce)
{
    PanelHost host(universe, random, garden(), 1, 2);
    WorldEditPanel* panel = host.panel;
    QStringList checked;
    // At size 8 the atmosphere may lie five either side, 3 to 13, which makes 11 entries. At size
    // 2 it is 0 to 7, the lower end stopping at 0, which makes the 8 entries expected further
    // down.
    EXPECT_EQ(openedMenuTexts(row(panel, "Atmosphere")->button(), &checked).size(), 11); // 3 to 13
    EXPECT_EQ(checked, (QStringList{"10: " + UWP::atmosphereDescription(10)}));
    EXPECT_EQ(openedMenuTexts(row(panel, "Government")->button(), &checked).first(),
              "1: Company/Corporation");

    // One choice moves three digits. Atmosphere 10 is above the new limit and drops to 7, while
    // hydrographics rises from 1 to 2, so clamping can work in both directions. All of it reaches
    // the host as a single edit.
    choose(row(panel, "Size")->button(), "2: " + UWP::sizeDescription(2));
    EXPECT_EQ(host.edits, 1);
    EXPECT_EQ(host.bound.uwp.size, 2);
    EXPECT_EQ(host.bound.uwp.atmosphere, 7);
    EXPECT_EQ(host.bound.uwp.hydrographics, 2);
    EXPECT_EQ(host.bound, panel->world());
    // The imported capital keeps its class; the fluid oceans go with the atmosphere.
    EXPECT_EQ(host.bound.tradeClasses.back(), TradeClass::capital);
    EXPECT_TRUE(profileLine(panel).startsWith("B272647-C — 312 D:24h\\Y:1.0y ["));
    EXPECT_TRUE(profileLine(panel).endsWith(" Cx]"));
    EXPECT_EQ(row(panel, "Atmosphere")->valueText(), UWP::atmosphereDescription(7));
    // The right names depend on the clamped digits, so the line is compared with the editor's own
    // text rather than with a fixed list.
    EXPECT_EQ(line(panel, "Trade Classes")->parameter(), host.panel->editor().tradeClassNamesText());
    EXPECT_EQ(openedMenuTexts(row(panel, "Atmosphere")->button(), &checked).size(), 8); // 0 to 7
    EXPECT_EQ(checked, (QStringList{"7: " + UWP::atmosphereDescription(7)}));
    // The density 0.97 gave 0.97 G at size 8; at size 2 it gives a quarter of that, 0.2425, shown
    // as 0.24 G. The menu is therefore rebuilt for the new size.
    EXPECT_EQ(openedMenuTexts(row(panel, "Gravity")->button(), &checked),
              (QStringList{"0.21 G", "0.23 G", "0.24 G", "0.25 G", "0.26 G"}));

    choose(row(panel, "Population")->button(), "0: None");
    // A population of 0 does not reset the digits that follow it: government 4 and law level 7
    // stay.
    EXPECT_EQ(host.bound.uwp.government, 4);
    EXPECT_EQ(host.bound.uwp.lawLevel, 7);
    choose(row(panel, "Tech Level")->button(), "TL3: " + eraName(TechnologyLevel::ttl3));
    EXPECT_EQ(host.bound.uwp.techLevel, TechnologyLevel::ttl3);
    // The three edits are size, population and tech level. The menus opened in between only to be
    // read added none.
    EXPECT_EQ(host.edits, 3);
}

TEST_F(WorldEditPanelTest, TheKeyboardOpensAMenuMovesAndChooses)
{
    PanelHost host(universe, random, garden(), 0, 0);
    host.show();
    PencilMenuButton* starport = row(host.panel, "Starport")->button();
    starport->setFocus();
    // Queued before the key press for the same reason as in withOpenMenu(). That helper is not
    // used here because it opens the menu with the mouse, and this test is about Space.
    QTimer::singleShot(0, starport, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        // Starts from a known entry, so that one Down lands on C wherever the menu put its
        // highlight on opening.
        menu->setActiveAction(findAction(menu, "B: Good"));
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(starport, Qt::Key_Space);
    EXPECT_EQ(host.bound.uwp.starport, Starport::typeC);
    EXPECT_EQ(row(host.panel, "Starport")->valueText(), "Routine");

    // Escape closes a menu without a change.
    QTimer::singleShot(0, starport, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QTest::keyClick(starport, Qt::Key_Space);
    // The single edit is the choice of C; the second visit moved the highlight but wrote nothing.
    EXPECT_EQ(host.edits, 1);
}

TEST_F(WorldEditPanelTest, TypingANameWritesEveryKeystrokeAndTabMovesOn)
{
    PanelHost host(universe, random, garden(), 0, 0);
    host.show();
    host.activateWindow();
    // Keyboard focus is only reported for an active window, and the check after Tab reads
    // QApplication::focusWidget().
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    QLineEdit* name = host.panel->findChild<QLineEdit*>();
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_EQ(host.bound.name, "");
    QTest::keyClicks(name, "Regina");
    EXPECT_EQ(host.bound.name, "Regina");
    // One edit for the deletion, which passes through an empty name, and six for the letters of
    // "Regina".
    EXPECT_EQ(host.edits, 7);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(host.bound.name, "Regin");
    // The host writing the world back keeps the cursor where it is.
    name->setCursorPosition(2);
    host.panel->setWorld(host.bound, 0, 0);
    EXPECT_EQ(name->cursorPosition(), 2);
    QTest::keyClick(name, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), buttonWithText(host.panel, "PR:"));
    // Backspace was the eighth edit. Binding the world again and leaving the field with Tab add
    // none.
    EXPECT_EQ(host.edits, 8);
}

TEST_F(WorldEditPanelTest, AHostThatBindsEachEditAgainDisturbsNoTyping)
{
    PanelHost host(universe, random, garden(), 0, 0);
    host.echo = true;
    host.show();
    // Menus are made again only where their entries change.
    const QMenu* starportMenu = row(host.panel, "Starport")->button()->menu();
    const QMenu* atmosphereMenu = row(host.panel, "Atmosphere")->button()->menu();
    const QMenu* basesMenu = row(host.panel, "Bases")->button()->menu();
    QLineEdit* name = host.panel->findChild<QLineEdit*>();
    name->setFocus();
    name->setCursorPosition(2);
    QTest::keyClicks(name, "xy");
    // Typed at position 2 of "Inthe", the letters land between "In" and "the". The host binds the
    // world again after the first letter; if that moved the cursor to the end, the y would be out
    // of place.
    EXPECT_EQ(host.bound.name, "Inxythe");
    EXPECT_EQ(name->cursorPosition(), 4);

    auto* notes = host.panel->findChild<QPlainTextEdit*>();
    notes->setFocus();
    QTest::keyClicks(notes, "Ab");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "c");
    EXPECT_EQ(host.bound.notes, "Ab\nc");
    // Two letters, the line break and one more letter make position 4, so binding again after each
    // key left this cursor alone too.
    EXPECT_EQ(notes->textCursor().position(), 4);

    choose(row(host.panel, "Size")->button(), "2: " + UWP::sizeDescription(2));
    EXPECT_EQ(host.bound.uwp.atmosphere, 7);
    // Two edits come from the name, four from the notes with Return counted, and one from the
    // size. Binding the world again inside the signal handler starts no further edits.
    EXPECT_EQ(host.edits, 7);
    EXPECT_EQ(host.panel->world(), host.bound);
    EXPECT_EQ(row(host.panel, "Starport")->button()->menu(), starportMenu);
    EXPECT_EQ(row(host.panel, "Bases")->button()->menu(), basesMenu);
    // The size choice changes the allowed atmospheres, so this menu must be new, while starports
    // and bases do not depend on the size.
    EXPECT_NE(row(host.panel, "Atmosphere")->button()->menu(), atmosphereMenu);
}

TEST_F(WorldEditPanelTest, NotesAreMultiLineAndWrittenAsTyped)
{
    PanelHost host(universe, random, garden(), 0, 0);
    host.show();
    auto* notes = host.panel->findChild<QPlainTextEdit*>();
    notes->setFocus();
    // Measured after show(), when the field has its laid-out height, so that the growth can be
    // compared with it.
    const int oneLine = notes->height();
    QTest::keyClicks(notes, "Ruins");
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, "Storms");
    EXPECT_EQ(host.bound.notes, "Ruins\n\nStorms");
    EXPECT_GT(notes->height(), oneLine);
    // Typing notes must not work the trade classes out again, which could drop imported ones.
    EXPECT_EQ(host.bound.tradeClasses, garden().tradeClasses);
}

TEST_F(WorldEditPanelTest, BasesToggleFromTheirMenuInCaseOrder)
{
    PanelHost host(universe, random, garden(), 0, 0);
    PencilMenuButton* bases = row(host.panel, "Bases")->button();
    QStringList checked;
    const QStringList entries = openedMenuTexts(bases, &checked);
    ASSERT_EQ(entries.size(), 11);
    EXPECT_EQ(entries.first(), "C: Corsair Base");
    EXPECT_EQ(entries.last(), "W: " + name(Base::wayStation));
    EXPECT_TRUE(checked.isEmpty());

    // Chosen in reverse on purpose. The set compares equal in any order, so it is the row text and
    // the "NS" of the profile line that prove the sorted order.
    choose(bases, "S: Scout Base");
    choose(bases, "N: Imperial Naval Base");
    EXPECT_EQ(host.bound.uwp.bases, (std::set<Base>{Base::imperialNavalBase, Base::scoutBase}));
    EXPECT_EQ(row(host.panel, "Bases")->valueText(), "N: Imperial Naval Base, S: Scout Base");
    EXPECT_TRUE(profileLine(host.panel).startsWith("B8A1647-C NS "));
    openedMenuTexts(bases, &checked);
    EXPECT_EQ(checked, (QStringList{"N: Imperial Naval Base", "S: Scout Base"}));

    // Choosing a checked entry again takes the base away and leaves the other one.
    choose(bases, "S: Scout Base");
    EXPECT_EQ(host.bound.uwp.bases, (std::set<Base>{Base::imperialNavalBase}));
    EXPECT_EQ(host.bound.tradeClasses, garden().tradeClasses);
}

TEST_F(WorldEditPanelTest, GravityChoiceSetsTheDensityAndSize0ShowsALine)
{
    WorldData small = garden();
    small.uwp.size = 4;
    small.uwp.atmosphere = 6;
    small.uwp.hydrographics = 5;
    small.uwp.density = 0.9;
    PanelHost host(universe, random, small, 0, 0);
    // Size 4 halves the density, so the world starts at 0.45 G and the choice of 0.50 G stands for
    // density 1.0. The comparison is exact, so the density must not pick up a rounding error on
    // the way.
    choose(row(host.panel, "Gravity")->button(), "0.50 G");
    EXPECT_EQ(host.bound.uwp.density, 1.0);
    EXPECT_EQ(host.bound.tradeClasses, small.tradeClasses);
    EXPECT_EQ(row(host.panel, "Gravity")->valueText(), "0.50 G");
    EXPECT_EQ(host.panel->findChild<DensityLine*>()->densityText(), "1");

    choose(row(host.panel, "Size")->button(), "0: " + UWP::sizeDescription(0));
    // Both widgets carry the title Gravity and exactly one is visible: at size 0 there is nothing
    // to choose, so the read-only line takes the place of the row.
    EXPECT_FALSE(row(host.panel, "Gravity")->isVisibleTo(host.panel));
    EXPECT_TRUE(line(host.panel, "Gravity")->isVisibleTo(host.panel));
    EXPECT_EQ(line(host.panel, "Gravity")->parameter(), "Negligible G");
}

TEST_F(WorldEditPanelTest, TheRaceMenuFollowsTheUniversesNotation)
{
    PanelHost host(universe, random, garden(), 0, 0);
    QAbstractButton* race = buttonWithText(host.panel, "PR:");
    EXPECT_TRUE(openedMenuTexts(race).contains("Sathar"));

    // A universe whose first main world writes "TL…" offers the other races.
    HexData hex;
    hex.id = QUuid::createUuid();
    Star star;
    WorldData main = garden();
    // The flag marks this as the main world, and its tech level, ttl12, sets the notation. The
    // panel is not bound again afterwards, so the open menu must follow the universe by itself.
    main.mainWorld = true;
    star.worlds = {main};
    hex.starSystem.stars = {star};
    universe.setData({hex});
    EXPECT_EQ(openedMenuTexts(race),
              (QStringList{"Aslan", "Corporation", "Droyne", "Hiver", "Human", "K'kree", "Mixed",
                           "None", "Solomani", "Unknown", "Vargr", "Vilani", "Zhodani"}));
    choose(race, "Vargr");
    EXPECT_EQ(host.bound.prevalentRace, Race::vargr);
    EXPECT_EQ(plainText(race->text()), "PR: Vargr");
}

TEST_F(WorldEditPanelTest, TheDiceRollTwoTagsAndTheMenuTogglesThem)
{
    WorldData tagged = garden();
    tagged.worldTags = {WorldTag::gov4, WorldTag::robots};
    PanelHost host(universe, random, tagged, 0, 0);
    // The row is found through the dice button and kept, because the chips inside it change with
    // the tags while the row stays.
    QWidget* tagRow = host.panel->findChild<DiceButton*>()->parentWidget();
    EXPECT_EQ(chipTexts(tagRow), (QStringList{"Representative Democracy", "Robots"}));

    // Each pair is a bound and the value to draw. The bounds run from 127 down to 2, one draw for
    // each step of shuffling 127 entries, although only the first two tags are kept. The first two
    // values decide the result; the zeros just feed the rest, and finished() confirms that none is
    // left over.
    random.append({127, 126});
    random.append({126, 3});
    for (quint64 bound = 125; bound >= 2; --bound)
        random.append({bound, 0});
    QTest::mouseClick(host.panel->findChild<DiceButton*>(), Qt::LeftButton);
    EXPECT_TRUE(random.finished());
    // The roll replaces the two old tags instead of adding to them, and keeps the order in which
    // they were drawn.
    EXPECT_EQ(host.bound.worldTags, (std::vector<WorldTag>{WorldTag::slfSCC, WorldTag::doomedWorld}));
    EXPECT_EQ(chipTexts(tagRow), (QStringList{"Slf Scc", "Doomed World"}));
    QAbstractButton* menuButton = buttonWithText(host.panel, "World Tags");
    EXPECT_EQ(plainText(menuButton->text()), "World Tags (2)");

    QStringList categories;
    QStringList environment;
    QStringList checkedEnvironment;
    withOpenMenu(menuButton, [&](QMenu* menu) {
        categories = menuTexts(menu);
        QMenu* submenu = findAction(menu, "Environment")->menu();
        environment = menuTexts(submenu);
        checkedEnvironment = checkedTexts(submenu);
        // Choosing an entry as the keyboard does: into the submenu, onto the entry, Return.
        QMenu* zones = findAction(menu, "Travel Zones")->menu();
        // Right opens a submenu only from its highlighted entry, so that entry is made active
        // first.
        menu->setActiveAction(zones->menuAction());
        QTest::keyClick(menu, Qt::Key_Right);
        zones->setActiveAction(findAction(zones, "Amber Zone"));
        QTest::keyClick(zones, Qt::Key_Return);
    });
    EXPECT_EQ(categories, (QStringList{"Environment", "Society & Politics", "Power & Conflict",
                                       "People & Species", "Economy & Tech", "Mystery & Peril",
                                       "Travel Zones"}));
    EXPECT_EQ(environment.size(), 19);
    EXPECT_EQ(environment.first(), "Badlands World");
    // Only Doomed World is checked here, since the other rolled tag is not in this category.
    EXPECT_EQ(checkedEnvironment, (QStringList{"Doomed World"}));
    EXPECT_EQ(host.bound.worldTags,
              (std::vector<WorldTag>{WorldTag::slfSCC, WorldTag::doomedWorld, WorldTag::amberZone}));
    EXPECT_EQ(plainText(menuButton->text()), "World Tags (3)");
    EXPECT_EQ(chipTexts(tagRow), (QStringList{"Slf Scc", "Doomed World", "Amber Zone"}));
    // The roll counts as one edit although it changes two tags; the Amber Zone is the second.
    EXPECT_EQ(host.edits, 2);
}

TEST_F(WorldEditPanelTest, ManyTagsStayOnOneLineWithinTheWidth)
{
    WorldData tagged = garden();
    const std::vector<WorldTag> pool = WorldEditor::selectableTags();
    tagged.worldTags.assign(pool.begin(), pool.begin() + 14);
    PanelHost host(universe, random, tagged, 0, 0);
    host.show();
    QApplication::processEvents();
    // All Chip children are taken here, so the count of 14 also shows that no counting chip has
    // replaced some of the tags.
    const QList<Chip*> chips = host.panel->findChild<DiceButton*>()->parentWidget()->findChildren<Chip*>();
    ASSERT_EQ(chips.size(), 14);
    for (const Chip* chip : chips)
        EXPECT_EQ(chip->y(), chips.first()->y());
    EXPECT_EQ(host.panel->width(), 510);
    // The chips sit in a content widget, which sits in the viewport of the scroll area, which is
    // the strip. A change to that nesting breaks this climb, and the assertion below catches it.
    auto* strip = qobject_cast<ChipStrip*>(chips.first()->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(strip, nullptr);
    EXPECT_GT(strip->height(), chips.first()->height());
    EXPECT_TRUE(strip->horizontalScrollBar()->isVisible());

    // Back to two tags the strip is one chip high again.
    host.panel->setWorld(garden(), 0, 0);
    host.panel->toggleWorldTag(WorldTag::plague);
    QApplication::processEvents();
    // garden() has no tags, so toggling one leaves a single chip, which fits without the scroll
    // bar.
    EXPECT_EQ(strip->chips().size(), 1);
    EXPECT_FALSE(strip->horizontalScrollBar()->isVisible());
}

TEST_F(WorldEditPanelTest, FactionsAreAddedOnceFromTheMenuAndCleared)
{
    universe.setFactions({faction("Zeta Combine", "ZC"), faction("Outer Rim", "ORC"),
                          faction("Smith & Sons", "SAS")});
    PanelHost host(universe, random, garden(), 0, 0);
    QAbstractButton* menu = buttonWithText(host.panel, "Factions");
    QWidget* factionRow = menu->parentWidget();
    // The menu sorts by name, while the universe keeps the order given above. The ampersand must
    // come through as text and not as a keyboard shortcut.
    EXPECT_EQ(openedMenuTexts(menu),
              (QStringList{"Outer Rim (ORC)", "Smith & Sons (SAS)", "Zeta Combine (ZC)"}));

    choose(menu, "Zeta Combine (ZC)");
    choose(menu, "Outer Rim (ORC)");
    choose(menu, "Zeta Combine (ZC)");
    // Three choices make two edits: choosing a faction that is already there is ignored and writes
    // nothing.
    EXPECT_EQ(host.edits, 2);
    EXPECT_EQ(host.bound.factionIDs,
              (std::vector<QUuid>{universe.factions()[0].id, universe.factions()[1].id}));
    EXPECT_EQ(chipTexts(factionRow), (QStringList{"ZC", "ORC"}));

    // A change in the universe shows at once.
    test::editRecord(universe, universe.factions(), 0, [](Faction& record) { record.shortName = "ZK"; });
    EXPECT_EQ(chipTexts(factionRow), (QStringList{"ZK", "ORC"}));

    QToolButton* clear = nullptr;
    // The clear button shows no text, which sets it apart from the menu button in the same row.
    for (auto* button : factionRow->findChildren<QToolButton*>())
        if (button != menu && button->text().isEmpty())
            clear = button;
    ASSERT_NE(clear, nullptr);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(host.bound.factionIDs.empty());
    EXPECT_TRUE(chipTexts(factionRow).isEmpty());
    EXPECT_EQ(host.edits, 3);
}

TEST_F(WorldEditPanelTest, FactionsMissingFromTheUniverseShowNoChipAndStillClear)
{
    WorldData world = garden();
    world.factionIDs = {QUuid::createUuid(), QUuid::createUuid()};
    PanelHost host(universe, random, world, 0, 0);
    QWidget* factionRow = buttonWithText(host.panel, "Factions")->parentWidget();
    // Ids that the universe does not know give no chip, so the row looks empty while the world
    // still holds two of them.
    EXPECT_TRUE(chipTexts(factionRow).isEmpty());
    for (auto* button : factionRow->findChildren<QToolButton*>())
        if (button->text().isEmpty())
            QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(host.bound.factionIDs.empty());
    // Clearing both ids at once is one edit.
    EXPECT_EQ(host.edits, 1);
}

TEST_F(WorldEditPanelTest, ImportedDigitsBeyondTheRulesOfferTheirOwnValue)
{
    WorldData imported = garden();
    imported.uwp.population = 33;
    imported.uwp.government = 30;
    imported.uwp.lawLevel = 33;
    PanelHost host(universe, random, imported, 0, 0);
    QStringList checked;
    // The rules leave no government for a population of 33, so the menu falls back to the stored
    // value alone, checked. The row thus still has a menu that agrees with what it shows.
    EXPECT_EQ(openedMenuTexts(row(host.panel, "Government")->button(), &checked),
              (QStringList{"30: Undefined"}));
    EXPECT_EQ(checked, (QStringList{"30: Undefined"}));
    EXPECT_EQ(openedMenuTexts(row(host.panel, "Law Level")->button()).size(), 1);
    choose(row(host.panel, "Starport")->button(), "A: Excellent");
    // Editing another field leaves the imported digits as they are. Clamping belongs to choices
    // that affect a digit, such as the size, not to every write.
    EXPECT_EQ(host.bound.uwp.government, 30);
    EXPECT_EQ(host.bound.uwp.lawLevel, 33);
    EXPECT_EQ(host.bound.uwp.population, 33);
}

// Set KELVARA_SCREENSHOT_DIR to keep the picture of the panel in its host for a look.
TEST_F(WorldEditPanelTest, DrawsThePanelInItsHost)
{
    universe.setFactions({faction("Outer Rim", "ORC"), faction("Zeta Combine", "ZC")});
    WorldData world = garden();
    world.uwp.bases = {Base::navalBase, Base::scoutBase};
    world.worldTags = {WorldTag::area51, WorldTag::hostileBiosphere, WorldTag::gov4};
    world.factionIDs = {universe.factions()[0].id, universe.factions()[1].id};
    world.notes = QStringLiteral("Fluid oceans of ammonia.\nThe capital sits on the only island.");
    PanelHost host(universe, random, world, 1, 2);
    // Takes the size that the layout asks for, so that the picture shows the whole panel.
    host.resize(host.sizeHint());
    host.show();
    QApplication::processEvents();
    const QImage image = host.grab().toImage();
    EXPECT_GE(image.width(), 510);
    EXPECT_GT(image.height(), 400);
    QImage sizeMenu;
    QImage tagMenu;
    withOpenMenu(row(host.panel, "Size")->button(), [&](QMenu* menu) { sizeMenu = menu->grab().toImage(); });
    withOpenMenu(buttonWithText(host.panel, "World Tags"), [&](QMenu* menu) {
        QMenu* environment = findAction(menu, "Environment")->menu();
        menu->setActiveAction(environment->menuAction());
        QTest::keyClick(menu, Qt::Key_Right);
        // The menu and its submenu are separate popup windows, and grabbing one does not include
        // the other. They are painted side by side, as wide as both together and as high as the
        // taller one; white fills what the shorter leaves free.
        QImage both(menu->width() + environment->width(), std::max(menu->height(), environment->height()),
                    QImage::Format_ARGB32);
        both.fill(Qt::white);
        QPainter painter(&both);
        painter.drawImage(0, 0, menu->grab().toImage());
        painter.drawImage(menu->width(), 0, environment->grab().toImage());
        tagMenu = both;
    });
    EXPECT_FALSE(sizeMenu.isNull());

    // A belt: the gravity is a read-only line and the day drops out of the profile line.
    WorldData belt = garden();
    belt.type = WorldType::planetoidBelt;
    belt.uwp.size = 0;
    belt.uwp.atmosphere = 0;
    belt.uwp.hydrographics = 0;
    belt.tradeClasses = {TradeClass::asteroid};
    // Without tags, name and notes the second picture also shows the panel in its empty state.
    belt.worldTags.clear();
    belt.name.clear();
    belt.notes.clear();
    PanelHost beltHost(universe, random, belt, 1, 2);
    beltHost.resize(beltHost.sizeHint());
    beltHost.show();
    QApplication::processEvents();
    const QImage beltImage = beltHost.grab().toImage();
    // Without the variable nothing is written, and the test rests on the size checks and the
    // grabbed menu. With it, a failed save fails the test.
    if (const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(image.save(folder + QStringLiteral("/world_edit_panel.png")));
        EXPECT_TRUE(sizeMenu.save(folder + QStringLiteral("/world_edit_panel_size_menu.png")));
        EXPECT_TRUE(tagMenu.save(folder + QStringLiteral("/world_edit_panel_tag_menu.png")));
        EXPECT_TRUE(beltImage.save(folder + QStringLiteral("/world_edit_panel_belt.png")));
    }
}

} // namespace
} // namespace kelvara
