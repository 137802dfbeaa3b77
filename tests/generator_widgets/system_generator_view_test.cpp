/*
 * Operates the generator screen as a user would, with clicks and key presses on widgets found by
 * object name, and checks labels, enabled states, the controller's data and the stored universe.
 * The fixture owns a temporary home, a universe in its folder and a random source, and open()
 * builds and shows the screen on them. What a test needs in the universe or on disk beforehand has
 * to be there before open(). Options take effect on the system when the generate button is
 * pressed, and the store button then puts the result into the universe and its file.
 */
#include "generator/widgets/system_generator_view.h"

#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"
#include "systems/widgets/system_worlds_view.h"
#include "widgets/integer_field.h"
#include "widgets/stepper.h"
#include "widgets/pencil_menu_button.h"
#include "widgets/tech_level_picker.h"
#include "worlds/widgets/editable_parameter_row.h"
#include "worlds/widgets/world_edit_panel.h"

#include "generator/roll_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kelvara;
using namespace kelvara::testing;

namespace {

// Finds a descendant by type and object name. A miss is recorded with the name and null is
// returned, because the fatal ASSERT macros of GoogleTest can't be used in a function that returns
// a value.
template <typename T = QWidget>
T* child(const QWidget& view, const char* name)
{
    T* found = view.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString labelText(const QWidget& view, const char* name)
{
    const QLabel* label = child<QLabel>(view, name);
    return label ? label->text() : QString();
}

// The smallest universe content that settles the notation: one star with one main world, whose
// ttl9 is a Traveller level. It lies at column 4, row 4, away from the hex 0101 on which the
// screen opens.
HexData travellerHex()
{
    WorldData world;
    world.id = QUuid::createUuid();
    world.mainWorld = true;
    world.uwp.techLevel = TechnologyLevel::ttl9;
    Star star;
    star.id = QUuid::createUuid();
    star.worlds = {world};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = {0, 0, 4, 4};
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.stars = {star};
    return hex;
}

// Parses the saved file into a second universe, so that a test sees what was written and not what
// the first one still holds in memory. Null means that the file could not be opened.
std::unique_ptr<ZozuvuzezUniverse> readFromDisk(const ZozuvuzezUniverse& universe)
{
    QFile file(universe.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return ZozuvuzezUniverse::read(file.readAll(), universe.folder()).universe;
}

// Clicks the box of a toggle, which may be laid out wider than its text.
void clickToggle(QCheckBox* toggle)
{
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(6, toggle->height() / 2));
}

// Opens the pencil menu of the panel's row with the title, moves to the entry that starts with
// `entry` and presses Return, as a user does with the keyboard.
void chooseInPanel(const WorldEditPanel& panel, const QString& rowTitle, const QString& entry)
{
    // Rows are told apart by their title.
    EditableParameterRow* row = nullptr;
    for (auto* candidate : panel.findChildren<EditableParameterRow*>()) {
        if (candidate->title() == rowTitle)
            row = candidate;
    }
    // Leaves this helper but not the calling test, which continues and has to check the result of
    // the choice itself.
    ASSERT_NE(row, nullptr) << rowTitle.toStdString();
    bool chosen = false;
    // Has to be scheduled before the click. The menu runs its own event loop while it is open, so
    // the click does not return until the menu closes, and the timer fires inside that loop. This
    // is also why the lambda can refer to local variables.
    QTimer::singleShot(0, row, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            if (action->text().startsWith(entry)) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        }
        // Without a matching entry the menu must still be closed, or the click below would wait
        // for good.
        menu->close();
    });
    QTest::mouseClick(row->button(), Qt::LeftButton);
    EXPECT_TRUE(chosen) << "no entry " << entry.toStdString() << " in the menu of " << rowTitle.toStdString();
}

// Ctrl+A selects the old content, so the typed text replaces it. Nothing is committed yet: for
// number fields the caller still has to send Tab or Return.
void typeInto(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// The order of the members matters. The home must exist before the universe asks for its folder,
// and the view comes last so that it is destroyed first, while the universe and random source it
// was given are still alive.
class GeneratorScreenTest : public ::testing::Test {
protected:
    GeneratorScreenTest() : universe(home.folder()), random(41) {}

    // A separate step and not part of the constructor, so that a test can fill the universe or
    // queue rolls first.
    SystemGeneratorView& open()
    {
        view = std::make_unique<SystemGeneratorView>(universe, random, QStringLiteral("1.4"), QStringLiteral("27"));
        // Gives the widgets their real positions, which mouse clicks and the layout test depend
        // on. show() is needed as well, since isVisible() is false for children of a hidden
        // window.
        view->resize(view->sizeHint());
        view->show();
        return *view;
    }

    test::TempHome home;
    ZozuvuzezUniverse universe;
    ScriptThenSeeded random;
    std::unique_ptr<SystemGeneratorView> view;
};

} // namespace

TEST_F(GeneratorScreenTest, OpensOnAnEmptyUniverseWithTheDefaultsAndAGeneratedSystem)
{
    SystemGeneratorView& screen = open();
    // A system is there from the start, without a press on the generate button.
    EXPECT_EQ(screen.controller().starSystem().stars.size(), 1u);
    EXPECT_NE(screen.controller().mainWorld(), nullptr);
    EXPECT_EQ(labelText(screen, "generatorTitle"), "Kelvara Generator");
    EXPECT_EQ(labelText(screen, "generatorSubtitle"), "by Tolvane, version 1.4.27");
    EXPECT_EQ(child<QPushButton>(screen, "storeButton")->text(), "Save");
    // The sector comes first, 00, then column 01 and row 01.
    EXPECT_EQ(labelText(screen, "hexLabel"), "HEX: 00-0101");
    EXPECT_EQ(labelText(screen, "techLevelHeading"), "Tech Level (SWN)");
    EXPECT_TRUE(child(screen, "notationToggle")->isVisible());
    // The toggle and the lock exclude each other: an empty universe leaves the choice open.
    EXPECT_FALSE(child(screen, "notationLock")->isVisible());
    EXPECT_EQ(child<QCheckBox>(screen, "zozuvuzezsToggle")->text(), "Zozuvuzezs");
    EXPECT_EQ(child<QCheckBox>(screen, "satharToggle")->text(), "Sathar");
    auto* picker = child<TechLevelPicker>(screen, "maxTechLevelPicker");
    EXPECT_EQ(picker->level(), TechnologyLevel::tl4);
    QStringList offered;
    for (int i = 0; i < picker->count(); ++i)
        offered << picker->itemText(i);
    EXPECT_EQ(offered, (QStringList{"0", "1", "2", "3", "4", "4+", "5", "6"}));
    EXPECT_EQ(labelText(screen, "maxTechLevelLabel"), "Max TL");
    ASSERT_NE(screen.worldEditPanel(), nullptr);
    EXPECT_EQ(screen.worldEditPanel()->world(), *screen.controller().mainWorld());
}

TEST_F(GeneratorScreenTest, StarOptionsEnableEachOtherAndTheNotationSwitchChangesTheLevels)
{
    SystemGeneratorView& screen = open();
    auto* randomStar = child<QCheckBox>(screen, "randomStarToggle");
    auto* binary = child<QCheckBox>(screen, "binaryToggle");
    auto* randomLuminosity = child<QCheckBox>(screen, "randomLuminosityToggle");
    auto* spectralType = child<QComboBox>(screen, "spectralTypePicker");
    // While the star is random, a binary system can be asked for and the pickers for type,
    // temperature and luminosity are off. Switching to a chosen star turns this round.
    EXPECT_TRUE(binary->isEnabled());
    EXPECT_FALSE(randomLuminosity->isEnabled());
    EXPECT_FALSE(spectralType->isEnabled());

    randomStar->setFocus();
    QTest::keyClick(randomStar, Qt::Key_Space);
    EXPECT_FALSE(screen.controller().randomStar());
    EXPECT_FALSE(binary->isEnabled());
    EXPECT_TRUE(randomLuminosity->isEnabled());
    EXPECT_TRUE(spectralType->isEnabled());
    EXPECT_TRUE(child<QComboBox>(screen, "temperaturePicker")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(screen, "luminosityPicker")->isEnabled());

    clickToggle(child<QCheckBox>(screen, "notationToggle"));
    EXPECT_EQ(labelText(screen, "techLevelHeading"), "Tech Level (Traveller)");
    auto* picker = child<TechLevelPicker>(screen, "maxTechLevelPicker");
    // The maximum moves with the notation, from tl4 to ttl15, and the picker is filled with 23
    // levels instead of 8.
    EXPECT_EQ(picker->level(), TechnologyLevel::ttl15);
    EXPECT_EQ(picker->count(), 23);
    EXPECT_EQ(picker->currentText(), "TL15");

    // With random levels off, the picker no longer sets an upper limit but the exact level, as its
    // new label says. The next generated main world must then have ttl15.
    clickToggle(child<QCheckBox>(screen, "randomTLToggle"));
    EXPECT_EQ(labelText(screen, "maxTechLevelLabel"), "Tech Level");
    QTest::mouseClick(child<QPushButton>(screen, "generateButton"), Qt::LeftButton);
    EXPECT_EQ(screen.controller().mainWorld()->uwp.techLevel, TechnologyLevel::ttl15);
}

// Every heading of the options column, "Tech Level (Traveller)" included, stands on one line
// inside the column, so the controls below it stay where they are.
TEST_F(GeneratorScreenTest, OptionsHeadingsFitOnOneLine)
{
    SystemGeneratorView& screen = open();
    QWidget* column = child(screen, "generatorOptions");
    auto* techHeading = child<QLabel>(screen, "techLevelHeading");
    auto* toggle = child<QCheckBox>(screen, "notationToggle");
    // The toggle lies below the heading, so its top edge would move down if a longer heading
    // wrapped onto a second line.
    const int controlsTop = toggle->mapTo(column, QPoint()).y();
    // The screen opens in SWN, so the first click leads to Traveller and the second one back. The
    // list has to keep this order.
    for (const QString& expected : {QStringLiteral("Tech Level (Traveller)"), QStringLiteral("Tech Level (SWN)")}) {
        clickToggle(toggle);
        // Lets a pending layout run before positions are measured.
        QCoreApplication::processEvents();
        ASSERT_EQ(techHeading->text(), expected);
        EXPECT_EQ(toggle->mapTo(column, QPoint()).y(), controlsTop) << expected.toStdString();
    }
    for (QLabel* label : column->findChildren<QLabel*>()) {
        // Headings are recognised by sharing the font of the tech level heading; labels in other
        // fonts are left out.
        if (label->font() != techHeading->font())
            continue;
        const QFontMetrics metrics(label->font());
        // Width and height are both needed: a clipped heading would still be one line high, and a
        // wrapped one could still fit the width.
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->contentsRect().width()) << label->text().toStdString();
        EXPECT_LT(label->height(), 2 * metrics.lineSpacing()) << label->text().toStdString();
        EXPECT_GE(label->mapTo(column, QPoint()).x(), 0);
        EXPECT_LE(label->mapTo(column, QPoint(label->width(), 0)).x(), column->width());
    }
}

TEST_F(GeneratorScreenTest, AUniverseInTheTLNotationLocksTheSwitchAndNamesItsPowers)
{
    // Set before the screen is built, so that it starts out locked to the notation of the stored
    // world.
    universe.setData({travellerHex()});
    SystemGeneratorView& screen = open();
    EXPECT_FALSE(child(screen, "notationToggle")->isVisible());
    EXPECT_TRUE(child(screen, "notationLock")->isVisible());
    EXPECT_EQ(labelText(screen, "notationLockText"), "Locked to Traveller");
    EXPECT_EQ(labelText(screen, "techLevelHeading"), "Tech Level (Traveller)");
    // The object names stay the same in both notations and just the texts change, so the toggles
    // can still be found.
    EXPECT_EQ(child<QCheckBox>(screen, "zozuvuzezsToggle")->text(), "Imperium");
    EXPECT_EQ(child<QCheckBox>(screen, "satharToggle")->text(), "Zhodani");
    EXPECT_EQ(child<TechLevelPicker>(screen, "maxTechLevelPicker")->currentText(), "TL15");
    // The lock reaches the generator too and is not just a matter of labels.
    EXPECT_TRUE(usesTravellerNotation(screen.controller().mainWorld()->uwp.techLevel));

    // Set KELVARA_SCREENSHOT_DIR to look at the screen.
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        // Gives the window time to paint before it is grabbed.
        QTest::qWait(20);
        EXPECT_TRUE(screen.grab(QRect(0, 0, screen.width(), 700)).save(QDir(folder).filePath(QStringLiteral("generator_traveller.png"))));
    }
}

TEST_F(GeneratorScreenTest, SectorSteppersStopAtTheirBoundsAndTheFieldsClampWhatIsTyped)
{
    SystemGeneratorView& screen = open();
    auto* sectorX = child<Stepper>(screen, "sectorXStepper");
    sectorX->setFocus();
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(sectorX, Qt::Key_Down);
        shown << sectorX->text();
    }
    // Sectors below 0 are shown as letters, A for -1 and B for -2. The third press changes nothing
    // because -2 is the lower bound, and the coordinates checked at the end contain that -2.
    EXPECT_EQ(shown, (QStringList{"X: A", "X: B", "X: B"}));
    EXPECT_EQ(labelText(screen, "hexLabel"), "HEX: B0-0101");

    auto* column = child<IntegerField>(screen, "columnField");
    auto* row = child<IntegerField>(screen, "rowField");
    struct Case {
        IntegerField* field;
        const char* typed;
        qint64 kept;
    };
    // Columns are held between 1 and 32 and rows between 1 and 40. The last case of each field, 12
    // and 39, stays in place and feeds the coordinates checked after the loop, so the order
    // counts.
    const Case cases[] = {{column, "0", 1}, {column, "33", 32}, {column, "-7", 1},
                          {column, "12", 12}, {row, "41", 40}, {row, "0", 1}, {row, "39", 39}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(c.field, QString::fromLatin1(c.typed));
        // Clamping happens when the field is left, not while typing; the text has to show the
        // corrected number as well.
        QTest::keyClick(c.field, Qt::Key_Tab);
        EXPECT_EQ(c.field->value(), c.kept);
        EXPECT_EQ(c.field->text(), QString::number(c.kept));
    }
    EXPECT_EQ(screen.controller().coordinates(), (GalacticCoordinates{-2, 0, 12, 39}));
    EXPECT_EQ(labelText(screen, "hexLabel"), "HEX: B0-1239");
}

TEST_F(GeneratorScreenTest, AFailedSaveKeepsTheSystemInTheUniverseAndTheButtonReadsReplace)
{
    // A directory at the path of the universe file makes it impossible to write the file, which
    // provokes the failure without touching permissions.
    ASSERT_TRUE(QDir().mkpath(universe.filePath()));
    SystemGeneratorView& screen = open();
    QTest::mouseClick(child<QPushButton>(screen, "storeButton"), Qt::LeftButton);
    EXPECT_TRUE(universe.lastSaveFailure().has_value());
    // The failure concerns the file alone: the system is in memory, so the hex counts as occupied
    // and the button changes to Replace.
    ASSERT_EQ(universe.data().size(), 1u);
    EXPECT_EQ(universe.data().front().starSystem.stars, screen.controller().starSystem().stars);
    EXPECT_EQ(child<QPushButton>(screen, "storeButton")->text(), "Replace");
    // The universe now has a system: the notation is locked.
    EXPECT_FALSE(child(screen, "notationToggle")->isVisible());
    EXPECT_EQ(labelText(screen, "notationLockText"), "Locked to SWN");
}

TEST_F(GeneratorScreenTest, ABinarySystemIsShownWithBothStarsAndItsWorldsByStar)
{
    SystemGeneratorView& screen = open();
    // The toggle just sets the option. The second star appears with the next generated system.
    clickToggle(child<QCheckBox>(screen, "binaryToggle"));
    EXPECT_TRUE(screen.controller().binary());
    QTest::mouseClick(child<QPushButton>(screen, "generateButton"), Qt::LeftButton);
    const StarSystem& system = screen.controller().starSystem();
    ASSERT_EQ(system.stars.size(), 2u);
    EXPECT_EQ(labelText(screen, "starsLabel"), "B:");
    EXPECT_EQ(labelText(screen, "secondStarCode"), system.stars[1].code());

    auto* worlds = child<SystemWorldsView>(screen, "systemWorldsView");
    // The other worlds are folded away at first.
    QTest::mouseClick(worlds->disclosureButton(), Qt::LeftButton);
    EXPECT_TRUE(worlds->showOtherWorlds());
    // The unfolded list needs more room, so the window takes its new preferred size before it is
    // grabbed.
    screen.resize(screen.sizeHint());

    // Set KELVARA_SCREENSHOT_DIR to look at the screen.
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.grab().save(QDir(folder).filePath(QStringLiteral("generator_binary.png"))));
    }
}

TEST_F(GeneratorScreenTest, AUserGeneratesEditsTheMainWorldChoosesAHexAndSaves)
{
    SystemGeneratorView& screen = open();

    // A chosen K5 star with a rolled luminosity: the roll and the mass come from the script.
    auto* randomStar = child<QCheckBox>(screen, "randomStarToggle");
    randomStar->setFocus();
    QTest::keyClick(randomStar, Qt::Key_Space);
    auto* spectralType = child<QComboBox>(screen, "spectralTypePicker");
    spectralType->setFocus();
    QTest::keyClick(spectralType, Qt::Key_Down);  // G to K
    auto* temperature = child<QComboBox>(screen, "temperaturePicker");
    temperature->setFocus();
    // Five steps down from temperature 0 give the 5 in K5.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(temperature, Qt::Key_Down);
    appendFlux(random.script(), 0);  // V
    // The mass is one draw from 2^53 + 1 possible values and not a die roll; result 0 is the
    // lowest of them. The main world and the rest then come from the seeded numbers.
    random.script().append({(quint64(1) << 53) + 1, 0});
    QTest::mouseClick(child<QPushButton>(screen, "generateButton"), Qt::LeftButton);
    EXPECT_TRUE(random.script().finished());
    EXPECT_EQ(labelText(screen, "firstStarCode"), "K5-V");
    EXPECT_EQ(child<QComboBox>(screen, "luminosityPicker")->currentText(), "V");

    // The main world's size through the panel.
    WorldEditPanel* panel = screen.worldEditPanel();
    ASSERT_NE(panel, nullptr);
    // Picks a size that differs from the rolled one, since choosing the current size would prove
    // nothing: 2 becomes 3, and everything else becomes 2.
    const qint64 newSize = screen.controller().mainWorld()->uwp.size == 2 ? 3 : 2;
    // The colon belongs to the search text, so that 2 does not match a longer number beginning
    // with 2.
    chooseInPanel(*panel, QStringLiteral("Size"), QString::number(newSize) + QStringLiteral(": "));
    ASSERT_EQ(screen.controller().mainWorld()->uwp.size, newSize);

    // Name, notes and hex, typed.
    typeInto(child(screen, "systemNameField"), QStringLiteral("Nova"));
    QTest::keyClick(child(screen, "systemNameField"), Qt::Key_Tab);
    // The notes get no Tab of their own; typing into the next field moves the focus away.
    typeInto(child(screen, "notesField"), QStringLiteral("Quiet."));
    typeInto(child(screen, "columnField"), QStringLiteral("7"));
    QTest::keyClick(child(screen, "columnField"), Qt::Key_Tab);
    // Beyond the last row, so Return commits 40, and the hex reads 0740.
    typeInto(child(screen, "rowField"), QStringLiteral("44"));
    QTest::keyClick(child(screen, "rowField"), Qt::Key_Return);
    EXPECT_EQ(labelText(screen, "hexLabel"), "HEX: 00-0740");

    auto* store = child<QPushButton>(screen, "storeButton");
    EXPECT_EQ(store->text(), "Save");
    QTest::mouseClick(store, Qt::LeftButton);
    EXPECT_EQ(store->text(), "Replace");

    // Read back after the button has already changed, because Replace alone says nothing about the
    // file, as the test of the failed save shows.
    const auto fromDisk = readFromDisk(universe);
    ASSERT_TRUE(fromDisk);
    ASSERT_EQ(fromDisk->data().size(), 1u);
    const HexData& saved = fromDisk->data().front();
    EXPECT_EQ(saved.coordinates, (GalacticCoordinates{0, 0, 7, 40}));
    EXPECT_EQ(saved.notes, "Quiet.");
    EXPECT_EQ(saved.starSystem.name, "Nova");
    EXPECT_EQ(saved.starSystem.stars.front().code(), "K5-V");
    ASSERT_NE(saved.starSystem.mainWorld(), nullptr);
    EXPECT_EQ(saved.starSystem.mainWorld()->uwp.size, newSize);
    // Compares the whole main world, so the edited size and the untouched fields must both survive
    // writing and reading.
    EXPECT_EQ(*saved.starSystem.mainWorld(), *screen.controller().mainWorld());

    // A new roll discards the edit; the panel shows the new main world.
    QTest::mouseClick(child<QPushButton>(screen, "generateButton"), Qt::LeftButton);
    // Asked for again instead of using the earlier panel pointer, which need not be valid after a
    // new system has been generated.
    ASSERT_NE(screen.worldEditPanel(), nullptr);
    EXPECT_EQ(screen.worldEditPanel()->world(), *screen.controller().mainWorld());
}
