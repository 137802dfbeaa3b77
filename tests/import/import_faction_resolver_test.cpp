// Allegiance codes to factions: reuse by short code, creation with palette colours, trade routes.
#include "import/import_faction_resolver.h"

#include "model/zozuvuzez_universe.h"

#include "support/temp_home.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

// Each call draws a new random id, so two factions with the same name and short name can still be
// told apart. Fields not set here keep the defaults of Faction.
Faction faction(const char* name, const char* shortName)
{
    Faction result;
    result.id = QUuid::createUuid();
    result.name = QString::fromUtf8(name);
    result.shortName = QString::fromUtf8(shortName);
    return result;
}

class ResolverTest : public ::testing::Test {
protected:
    // The order of these members matters: universe is built from home.folder(), so home must be
    // constructed before it and destroyed after it.
    test::TempHome home;
    ZozuvuzezUniverse universe{home.folder()};
    const GalacticCoordinates here{-4, 1, 19, 10};
};

TEST_F(ResolverTest, CreatedFactionsTakeThePaletteInTurn)
{
    // The empty second argument stands for no fetched allegiance names, so created factions have
    // to get their names without them.
    ImportFactionResolver resolver(universe, {});
    // C0 to C24 are 25 different codes, so no call can reuse an earlier faction.
    for (int i = 0; i < 25; ++i)
        resolver.resolve(QStringLiteral("C%1").arg(i), here);
    ASSERT_EQ(resolver.createdFactions().size(), 25u);
    // Created factions stay with the resolver. Storing them in the universe is left to the caller.
    EXPECT_TRUE(universe.factions().empty());
    EXPECT_EQ(resolver.createdFactions()[0].color, FactionColor::red);
    EXPECT_EQ(resolver.createdFactions()[1].color, FactionColor::orangeRed);
    EXPECT_EQ(resolver.createdFactions()[23].color, FactionColor::black);
    // The palette wraps: black is the 24th colour at index 23, so the faction at index 24 takes
    // index 0 again, which is red.
    EXPECT_EQ(resolver.createdFactions()[24].color, FactionColor::red);
    EXPECT_EQ(resolver.createdCount(), 25);
}

TEST_F(ResolverTest, PaletteStartsAfterTheFactionsAlreadyThere)
{
    // The start is the count of factions, whether or not they have a code. Three are present, one
    // with an empty short name, so the next faction gets the fourth colour, orange.
    universe.setFactions({faction("A", "A"), faction("B", ""), faction("C", "C")});
    ImportFactionResolver resolver(universe, {});
    const auto id = resolver.resolve(QStringLiteral("Zh"), here);
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(resolver.factionColor(*id), FactionColor::orange);
}

TEST_F(ResolverTest, ACreatedFactionHasEveryField)
{
    const travellermap::AllegianceNames fetched{
        {QStringLiteral("ImDd"), QStringLiteral("Third Imperium, Domain of Deneb")}};
    ImportFactionResolver resolver(universe, fetched);
    const auto id = resolver.resolve(QStringLiteral("ImDd"), here);
    ASSERT_EQ(resolver.createdFactions().size(), 1u);
    // The expected faction is compared as a whole. Only its id has to be taken from the result,
    // because it is random.
    Faction expected;
    expected.id = *id;
    expected.name = QStringLiteral("Third Imperium, Domain of Deneb");
    expected.shortName = QStringLiteral("ImDd");
    expected.homeworld = here;
    expected.category = FactionCategory::political;
    expected.color = FactionColor::red;
    expected.description = QStringLiteral("Imported from Traveller Map (allegiance code ImDd).");
    expected.hp = 0;
    expected.force = expected.cunning = expected.wealth = 1;
    expected.credits = expected.xp = 0;
    EXPECT_EQ(resolver.createdFactions().front(), expected);
}

TEST_F(ResolverTest, CodesReuseTheLastFactionWithThatShortName)
{
    const Faction first = faction("Imperium", "Im");
    const Faction second = faction("Imperium too", "Im");
    const Faction unnamed = faction("No code", "");
    // List order decides between equal short names: second comes after first, so it is the one
    // that "Im" finds.
    universe.setFactions({first, second, unnamed});
    ImportFactionResolver resolver(universe, {});
    EXPECT_EQ(resolver.resolve(QStringLiteral("Im"), here), second.id);
    // An empty code means no faction at all. It must not match the faction whose short name is
    // empty.
    EXPECT_EQ(resolver.resolve(QString(), here), std::nullopt);
    // Neither trimmed nor case-folded.
    const auto upper = resolver.resolve(QStringLiteral("IM"), here);
    ASSERT_TRUE(upper.has_value());
    EXPECT_NE(*upper, second.id);
    // The resolver remembers what it created, so asking again for "IM" returns the same id and the
    // count below stays at one.
    EXPECT_EQ(resolver.resolve(QStringLiteral("IM"), here), upper);
    // The universe is read, never changed: the created faction is handed back.
    EXPECT_EQ(universe.factions().size(), 3u);
    EXPECT_EQ(resolver.createdFactions().size(), 1u);
    EXPECT_EQ(resolver.createdCount(), 1);
}

TEST_F(ResolverTest, NamesOfCreatedFactions)
{
    ImportFactionResolver resolver(universe, {});
    // With nothing fetched, a code without a known name becomes its own name, as Xx and QqQq do,
    // while ImXx and CsZh still get a readable one.
    const struct {
        const char* code;
        const char* name;
    } cases[] = {{"Xx", "Xx"}, {"ImXx", "Third Imperium"}, {"QqQq", "QqQq"}, {"CsZh", "Zhodani Client State"}};
    for (const auto& c : cases) {
        const auto id = resolver.resolve(QString::fromUtf8(c.code), here);
        ASSERT_TRUE(id.has_value());
        // The four codes differ, so each call appends one faction and back() is the one just made.
        // A repeated code would append nothing.
        EXPECT_EQ(resolver.createdFactions().back().name, QString::fromUtf8(c.name));
    }
}

TEST_F(ResolverTest, TradeRoutesFactionIsGreyAndLeavesThePaletteAlone)
{
    ImportFactionResolver resolver(universe, {});
    const QUuid routes = resolver.tradeRoutesFaction();
    // The first call creates the faction and the second finds it again, so routes without an owner
    // share one faction.
    EXPECT_EQ(resolver.tradeRoutesFaction(), routes);
    const auto im = resolver.resolve(QStringLiteral("Im"), here);
    ASSERT_EQ(resolver.createdFactions().size(), 2u);
    const Faction& tradeRoutes = resolver.createdFactions()[0];
    EXPECT_EQ(tradeRoutes.name, QStringLiteral("Trade Routes"));
    EXPECT_EQ(tradeRoutes.shortName, QStringLiteral("TR"));
    // tradeRoutesFaction() is given no position, so the homeworld is all zeros instead of a hex of
    // the import.
    EXPECT_EQ(tradeRoutes.homeworld, (GalacticCoordinates{0, 0, 0, 0}));
    EXPECT_EQ(tradeRoutes.category, FactionCategory::other);
    EXPECT_EQ(tradeRoutes.color, FactionColor::grey);
    EXPECT_EQ(tradeRoutes.description,
              QStringLiteral("Trade routes imported from Traveller Map without a specific allegiance."));
    // "Im" is created second but still gets the first palette colour: 0 existing factions plus a
    // grey one that takes no turn gives red.
    EXPECT_EQ(resolver.factionColor(*im), FactionColor::red);
    // The code "TR" is a code like any other.
    EXPECT_NE(resolver.resolve(QStringLiteral("TR"), here), routes);
    // The three are the trade routes faction, "Im", and the separate faction that resolve() made
    // for the code "TR".
    EXPECT_EQ(resolver.createdCount(), 3);
}

TEST_F(ResolverTest, TradeRoutesFactionIsFoundByNameAndShortName)
{
    // Each of the first two factions matches in one field only. "Tr" also shows that the short
    // name is compared with its case.
    const Faction wrongName = faction("Traders", "TR");
    const Faction wrongShort = faction("Trade Routes", "Tr");
    const Faction right = faction("Trade Routes", "TR");
    universe.setFactions({wrongName, wrongShort});
    {
        // This resolver lives only in its own block, and the one below is built after the faction
        // list has been replaced.
        ImportFactionResolver resolver(universe, {});
        const QUuid created = resolver.tradeRoutesFaction();
        EXPECT_NE(created, wrongName.id);
        EXPECT_NE(created, wrongShort.id);
        EXPECT_EQ(resolver.createdCount(), 1);
    }
    universe.setFactions({wrongName, right});
    ImportFactionResolver resolver(universe, {});
    EXPECT_EQ(resolver.tradeRoutesFaction(), right.id);
    EXPECT_EQ(resolver.createdCount(), 0);
    // An id that belongs to neither the universe nor the created factions gives no colour.
    EXPECT_EQ(resolver.factionColor(QUuid::createUuid()), std::nullopt);
}

} // namespace
