// The digit menus of the world editor and the edit pass that a digit choice runs.
#include "worlds/world_editor.h"

#include "model/trade_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvara {
namespace {

// Both ends are included, so range(0, 9) holds ten values. A lower end above the upper one gives
// an empty list.
std::vector<qint64> range(qint64 lower, qint64 upper)
{
    std::vector<qint64> values;
    for (qint64 v = lower; v <= upper; ++v)
        values.push_back(v);
    return values;
}

// Fills the fields directly, past the editor, so that a case can start from digits no menu offers,
// such as 33 or -9. Starport B and tech level 9 stand until a test replaces them.
WorldData profileWorld(qint64 size, qint64 atmosphere, qint64 hydrographics, qint64 population,
                       qint64 government, qint64 lawLevel)
{
    WorldData world;
    world.uwp.starport = Starport::typeB;
    world.uwp.size = size;
    world.uwp.atmosphere = atmosphere;
    world.uwp.hydrographics = hydrographics;
    world.uwp.population = population;
    world.uwp.government = government;
    world.uwp.lawLevel = lawLevel;
    world.uwp.techLevel = TechnologyLevel::ttl9;
    world.dayLength = 24;
    world.yearLength = 8766;
    return world;
}

struct ChoicesCase {
    // Becomes the end of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    WorldData world;
    ProfileDigit digit;
    std::vector<qint64> expected;
};

class DigitChoices : public ::testing::TestWithParam<ChoicesCase> {};

// Atmosphere, government and law level get a window of five on either side of the digit they
// depend on, cut to their limits. Size 10 gives atmosphere 5 to 15, and size 16 gives 11 to 15
// instead of 21. Government follows population up to 15. Law level follows government up to 18, so
// government 15 gives 10 to 18.
TEST_P(DigitChoices, OfferOnlyWhatTheOtherDigitsAllow)
{
    // Hydrographics depend on two digits. Size 0 or 1 leaves 0 alone. Otherwise atmosphere sets
    // the range: 6 gives 1 to 10, while 0 and 12 sit four lower, at 0 to 1 and 3 to 10. Atmosphere
    // 20 would start above the limit of 10, so its range is empty and the menu offers the current
    // 4.
    const WorldEditor editor(GetParam().world, 0, 0);
    EXPECT_EQ(editor.digitChoices(GetParam().digit), GetParam().expected);
}

// The current value stands alone in the dependent ranges that the rules leave empty.
INSTANTIATE_TEST_SUITE_P(
    WorldEditor, DigitChoices,
    ::testing::Values(
        ChoicesCase{"starportAllTen", profileWorld(8, 6, 7, 6, 4, 4), ProfileDigit::starport, range(0, 9)},
        ChoicesCase{"sizeAlways0To16", profileWorld(17, 6, 7, 6, 4, 4), ProfileDigit::size, range(0, 16)},
        ChoicesCase{"size0Atmosphere", profileWorld(0, 0, 0, 0, 0, 0), ProfileDigit::atmosphere, {0}},
        ChoicesCase{"size0Hydrographics", profileWorld(0, 0, 0, 0, 0, 0), ProfileDigit::hydrographics, {0}},
        ChoicesCase{"size1Atmosphere", profileWorld(1, 3, 0, 0, 0, 0), ProfileDigit::atmosphere, range(0, 6)},
        ChoicesCase{"size1Hydrographics", profileWorld(1, 5, 0, 0, 0, 0), ProfileDigit::hydrographics, {0}},
        ChoicesCase{"size6Atmosphere", profileWorld(6, 6, 5, 0, 0, 0), ProfileDigit::atmosphere, range(1, 11)},
        ChoicesCase{"size10Atmosphere", profileWorld(10, 6, 5, 0, 0, 0), ProfileDigit::atmosphere, range(5, 15)},
        ChoicesCase{"size16Atmosphere", profileWorld(16, 12, 5, 0, 0, 0), ProfileDigit::atmosphere, range(11, 15)},
        ChoicesCase{"size20Atmosphere", profileWorld(20, 15, 5, 0, 0, 0), ProfileDigit::atmosphere, {15}},
        ChoicesCase{"atmosphere0Hydrographics", profileWorld(8, 0, 0, 0, 0, 0), ProfileDigit::hydrographics, range(0, 1)},
        ChoicesCase{"atmosphere6Hydrographics", profileWorld(8, 6, 5, 0, 0, 0), ProfileDigit::hydrographics, range(1, 10)},
        ChoicesCase{"atmosphere12Hydrographics", profileWorld(8, 12, 5, 0, 0, 0), ProfileDigit::hydrographics, range(3, 10)},
        ChoicesCase{"atmosphere20HydrographicsEmpty", profileWorld(8, 20, 4, 0, 0, 0), ProfileDigit::hydrographics, {4}},
        ChoicesCase{"atmosphereZHydrographicsEmpty", profileWorld(8, 33, 12, 0, 0, 0), ProfileDigit::hydrographics, {12}},
        ChoicesCase{"populationAlways0To15", profileWorld(8, 6, 5, 33, 0, 0), ProfileDigit::population, range(0, 15)},
        ChoicesCase{"population0Government", profileWorld(8, 6, 5, 0, 3, 0), ProfileDigit::government, range(0, 5)},
        ChoicesCase{"population15Government", profileWorld(8, 6, 5, 15, 12, 0), ProfileDigit::government, range(10, 15)},
        ChoicesCase{"population21GovernmentEmpty", profileWorld(8, 6, 5, 21, 17, 0), ProfileDigit::government, {17}},
        ChoicesCase{"populationZGovernmentEmpty", profileWorld(8, 6, 5, 33, 33, 0), ProfileDigit::government, {33}},
        ChoicesCase{"negativePopulationGovernment", profileWorld(8, 6, 5, -9, 2, 0), ProfileDigit::government, {2}},
        ChoicesCase{"government15LawLevel", profileWorld(8, 6, 5, 12, 15, 12), ProfileDigit::lawLevel, range(10, 18)},
        ChoicesCase{"government0LawLevel", profileWorld(8, 6, 5, 0, 0, 0), ProfileDigit::lawLevel, range(0, 5)},
        ChoicesCase{"government24LawLevelEmpty", profileWorld(8, 6, 5, 21, 24, 30), ProfileDigit::lawLevel, {30}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The tech level the world already has decides which notation the menu lists: ttl9 brings up TL0
// to TL22, and tl4Plus the eight levels with 4+ between 4 and 5.
TEST(WorldEditor, TechLevelChoicesFollowTheWorldsOwnNotation)
{
    WorldData world = profileWorld(8, 6, 5, 6, 4, 4);
    world.uwp.techLevel = TechnologyLevel::ttl9;
    QStringList traveller;
    // The choices are numbers. The text before the first colon is the level itself, which keeps
    // the era names out of this comparison.
    for (qint64 value : WorldEditor(world, 0, 0).digitChoices(ProfileDigit::techLevel))
        traveller << WorldEditor::digitChoiceText(ProfileDigit::techLevel, value).section(QLatin1Char(':'), 0, 0);
    QStringList expected;
    for (int level = 0; level <= 22; ++level)
        expected << QStringLiteral("TL%1").arg(level);
    EXPECT_EQ(traveller, expected);

    world.uwp.techLevel = TechnologyLevel::tl4Plus;
    QStringList swn;
    for (qint64 value : WorldEditor(world, 0, 0).digitChoices(ProfileDigit::techLevel))
        swn << WorldEditor::digitChoiceText(ProfileDigit::techLevel, value).section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(swn, (QStringList{"0", "1", "2", "3", "4", "4+", "5", "6"}));
}

// digitChoiceText labels a code it is given, while digitValueText describes the digit the world
// has now and leaves the code out. Starport 9 is shown by its letter Y, but law level 18 stays
// decimal and doesn't become J. Government is short in the menu and longer as a value.
TEST(WorldEditor, ChoiceAndValueTexts)
{
    EXPECT_EQ(WorldEditor::digitChoiceText(ProfileDigit::starport, 0), "A: Excellent");
    EXPECT_EQ(WorldEditor::digitChoiceText(ProfileDigit::starport, 9), "Y: None (Sp)");
    EXPECT_EQ(WorldEditor::digitChoiceText(ProfileDigit::size, 8), "8: 12,800 km (Earth)");
    EXPECT_EQ(WorldEditor::digitChoiceText(ProfileDigit::atmosphere, 7), "7: Standard, Tainted (P1)");
    EXPECT_EQ(WorldEditor::digitChoiceText(ProfileDigit::hydrographics, 0), "0: Desert world (0%-5%)");
    EXPECT_EQ(WorldEditor::digitChoiceText(ProfileDigit::population, 3), "3: Thousands");
    EXPECT_EQ(WorldEditor::digitChoiceText(ProfileDigit::government, 2), "2: Participating Democracy");
    EXPECT_EQ(WorldEditor::digitChoiceText(ProfileDigit::lawLevel, 18), "18: Extreme Law. Routine oppression.");

    WorldData world = profileWorld(8, 6, 5, 5, 2, 1);
    // Population digit 5 with multiplier 3 means 3 times 10 to the 5th, shown as 300K. A menu
    // entry knows no multiplier and names just the power of ten.
    world.uwp.populationMultiplier = 3;
    const WorldEditor editor(world, 0, 0);
    EXPECT_EQ(editor.digitValueText(ProfileDigit::starport), "Good");
    EXPECT_EQ(editor.digitValueText(ProfileDigit::size), "12,800 km (Earth)");
    EXPECT_EQ(editor.digitValueText(ProfileDigit::atmosphere), "Standard");
    EXPECT_EQ(editor.digitValueText(ProfileDigit::hydrographics), "Large oceans (46%-55%)");
    EXPECT_EQ(editor.digitValueText(ProfileDigit::population), "300K");
    EXPECT_EQ(editor.digitValueText(ProfileDigit::government), "Participating Democracy. Rule by popular vote.");
    EXPECT_EQ(editor.digitValueText(ProfileDigit::lawLevel), "Low Law. Prohibition of WMD, Psi weapons.");
    EXPECT_EQ(editor.digitValueText(ProfileDigit::techLevel), eraName(TechnologyLevel::ttl9));
    // Starport and tech level are enums in the profile. digitValue returns them as the same kind
    // of number that setDigit takes.
    EXPECT_EQ(editor.digitValue(ProfileDigit::starport), qint64(Starport::typeB));
    EXPECT_EQ(editor.digitValue(ProfileDigit::techLevel), qint64(TechnologyLevel::ttl9));
}

// Starport and tech level are not in the expected array, so the cases that edit them show what the
// pass does to the six other digits.
struct EditCase {
    const char* name;
    WorldData world;
    ProfileDigit digit;
    qint64 value;
    // size, atmosphere, hydrographics, population, government, law level after the edit
    std::array<qint64, 6> expected;
};

class DigitEdit : public ::testing::TestWithParam<EditCase> {};

// The pass runs from size to atmosphere to hydrographics, and from population to government to law
// level. Each range comes from the digit as already clamped, so the order matters. Population 15
// lifts government from 4 to 10, and that 10 lifts law level from 0 to 5. Taken from the old
// government 4, the range would start at 0 and leave the law level alone.
TEST_P(DigitEdit, ClampsTheDependentDigitsInOrder)
{
    WorldEditor editor(GetParam().world, 0, 0);
    editor.setDigit(GetParam().digit, GetParam().value);
    const UWP& uwp = editor.world().uwp;
    EXPECT_EQ((std::array<qint64, 6>{uwp.size, uwp.atmosphere, uwp.hydrographics, uwp.population,
                                     uwp.government, uwp.lawLevel}),
              GetParam().expected);
}

// A starport edit runs the pass too. In starportWithZDigits, size 8 pulls atmosphere 33 down to
// 13, and hydrographics then stop at 10. Population 33 depends on no other digit and stays, and
// the ranges it leaves for government and law level are empty.
INSTANTIATE_TEST_SUITE_P(
    WorldEditor, DigitEdit,
    ::testing::Values(
        // Atmosphere 10 → 7, whose hydrographics start at 2; government and law stay.
        EditCase{"size2", profileWorld(8, 10, 1, 6, 4, 7), ProfileDigit::size, 2, {2, 7, 2, 6, 4, 7}},
        EditCase{"size0", profileWorld(8, 6, 5, 6, 4, 7), ProfileDigit::size, 0, {0, 0, 0, 6, 4, 7}},
        EditCase{"size16", profileWorld(8, 6, 5, 6, 4, 7), ProfileDigit::size, 16, {16, 11, 5, 6, 4, 7}},
        EditCase{"atmosphere12", profileWorld(8, 6, 1, 6, 4, 7), ProfileDigit::atmosphere, 12, {8, 12, 3, 6, 4, 7}},
        EditCase{"population0", profileWorld(8, 6, 5, 6, 9, 12), ProfileDigit::population, 0, {8, 6, 5, 0, 5, 10}},
        EditCase{"population15", profileWorld(8, 6, 5, 6, 4, 0), ProfileDigit::population, 15, {8, 6, 5, 15, 10, 5}},
        EditCase{"government15", profileWorld(8, 6, 5, 12, 10, 2), ProfileDigit::government, 15, {8, 6, 5, 12, 15, 10}},
        EditCase{"lawLevel18", profileWorld(8, 6, 5, 12, 15, 10), ProfileDigit::lawLevel, 18, {8, 6, 5, 12, 15, 18}},
        // Digits imported up to "Z" whose ranges are empty keep their values.
        EditCase{"starportWithZDigits", profileWorld(8, 33, 33, 33, 33, 33), ProfileDigit::starport, 0, {8, 13, 10, 33, 33, 33}},
        EditCase{"techLevelWithEmptyLawRange", profileWorld(8, 6, 5, 21, 24, 3), ProfileDigit::techLevel, qint64(TechnologyLevel::ttl12), {8, 6, 5, 21, 24, 3}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Whole worlds are compared, so a refused code may leave no trace in the other digits or in the
// trade classes either.
TEST(WorldEditor, ACodeOutsideItsTableChangesNothing)
{
    const WorldData world = profileWorld(8, 6, 5, 6, 4, 4);
    WorldEditor editor(world, 0, 0);
    // Starport codes run from 0 to 9, so 10 is the first one past the table. Tech level is tried
    // on both sides of its table.
    editor.setDigit(ProfileDigit::starport, 10);
    editor.setDigit(ProfileDigit::techLevel, -1);
    editor.setDigit(ProfileDigit::techLevel, 31);
    EXPECT_EQ(editor.world(), world);
}

TEST(WorldEditor, ADigitChangeDerivesTheTradeClassesAgain)
{
    WorldData world = profileWorld(8, 6, 7, 9, 4, 4);
    world.tradeClasses = {TradeClass::garden, TradeClass::agricultural};
    WorldEditor editor(world, 0, 0);
    // The population is 9 already. Even a choice that changes no digit derives the classes again,
    // which drops the outdated agricultural class and adds highPopulation.
    editor.setDigit(ProfileDigit::population, 9);
    EXPECT_EQ(editor.world().tradeClasses,
              classify(editor.world().uwp, world.climateCode(), world.tideLocked));
    // The comparison above takes its expected list from classify itself. Naming two classes here
    // also catches an error that both sides would share.
    EXPECT_NE(std::ranges::find(editor.world().tradeClasses, TradeClass::highPopulation),
              editor.world().tradeClasses.end());
    EXPECT_EQ(std::ranges::find(editor.world().tradeClasses, TradeClass::agricultural),
              editor.world().tradeClasses.end());
}

// The rules don't derive a capital, so putting the result of classify in place of the old list
// would lose it. The editor appends it after the derived classes. highPopulation is not appended,
// because it is left to the rules.
TEST(WorldEditor, AnImportedCapitalKeepsItsCxAfterALawChange)
{
    WorldData world = profileWorld(8, 6, 7, 9, 4, 4);
    world.tradeClasses = {TradeClass::highPopulation, TradeClass::capital};
    WorldEditor editor(world, 0, 0);
    editor.setDigit(ProfileDigit::lawLevel, 6);

    std::vector<TradeClass> expected = classify(editor.world().uwp, world.climateCode(), false);
    expected.push_back(TradeClass::capital);
    EXPECT_EQ(editor.world().tradeClasses, expected);
    EXPECT_TRUE(editor.world().tradeClassCodes().endsWith(QStringLiteral(" Cx")));
}

// Twenty classes go in. Garden and industrial are left to the rules and capital comes twice, so
// seventeen kept codes remain, in the order of the enum and not of the imported list.
TEST(WorldEditor, KeptTradeClassesFollowInCaseOrderOnce)
{
    WorldData world = profileWorld(8, 6, 7, 0, 0, 0);
    world.uwp.techLevel = TechnologyLevel::tl0;
    // Every class the rules never derive, in reverse and one twice, among derived ones.
    world.tradeClasses = {TradeClass::researchStation, TradeClass::garden, TradeClass::ancientSite,
                          TradeClass::dataRepository, TradeClass::danger, TradeClass::puzzle,
                          TradeClass::forbidden, TradeClass::satellite, TradeClass::colony,
                          TradeClass::capital, TradeClass::sectorCapital, TradeClass::subsectorCapital,
                          TradeClass::reserve, TradeClass::penalColony, TradeClass::prisonCamp,
                          TradeClass::militaryRule, TradeClass::mining, TradeClass::farming,
                          TradeClass::capital, TradeClass::industrial};
    WorldEditor editor(world, 0, 0);
    // A starport edit is enough to set off the derivation, and the six digits already lie within
    // their ranges.
    editor.setDigit(ProfileDigit::starport, qint64(Starport::typeA));

    // A bare world that turns the derived list into codes in the same format as the editor's.
    WorldData derived;
    derived.tradeClasses = classify(editor.world().uwp, world.climateCode(), false);
    EXPECT_EQ(editor.world().tradeClassCodes(),
              derived.tradeClassCodes() + " Fa Mi Mr Px Pe Re Cp Cs Cx Cy Sa Fo Pz Da Ab An Rs");
}

} // namespace
} // namespace kelvara
