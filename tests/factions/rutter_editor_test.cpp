/*
 * Exercises the form that creates or edits a rutter, a record with an owning faction, two
 * coordinates, an age and a trade route flag. Tests drive the editor's setters, save, and compare
 * the universe in memory, the file and the form's remaining values. Saving replaces the rutter
 * with the edited identifier, or appends when there is none, and an append resets the form. It is
 * refused unless the chosen owner is among the universe's current factions. The wording of the
 * title also depends on the universe's data.
 */
#include "factions/rutter_editor.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace kelvara;

namespace {

Faction faction(const QString& name, FactionColor color = FactionColor::blue)
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.color = color;
    return value;
}

// The age is set to a value other than the one a new form starts with, recent, so a test can tell
// whether an editor took it from the rutter.
Rutter rutter(const QUuid& owner, const GalacticCoordinates& start, const GalacticCoordinates& end)
{
    Rutter value;
    value.id = QUuid::createUuid();
    value.factionID = owner;
    value.start = start;
    value.end = end;
    value.age = RutterAge::oneToFive;
    return value;
}

QStringList choiceTexts(const std::vector<RutterEditor::FactionChoice>& choices)
{
    QStringList texts;
    for (const auto& choice : choices)
        texts << choice.text;
    return texts;
}

// The constructor saves once, so a file with both rutters exists before a test starts. Checks
// against the file therefore have to compare contents; its mere existence shows nothing.
class RutterEditorTest : public ::testing::Test {
protected:
    RutterEditorTest() : universe(home.folder())
    {
        // Stored out of name order on purpose; the two "vega" differ only in case.
        universe.setFactions({vega, alpha, vegaUpper, nameless});
        universe.setRutters({first, second});
        universe.save();
    }

    std::vector<Rutter> ruttersOnDisk()
    {
        QFile file(universe.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        auto read = ZozuvuzezUniverse::read(file.readAll(), home.folder());
        EXPECT_TRUE(read.universe) << read.error.toStdString();
        return read.universe ? read.universe->rutters() : std::vector<Rutter>{};
    }

    test::TempHome home;
    ZozuvuzezUniverse universe;
    Faction vega = faction(QStringLiteral("vega"), FactionColor::violet);
    Faction alpha = faction(QStringLiteral("Alpha"), FactionColor::red);
    Faction vegaUpper = faction(QStringLiteral("VEGA"), FactionColor::cyan);
    Faction nameless = faction(QString(), FactionColor::grey);
    // Must stay below the factions: members are initialised in the order they are declared, and
    // these two read the identifiers of alpha and vega.
    Rutter first = rutter(alpha.id, GalacticCoordinates{0, 0, 1, 2}, GalacticCoordinates{0, 0, 3, 5});
    Rutter second = rutter(vega.id, GalacticCoordinates{-1, 2, 4, 4}, GalacticCoordinates{5, -3, 9, 9});
};

TEST_F(RutterEditorTest, StartingValuesOfANewAndAnEditedRutter)
{
    RutterEditor creation(universe);
    EXPECT_FALSE(creation.isEditing());
    EXPECT_EQ(creation.title(), "Rutters Creation");
    EXPECT_EQ(creation.saveButtonText(), "Create Rutter");
    EXPECT_EQ(creation.factionID(), std::nullopt);
    EXPECT_EQ(creation.factionChoiceIndex(), 0);
    EXPECT_FALSE(creation.mainTradeRoute());
    EXPECT_EQ(creation.age(), RutterAge::recent);
    EXPECT_EQ(creation.fromText(), "From: 00-0000");
    EXPECT_EQ(creation.toText(), "To: 00-0000");
    // The starting coordinates are no obstacle to saving; the missing faction is.
    EXPECT_FALSE(creation.canSave());
    EXPECT_TRUE(creation.hasFactions());

    // Sector numbers outside -2…2 come in unchanged.
    RutterEditor editing(universe, second);
    EXPECT_TRUE(editing.isEditing());
    EXPECT_EQ(editing.title(), "Edit Rutters");
    EXPECT_EQ(editing.saveButtonText(), "Save Changes");
    EXPECT_EQ(editing.factionID(), vega.id);
    EXPECT_EQ(editing.age(), RutterAge::oneToFive);
    EXPECT_EQ(editing.start(), second.start);
    EXPECT_EQ(editing.end(), second.end);
    // Each sector number becomes one character, with negative ones as letters: -1 and 2 give A2,
    // and 5 and -3 give 5C. Column and row are padded to two digits, so 4 and 4 give 0404.
    EXPECT_EQ(editing.fromText(), "From: A2-0404");
    EXPECT_EQ(editing.toText(), "To: 5C-0909");
    EXPECT_TRUE(editing.canSave());
}

TEST_F(RutterEditorTest, FactionChoicesInNameOrderWithSameNamesInUniverseOrder)
{
    RutterEditor editor(universe);
    const std::vector<RutterEditor::FactionChoice> choices = editor.factionChoices();
    // Entry 0 is the prompt, with neither identifier nor colour, so index 0 means that nothing is
    // chosen. The universe holds vega, Alpha, VEGA and the nameless faction; the empty name sorts
    // first, and vega stays ahead of VEGA because it is stored earlier.
    EXPECT_EQ(choiceTexts(choices), (QStringList{"Select a faction", "Unnamed Faction", "Alpha", "vega", "VEGA"}));
    EXPECT_EQ(choices[0].id, std::nullopt);
    EXPECT_EQ(choices[0].color, std::nullopt);
    EXPECT_EQ(choices[3].id, vega.id);
    EXPECT_EQ(choices[4].id, vegaUpper.id);
    EXPECT_EQ(choices[4].color, FactionColor::cyan);
    // The universe's own order is untouched.
    EXPECT_EQ(universe.factions()[0].id, vega.id);

    editor.setFactionID(vegaUpper.id);
    EXPECT_EQ(editor.factionChoiceIndex(), 4);
    // Both overloads have to agree: one is given the choices already built, the other takes none.
    EXPECT_EQ(editor.factionChoiceIndex(choices), 4);
    editor.setFactionID(QUuid::createUuid());
    EXPECT_EQ(editor.factionChoiceIndex(choices), 0) << "an identifier of no faction picks no entry";
    editor.setFactionID(vegaUpper.id);
    EXPECT_TRUE(editor.canSave());
    editor.setFactionID(std::nullopt);
    EXPECT_FALSE(editor.canSave());
}

TEST_F(RutterEditorTest, CreatingAppendsSavesAndResetsTheForm)
{
    RutterEditor editor(universe);
    editor.setFactionID(alpha.id);
    editor.setStart(GalacticCoordinates{1, -2, 0, 99});
    editor.setEnd(GalacticCoordinates{0, 0, 32, 40});
    editor.setMainTradeRoute(true);
    editor.setAge(RutterAge::fivePlus);
    // Each field was set to something other than its starting value, so the checks after the save
    // can tell a reset field from one left alone.
    editor.saveRutter();

    ASSERT_EQ(universe.rutters().size(), 3u);
    const Rutter created = universe.rutters()[2];
    EXPECT_FALSE(created.id.isNull());
    EXPECT_NE(created.id, first.id);
    EXPECT_EQ(created.factionID, alpha.id);
    // Columns and rows outside a sector are kept as typed.
    EXPECT_EQ(created.start, (GalacticCoordinates{1, -2, 0, 99}));
    EXPECT_EQ(created.end, (GalacticCoordinates{0, 0, 32, 40}));
    EXPECT_TRUE(created.mainTradeRoute);
    EXPECT_EQ(created.age, RutterAge::fivePlus);
    EXPECT_EQ(ruttersOnDisk(), universe.rutters());

    EXPECT_FALSE(editor.isEditing());
    EXPECT_EQ(editor.factionID(), std::nullopt);
    EXPECT_FALSE(editor.mainTradeRoute());
    EXPECT_EQ(editor.age(), RutterAge::recent);
    EXPECT_EQ(editor.start(), GalacticCoordinates());
    EXPECT_EQ(editor.end(), GalacticCoordinates());
    EXPECT_FALSE(editor.canSave());

    // A second rutter gets an identifier of its own.
    editor.setFactionID(vega.id);
    // After the reset, choosing a faction is enough to save again; the other fields may keep their
    // starting values.
    editor.saveRutter();
    ASSERT_EQ(universe.rutters().size(), 4u);
    EXPECT_NE(universe.rutters()[3].id, created.id);
}

TEST_F(RutterEditorTest, EditingReplacesInPlaceKeepsTheValuesAndSavesAgain)
{
    RutterEditor editor(universe, first);
    editor.setFactionID(vegaUpper.id);
    editor.setAge(RutterAge::uncharted);
    editor.setEnd(GalacticCoordinates{2, 2, 7, 8});
    editor.saveRutter();

    ASSERT_EQ(universe.rutters().size(), 2u);
    const Rutter saved = universe.rutters()[0];
    EXPECT_EQ(saved.id, first.id);
    EXPECT_EQ(saved.factionID, vegaUpper.id);
    EXPECT_EQ(saved.age, RutterAge::uncharted);
    EXPECT_EQ(saved.start, first.start);
    EXPECT_EQ(saved.end, (GalacticCoordinates{2, 2, 7, 8}));
    EXPECT_EQ(universe.rutters()[1], second);
    EXPECT_EQ(ruttersOnDisk(), universe.rutters());
    EXPECT_EQ(editor.editingRutter(), saved);
    EXPECT_EQ(editor.factionID(), vegaUpper.id);
    EXPECT_EQ(editor.age(), RutterAge::uncharted);

    // The form kept its values after the first save, so saving it unchanged stores an equal rutter
    // in the same place. Had the form been reset, the owner would be missing and the save refused.
    editor.saveRutter();
    EXPECT_EQ(universe.rutters().size(), 2u);
    EXPECT_EQ(universe.rutters()[0], saved);
}

TEST_F(RutterEditorTest, ARutterDeletedMeanwhileIsAppendedUnderItsOldIdentifier)
{
    RutterEditor editor(universe, first);
    editor.setMainTradeRoute(true);
    // The rutter disappears while its editor is open, leaving one. The save appends it after
    // second, whereas an edit in place would have left it at position 0.
    universe.setRutters({second});
    editor.saveRutter();

    ASSERT_EQ(universe.rutters().size(), 2u);
    EXPECT_EQ(universe.rutters()[0], second);
    EXPECT_EQ(universe.rutters()[1].id, first.id);
    EXPECT_TRUE(universe.rutters()[1].mainTradeRoute);
    EXPECT_EQ(ruttersOnDisk(), universe.rutters());
    // Still in editing mode, with the form reset.
    EXPECT_TRUE(editor.isEditing());
    EXPECT_EQ(editor.title(), "Edit Rutters");
    EXPECT_EQ(editor.factionID(), std::nullopt);
    EXPECT_FALSE(editor.mainTradeRoute());
}

TEST_F(RutterEditorTest, AnOwnerThatIsGoneCannotBeSaved)
{
    const Rutter orphan = rutter(QUuid::createUuid(), GalacticCoordinates{0, 0, 1, 1}, GalacticCoordinates{0, 0, 2, 2});
    universe.setRutters({first, second, orphan});
    universe.save();
    // Run at once so that the bytes can be const and the file is closed again on return. The file
    // is read after saving the orphan, which makes it the reference for both cases.
    const QByteArray before = [&] {
        QFile file(universe.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }();

    const struct {
        const char* what;
        std::function<void(RutterEditor&)> prepare;
    } cases[] = {
        // An edited rutter whose owner was deleted before the editor opened.
        {"owner gone before", [](RutterEditor&) {}},
        // An owner chosen, then deleted while the editor is open.
        {"owner deleted meanwhile",
         [&](RutterEditor& editor) {
             // Alpha is a valid owner at this moment, so saving is allowed. Removing it from the
             // universe must turn canSave() false without another call to the editor, which means
             // the owner is looked up when asked.
             editor.setFactionID(alpha.id);
             EXPECT_TRUE(editor.canSave());
             universe.setFactions({vega, vegaUpper, nameless});
         }},
    };
    for (const auto& c : cases) {
        // Each case starts from all four factions, whatever the one before it removed.
        universe.setFactions({vega, alpha, vegaUpper, nameless});
        RutterEditor editor(universe, orphan);
        c.prepare(editor);
        SCOPED_TRACE(c.what);
        // The picker shows "Select a faction" and the button stays disabled.
        EXPECT_EQ(editor.factionChoiceIndex(), 0);
        EXPECT_FALSE(editor.canSave());
        // An unsaved change to look for: it must not reach the stored orphan, yet must still be in
        // the form afterwards, as a refused save neither resets nor reloads it.
        editor.setAge(RutterAge::fivePlus);
        editor.saveRutter();
        EXPECT_EQ(universe.rutters()[2], orphan);
        EXPECT_EQ(editor.age(), RutterAge::fivePlus);
        // In the second case the universe in memory has lost alpha while the file still lists it,
        // so any write would change the bytes. Equal bytes show that neither the refused save nor
        // setFactions() wrote the file.
        QFile file(universe.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
}

TEST_F(RutterEditorTest, NoFactionsAndTheOtherVocabulary)
{
    universe.setFactions({});
    RutterEditor editor(universe);
    EXPECT_FALSE(editor.hasFactions());
    EXPECT_EQ(choiceTexts(editor.factionChoices()), QStringList{"Select a faction"});
    EXPECT_EQ(RutterEditor::noFactionsTitle(), "No Factions");
    EXPECT_EQ(RutterEditor::noFactionsSymbol(), "flag.slash");
    EXPECT_EQ(RutterEditor::noFactionsDescription(),
              "Create a faction before adding a rutter \u2014 a rutter belongs to a faction.");

    // Built from the inside out, because push_back stores a copy: the world has to be complete
    // before it joins the star, and the star before it joins the hex.
    HexData firstHex;
    firstHex.id = QUuid::createUuid();
    WorldData world;
    world.mainWorld = true;
    world.uwp.techLevel = TechnologyLevel::ttl9;
    Star star;
    star.worlds.push_back(world);
    firstHex.starSystem.stars.push_back(star);
    universe.setData({firstHex});
    // The editor was created before the data was set, so the title is worked out on each call and
    // not fixed at construction. This main world changes "Rutters" to "Routes" in both titles,
    // while the button text stays the same.
    EXPECT_EQ(editor.title(), "Routes Creation");
    EXPECT_EQ(RutterEditor(universe, second).title(), "Edit Routes");
    EXPECT_EQ(editor.saveButtonText(), "Create Rutter");
}

} // namespace
