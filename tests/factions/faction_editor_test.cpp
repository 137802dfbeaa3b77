/*
 * Drives FactionEditor, the form model that creates or edits one faction, against a universe kept
 * in a temporary folder. Setters, addAsset and deleteAsset change the form alone; saveFaction is
 * the step that reaches the universe and its file. The tests look at both sides: the editor's
 * getters for the form, and universe.factions() or a fresh read from disk for the result. A save
 * in creation mode appends under a new identifier and clears the form, while a save of an opened
 * faction replaces its record and keeps the form filled, unless the record is gone and has to be
 * appended.
 */
#include "factions/faction_editor.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"
#include "support/edit_record.h"
#include "support/main_world_hex.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace kelvara;

namespace {

// Each call draws a new identifier, so two factions of the same name stay distinct and the tests
// can tell a replaced record from an appended one.
Faction faction(const QString& name, FactionCategory category = FactionCategory::other)
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.category = category;
    return value;
}

// Sets the name alone; the other fields keep the defaults of FactionAsset.
FactionAsset asset(const QString& name)
{
    FactionAsset value;
    value.name = name;
    return value;
}

// Reduces a list to its names in order, so one comparison checks count, order and content, and a
// failure prints readable text.
QStringList names(const std::vector<Faction>& factions)
{
    QStringList result;
    for (const Faction& f : factions)
        result << f.name;
    return result;
}

QStringList names(const std::vector<FactionAsset>& assets)
{
    QStringList result;
    for (const FactionAsset& a : assets)
        result << a.name;
    return result;
}

// A hex whose main world writes its tech level in the given notation.
HexData hexWithMainWorld(TechnologyLevel level)
{
    return test::hexWithMainWorld({0, 0, 1, 1}, QString(), QString(), level);
}

// Gives each test its own universe in its own temporary home, so no faction or file carries over
// from one test to the next.
class FactionEditorTest : public ::testing::Test {
protected:
    FactionEditorTest() : universe(home.folder()) {}

    // The factions of the universe file as it stands on disk.
    std::vector<Faction> factionsOnDisk()
    {
        // Parses the file anew instead of asking the universe object, so a change that stayed in
        // memory shows up as a difference.
        QFile file(universe.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << universe.filePath().toStdString();
        auto read = ZozuvuzezUniverse::read(file.readAll(), home.folder());
        EXPECT_TRUE(read.universe) << read.error.toStdString();
        // EXPECT_TRUE lets the function run on after a failure, and ASSERT_TRUE cannot be used in
        // a function that returns a value. The empty list keeps a failed read from dereferencing a
        // missing universe.
        return read.universe ? read.universe->factions() : std::vector<Faction>{};
    }

    // Must stay declared before universe: members are built in declaration order, and the
    // constructor hands home.folder() to universe. On destruction the universe goes first, while
    // the folder still exists.
    test::TempHome home;
    ZozuvuzezUniverse universe;
};

} // namespace

// Without a faction to open, the editor is in creation mode, and saving is blocked until a name is
// set.
TEST_F(FactionEditorTest, NewEditorStartsFromTheDefaultsOfANewFaction)
{
    FactionEditor editor(universe);
    EXPECT_FALSE(editor.isEditing());
    EXPECT_EQ(editor.title(), "Faction Creation");
    EXPECT_EQ(editor.saveButtonText(), "Create Faction");
    EXPECT_FALSE(editor.canSave());
    EXPECT_EQ(editor.name(), "");
    EXPECT_EQ(editor.shortName(), "");
    EXPECT_EQ(editor.category(), FactionCategory::other);
    EXPECT_EQ(editor.color(), FactionColor::black);
    EXPECT_EQ(editor.description(), "");
    // Force, cunning and wealth start at 1; hp, credits and xp start at 0. Comparing them as one
    // vector prints all six when one differs.
    EXPECT_EQ((std::vector<qint64>{editor.force(), editor.cunning(), editor.wealth(), editor.hp(), editor.credits(),
                                   editor.xp()}),
              (std::vector<qint64>{1, 1, 1, 0, 0, 0}));
    EXPECT_TRUE(editor.tags().empty());
    EXPECT_EQ(editor.tagSummary(), "None");
    EXPECT_TRUE(editor.assets().empty());
    EXPECT_EQ(editor.homeworld(), (GalacticCoordinates{0, 0, 0, 0}));
    EXPECT_EQ(editor.homeworldTitle(), "Homeworld: 00-0000");

    EXPECT_EQ(editor.assetName(), "");
    EXPECT_EQ(editor.assetCategory(), AssetCategory::force);
    EXPECT_EQ(editor.assetType(), AssetType::starship);
    EXPECT_EQ(editor.assetHP(), 0);
    EXPECT_EQ(editor.assetCost(), 0);
    EXPECT_EQ(editor.assetTL(), TechnologyLevel::tl0);
    // The joined text is empty only if each of the three parts is empty.
    EXPECT_EQ(editor.assetAttack() + editor.assetCounter() + editor.assetNote(), "");
    EXPECT_FALSE(editor.canAddAsset());

    // A name of blanks counts as a name.
    editor.setName(QStringLiteral("  "));
    EXPECT_TRUE(editor.canSave());
}

// Opening a faction must copy its values as they are: clamping or rounding in the form would
// change an imported faction on its next save, even if the user touched nothing.
TEST_F(FactionEditorTest, OpenedFactionFillsTheFormAndKeepsValuesOutsideTheStepperRanges)
{
    Faction imported = faction(QStringLiteral("Third Empire"), FactionCategory::political);
    imported.shortName = QStringLiteral("TE");
    imported.color = FactionColor::blueWhite;
    imported.description = QStringLiteral("Old\nand proud");
    // The title checked below is built from these four numbers: D for sector -4, then 3, a dash,
    // 99, and 0-7 for row -7, which gives D3-990-7.
    imported.homeworld = {-4, 3, 99, -7};
    imported.hp = 1500;
    imported.force = 12;
    imported.cunning = 0;
    imported.wealth = 5;
    imported.credits = -20;
    // Seven billion is beyond the range of a 32-bit integer, so this fails if xp passes through a
    // narrower type on its way into the form.
    imported.xp = 7'000'000'000;
    imported.tags = {FactionTag::warlike, FactionTag::colonists};
    imported.assets = {asset(QStringLiteral("Fleet"))};
    // The asset form does not come from the faction.
    FactionEditor editor(universe, imported);

    EXPECT_TRUE(editor.isEditing());
    EXPECT_EQ(editor.title(), "Edit Faction");
    EXPECT_EQ(editor.saveButtonText(), "Save Changes");
    EXPECT_EQ(editor.editingFaction(), imported);
    EXPECT_EQ(editor.name(), "Third Empire");
    EXPECT_EQ(editor.shortName(), "TE");
    EXPECT_EQ(editor.category(), FactionCategory::political);
    EXPECT_EQ(editor.color(), FactionColor::blueWhite);
    EXPECT_EQ(editor.description(), "Old\nand proud");
    EXPECT_EQ(editor.homeworld(), (GalacticCoordinates{-4, 3, 99, -7}));
    EXPECT_EQ((std::vector<qint64>{editor.sectorX(), editor.sectorY(), editor.homeworldColumn(), editor.homeworldRow()}),
              (std::vector<qint64>{-4, 3, 99, -7}));
    // The address writes each number below 10 after a "0", negative ones too.
    EXPECT_EQ(editor.homeworldTitle(), "Homeworld: D3-990-7");
    EXPECT_EQ((std::vector<qint64>{editor.hp(), editor.force(), editor.cunning(), editor.wealth(), editor.credits(),
                                   editor.xp()}),
              (std::vector<qint64>{1500, 12, 0, 5, -20, 7'000'000'000}));
    EXPECT_EQ(editor.tagSummary(), "Warlike, Colonists");
    EXPECT_EQ(editor.assets(), imported.assets);
    EXPECT_EQ(editor.assetName(), "");
    EXPECT_EQ(editor.assetTL(), TechnologyLevel::tl0);
}

// The summary names the first three chosen tags and counts the rest, so its text depends on the
// order in which the tags are kept.
TEST_F(FactionEditorTest, TagSummaryFollowsTheOrderOfChoosing)
{
    using T = FactionTag;
    // The toggles are applied one after the other, so a tag listed twice is switched on and then
    // off again.
    struct Case {
        std::vector<FactionTag> toggles;
        QString summary;
    };
    // In the last case seven tags are chosen: three are named and 7 - 3 = 4 are counted, hence
    // "+4". A tag's name has only its first letter in capitals, so deepRooted reads "Deeprooted".
    const std::vector<Case> cases{
        {{}, "None"},
        {{T::pirates}, "Pirates"},
        {{T::deepRooted}, "Deeprooted"},
        {{T::warlike, T::pirates}, "Warlike, Pirates"},
        {{T::pirates, T::savage, T::warlike}, "Pirates, Savage, Warlike"},
        {{T::pirates, T::savage, T::warlike, T::secretive}, "Pirates, Savage, Warlike +1"},
        {{T::pirates, T::savage, T::warlike, T::secretive, T::fanatical}, "Pirates, Savage, Warlike +2"},
        // Toggling a chosen tag removes it; the later ones move up.
        {{T::pirates, T::savage, T::warlike, T::secretive, T::fanatical, T::savage}, "Pirates, Warlike, Secretive +1"},
        {{T::pirates, T::pirates}, "None"},
        // Chosen again after its removal, a tag goes to the end.
        {{T::pirates, T::savage, T::pirates, T::pirates}, "Savage, Pirates"},
        {{T::technicalExpertise, T::planetaryGovernment, T::zozuvuzezs, T::vrusks, T::humans, T::sathar, T::colonists},
         "Technicalexpertise, Planetarygovernment, Zozuvuzezs +4"},
    };
    // Each case needs a new editor, because toggles add up within one.
    for (const Case& c : cases) {
        FactionEditor editor(universe);
        for (FactionTag tag : c.toggles)
            editor.toggleTag(tag);
        EXPECT_EQ(editor.tagSummary(), c.summary);
    }

    FactionEditor editor(universe);
    editor.toggleTag(T::savage);
    EXPECT_TRUE(editor.hasTag(T::savage));
    EXPECT_FALSE(editor.hasTag(T::pirates));
}

// Two factions are there beforehand, so the test can show that a new one goes to the end and
// leaves them in place.
TEST_F(FactionEditorTest, CreatingAppendsClearsTheFormAndStaysInCreationMode)
{
    universe.setFactions({faction(QStringLiteral("Zhodani")), faction(QStringLiteral("Aslan"))});
    FactionEditor editor(universe);
    editor.setName(QStringLiteral("Vargr"));
    editor.setShortName(QStringLiteral("V"));
    editor.setCategory(FactionCategory::race);
    editor.setColor(FactionColor::orangeRed);
    // The sector's Y is left untouched, so the homeworld expected after the save is {-1, 0, 12,
    // 34}.
    editor.setHomeworldColumn(12);
    editor.setHomeworldRow(34);
    editor.setSectorX(-1);
    editor.toggleTag(FactionTag::savage);
    editor.setAssetName(QStringLiteral("Raiders"));
    editor.addAsset();
    editor.saveFaction();

    ASSERT_EQ(universe.factions().size(), 3u);
    // A copy, because its identifier is compared again after a later save has changed the list.
    const Faction vargr = universe.factions()[2];
    EXPECT_FALSE(vargr.id.isNull());
    EXPECT_EQ(vargr.name, "Vargr");
    EXPECT_EQ(vargr.shortName, "V");
    EXPECT_EQ(vargr.category, FactionCategory::race);
    EXPECT_EQ(vargr.color, FactionColor::orangeRed);
    EXPECT_EQ(vargr.homeworld, (GalacticCoordinates{-1, 0, 12, 34}));
    EXPECT_EQ(vargr.tags, std::vector<FactionTag>{FactionTag::savage});
    EXPECT_EQ(names(vargr.assets), QStringList{"Raiders"});
    EXPECT_TRUE(vargr.notes.empty());
    // The file is read straight after the save, with no event loop turn between, so saveFaction
    // must have written it by the time it returns.
    EXPECT_EQ(factionsOnDisk(), universe.factions());

    // The form is cleared, the editor still creates.
    EXPECT_FALSE(editor.isEditing());
    EXPECT_EQ(editor.name(), "");
    EXPECT_EQ(editor.category(), FactionCategory::other);
    EXPECT_EQ(editor.homeworld(), GalacticCoordinates{});
    EXPECT_TRUE(editor.tags().empty());
    EXPECT_TRUE(editor.assets().empty());
    EXPECT_FALSE(editor.canSave());

    // An empty name saves nothing.
    editor.saveFaction();
    EXPECT_EQ(universe.factions().size(), 3u);

    // Names need not be unique: the same name saved again makes a fourth faction with an
    // identifier of its own.
    editor.setName(QStringLiteral("Vargr"));
    editor.saveFaction();
    ASSERT_EQ(universe.factions().size(), 4u);
    EXPECT_NE(universe.factions()[3].id, vargr.id);
    EXPECT_EQ(names(factionsOnDisk()), (QStringList{"Zhodani", "Aslan", "Vargr", "Vargr"}));
}

// The edited faction sits between two others, so a save that removed and appended it would show as
// a changed order.
TEST_F(FactionEditorTest, EditingTwiceKeepsIdentifierPositionAndNotes)
{
    Faction aslan = faction(QStringLiteral("Aslan"), FactionCategory::race);
    // The notes are not touched through the editor here, so they survive only if the save carries
    // them over from the opened faction.
    aslan.notes = {FactionNote{3, QStringLiteral("Treaty"), Stardate{1105, 12, 4, 30}, QStringLiteral("Signed")}};
    aslan.assets = {asset(QStringLiteral("Pride")), asset(QStringLiteral("Clan"))};
    universe.setFactions({faction(QStringLiteral("Zhodani")), aslan, faction(QStringLiteral("Vargr"))});

    FactionEditor editor(universe, aslan);
    editor.setName(QStringLiteral("Aslan Hierate"));
    editor.setForce(6);
    editor.deleteAsset(0);
    editor.saveFaction();

    ASSERT_EQ(universe.factions().size(), 3u);
    Faction saved = universe.factions()[1];
    EXPECT_EQ(saved.id, aslan.id);
    EXPECT_EQ(saved.name, "Aslan Hierate");
    EXPECT_EQ(saved.force, 6);
    EXPECT_EQ(names(saved.assets), QStringList{"Clan"});
    EXPECT_EQ(saved.notes, aslan.notes);
    // After a save the editor takes the saved record as the one it is editing. The second save
    // below starts from it and not from the faction first opened.
    EXPECT_EQ(editor.editingFaction(), saved);
    // The form keeps what was saved.
    EXPECT_TRUE(editor.isEditing());
    EXPECT_EQ(editor.name(), "Aslan Hierate");
    EXPECT_EQ(editor.force(), 6);

    // Only the short name changes this time; the name from the first save must still be in the
    // form, or this save would bring the old one back.
    editor.setShortName(QStringLiteral("AH"));
    editor.saveFaction();
    ASSERT_EQ(universe.factions().size(), 3u);
    saved = universe.factions()[1];
    EXPECT_EQ(saved.id, aslan.id);
    EXPECT_EQ(saved.shortName, "AH");
    EXPECT_EQ(saved.name, "Aslan Hierate");
    EXPECT_EQ(saved.notes, aslan.notes);
    EXPECT_EQ(names(universe.factions()), (QStringList{"Zhodani", "Aslan Hierate", "Vargr"}));
    EXPECT_EQ(factionsOnDisk(), universe.factions());
}

// Whatever happened to the faction in the universe while it was open here, a save leaves one
// faction with its identifier.
TEST_F(FactionEditorTest, SaveNeverGivesTwoFactionsOneIdentifier)
{
    // Each block below puts its own mix of these into the universe first, so the blocks do not
    // depend on one another.
    const Faction zhodani = faction(QStringLiteral("Zhodani"));
    const Faction aslan = faction(QStringLiteral("Aslan"));
    const Faction vargr = faction(QStringLiteral("Vargr"));

    {
        SCOPED_TRACE("changed in the universe since it was opened: replaced by identifier, in place");
        universe.setFactions({zhodani, aslan, vargr});
        FactionEditor editor(universe, aslan);
        // Changes the record behind the open editor. No record now equals the opened faction in
        // all fields, so the save has to find its target by identifier.
        test::editRecord(universe, universe.factions(), 1, [](Faction& record) {
            record.shortName = QStringLiteral("A");
        });
        editor.setName(QStringLiteral("Aslan Hierate"));
        editor.saveFaction();
        EXPECT_EQ(names(universe.factions()), (QStringList{"Zhodani", "Aslan Hierate", "Vargr"}));
        EXPECT_EQ(universe.factions()[1].id, aslan.id);
        // The form wins over the change made meanwhile: "A" is overwritten by the empty short name
        // the editor was opened with.
        EXPECT_EQ(universe.factions()[1].shortName, "");
        EXPECT_EQ(editor.editingFaction(), universe.factions()[1]);
        EXPECT_EQ(editor.name(), "Aslan Hierate");
        // The next save finds the saved record again.
        editor.setXp(4);
        editor.saveFaction();
        EXPECT_EQ(universe.factions().size(), 3u);
        EXPECT_EQ(universe.factions()[1].xp, 4);
    }
    {
        SCOPED_TRACE("an element equal in all fields wins over an earlier one with the same identifier");
        // The copy shares aslan's identifier and stands at position 0, where a search by
        // identifier alone would stop. The save must instead replace position 2, which equals the
        // opened faction in full.
        Faction stale = aslan;
        stale.name = QStringLiteral("Stale copy");
        universe.setFactions({stale, zhodani, aslan});
        FactionEditor editor(universe, aslan);
        editor.setName(QStringLiteral("Aslan Hierate"));
        editor.saveFaction();
        EXPECT_EQ(names(universe.factions()), (QStringList{"Stale copy", "Zhodani", "Aslan Hierate"}));
    }
    {
        SCOPED_TRACE("gone from the universe: appended under its identifier, then replaced");
        universe.setFactions({zhodani, vargr});
        FactionEditor editor(universe, aslan);
        editor.setName(QStringLiteral("Aslan Hierate"));
        editor.saveFaction();
        EXPECT_EQ(names(universe.factions()), (QStringList{"Zhodani", "Vargr", "Aslan Hierate"}));
        EXPECT_EQ(universe.factions()[2].id, aslan.id);
        // As after any append, the form starts afresh.
        EXPECT_EQ(editor.name(), "");
        // Unlike in creation mode, the cleared form still belongs to aslan's identifier, so this
        // save replaces position 2 and does not add a fourth faction.
        editor.setName(QStringLiteral("Second save"));
        editor.saveFaction();
        EXPECT_EQ(names(universe.factions()), (QStringList{"Zhodani", "Vargr", "Second save"}));
        EXPECT_EQ(universe.factions()[2].id, aslan.id);
    }
    EXPECT_EQ(factionsOnDisk(), universe.factions());
}

// The notation is taken from the universe's main world: it decides which levels the asset form
// offers and where its own level moves on a sync.
TEST_F(FactionEditorTest, AssetFormFollowsTheNotationOfTheUniverse)
{
    // A main world level of nullopt stands for a universe without hexes; synced is the level
    // expected after syncAssetTechLevel.
    struct Case {
        const char* notation;
        std::optional<TechnologyLevel> mainWorldLevel;
        TechnologyLevel synced;
        size_t levels;
        const char* firstLevel;
        const char* lastLevel;
    };
    // In the last case TL0 to TL22, both ends counted, makes 23 levels. An empty universe behaves
    // like one written in digits.
    const std::vector<Case> cases{
        {"empty universe", std::nullopt, TechnologyLevel::tl0, 8, "0", "6"},
        {"digits", TechnologyLevel::tl4Plus, TechnologyLevel::tl0, 8, "0", "6"},
        {"TL", TechnologyLevel::ttl12, TechnologyLevel::ttl0, 23, "TL0", "TL22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        universe.setData(c.mainWorldLevel ? std::vector<HexData>{hexWithMainWorld(*c.mainWorldLevel)}
                                          : std::vector<HexData>{});
        // Built after setData, so that the editor works with this case's main world.
        FactionEditor editor(universe);
        const auto levels = editor.assetTechLevels();
        ASSERT_EQ(levels.size(), c.levels);
        EXPECT_EQ(rawValue(levels.front()), c.firstLevel);
        EXPECT_EQ(rawValue(levels.back()), c.lastLevel);

        // The form starts at "0" and moves into the notation when its picker is shown.
        EXPECT_EQ(editor.assetTL(), TechnologyLevel::tl0);
        editor.syncAssetTechLevel();
        EXPECT_EQ(editor.assetTL(), c.synced);
        // A level of the right notation is left alone.
        editor.setAssetTL(levels[3]);
        editor.syncAssetTechLevel();
        EXPECT_EQ(editor.assetTL(), levels[3]);
        // The first level equals c.synced in each case, which is what the expected asset below
        // carries.
        editor.setAssetTL(levels[0]);

        editor.setSectorX(1);
        editor.setHomeworldColumn(5);
        editor.setHomeworldRow(6);
        editor.setAssetName(QStringLiteral("Cruiser"));
        editor.addAsset();
        // Fields not set here must match the defaults of FactionAsset, so the comparison also
        // covers hp, cost and the three texts.
        FactionAsset expected;
        expected.name = QStringLiteral("Cruiser");
        expected.category = AssetCategory::force;
        expected.type = AssetType::starship;
        expected.tl = c.synced;
        // The asset has no location input of its own in this test: the place comes from the
        // homeworld, with sector X 1, Y untouched at 0, column 5 and row 6.
        expected.location = {1, 0, 5, 6};
        ASSERT_EQ(editor.assets().size(), 1u);
        EXPECT_EQ(editor.assets()[0], expected);

        // The form is cleared and the level is back in the notation.
        EXPECT_EQ(editor.assetName(), "");
        EXPECT_FALSE(editor.canAddAsset());
        // addAsset brings the level back by itself; syncAssetTechLevel is not called again.
        EXPECT_EQ(editor.assetTL(), c.synced);
    }
}

// An asset copies the homeworld when it is added, so moving the homeworld afterwards must not move
// the assets already in the list.
TEST_F(FactionEditorTest, AddedAssetTakesEveryFieldAndTheHomeworldOfTheMoment)
{
    FactionEditor editor(universe);
    editor.setHomeworldColumn(3);
    editor.setHomeworldRow(4);
    // The blanks around the name are kept, both in the asset and in its row label.
    editor.setAssetName(QStringLiteral(" Shadow Cell "));
    editor.setAssetCategory(AssetCategory::cunning);
    editor.setAssetType(AssetType::specialForces);
    editor.setAssetHP(12);
    editor.setAssetCost(-3);
    editor.setAssetTL(TechnologyLevel::tl4Plus);
    editor.setAssetAttack(QStringLiteral("1d6"));
    editor.setAssetCounter(QStringLiteral("None"));
    editor.setAssetNote(QStringLiteral("Hidden"));
    editor.addAsset();

    // An empty name adds nothing.
    editor.addAsset();
    ASSERT_EQ(editor.assets().size(), 1u);

    // Only the column changes. The first asset stays at {0, 0, 3, 4}, and the second gets {0, 0,
    // 30, 4} with the row still 4.
    editor.setHomeworldColumn(30);
    editor.setAssetName(QStringLiteral("Depot"));
    editor.setAssetCategory(AssetCategory::wealth);
    editor.setAssetType(AssetType::logisticFacility);
    editor.addAsset();

    // The values follow the declaration order of FactionAsset: name, category, hp, cost, level,
    // type, location, attack, counter, note. Reordering its fields would break this line.
    const FactionAsset cell{QStringLiteral(" Shadow Cell "), AssetCategory::cunning, 12, -3,
                            TechnologyLevel::tl4Plus, AssetType::specialForces, {0, 0, 3, 4},
                            QStringLiteral("1d6"), QStringLiteral("None"), QStringLiteral("Hidden")};
    ASSERT_EQ(editor.assets().size(), 2u);
    EXPECT_EQ(editor.assets()[0], cell);
    EXPECT_EQ(editor.assets()[1].location, (GalacticCoordinates{0, 0, 30, 4}));
    // The label joins category and type with a dot, each with only the first letter in capitals,
    // so specialForces reads "Specialforces".
    EXPECT_EQ(FactionEditor::assetRowLabel(editor.assets()[0]),
              (FactionEditor::AssetRowLabel{QStringLiteral(" Shadow Cell "), QStringLiteral("Cunning · Specialforces")}));
    EXPECT_EQ(FactionEditor::assetRowLabel(editor.assets()[1]).detail, "Wealth · Logisticfacility");
    // Nothing reaches the universe before the faction is saved.
    EXPECT_TRUE(universe.factions().empty());
}

// Covers removal of one asset by position and of several at once by a set of positions.
TEST_F(FactionEditorTest, DeletingAssetsKeepsTheOthersInOrder)
{
    Faction owner = faction(QStringLiteral("Owner"));
    for (const char* name : {"A", "B", "C", "D", "E"})
        owner.assets.push_back(asset(QString::fromLatin1(name)));

    {
        Faction three = owner;
        three.assets.resize(3);
        universe.setFactions({three});
        FactionEditor editor(universe, three);
        // Positions 0 and 1 remain after this, so the 2 and -1 tried below lie just past either
        // end.
        editor.deleteAsset(1);
        EXPECT_EQ(names(editor.assets()), (QStringList{"A", "C"}));
        // Positions outside the list change nothing.
        editor.deleteAsset(2);
        editor.deleteAsset(-1);
        EXPECT_EQ(names(editor.assets()), (QStringList{"A", "C"}));
        // The universe keeps all three until the faction is saved.
        EXPECT_EQ(names(universe.factions()[0].assets), (QStringList{"A", "B", "C"}));
        editor.saveFaction();
        EXPECT_EQ(names(universe.factions()[0].assets), (QStringList{"A", "C"}));
    }
    // Puts back all five assets. The editors below are never saved, so each case starts from the
    // full list.
    universe.setFactions({owner});

    struct Case {
        std::set<qsizetype> offsets;
        QStringList left;
    };
    // Offsets refer to the list before anything is removed. For {0, 2}, A and C go and B, D, E
    // stay; removing from the front without adjusting would take D in place of C, since C has
    // moved up to position 1. Offset 9 lies outside the list and is ignored, while the 4 beside it
    // still removes E.
    const std::vector<Case> cases{
        {{}, {"A", "B", "C", "D", "E"}},
        {{1}, {"A", "C", "D", "E"}},
        {{0, 2}, {"B", "D", "E"}},
        {{1, 3, 4}, {"A", "C"}},
        {{0, 1, 2, 3, 4}, {}},
        {{4, 9}, {"A", "B", "C", "D"}},
    };
    for (const Case& c : cases) {
        FactionEditor editor(universe, owner);
        editor.deleteAssets(c.offsets);
        EXPECT_EQ(names(editor.assets()), c.left);
    }
}
