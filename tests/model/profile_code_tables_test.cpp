/*
 * Pins the tables that tie starports, bases, technology levels, races and world tags to their raw
 * texts, codes, descriptions and order. Raw texts are looked up with fromRawValue, which matches
 * them exactly and gives an empty result for anything else, descriptions included. Two technology
 * level systems share the level and race enumerations, and cases() picks out the part that belongs
 * to one of them. The counts catch a case that is added or dropped without its table being brought
 * into line.
 */
#include "model/base.h"
#include "model/race.h"
#include "model/starport.h"
#include "model/technology_level.h"
#include "model/world_tag.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace kelvara;

TEST(Starport, QualityTextsAndLetters)
{
    const auto all = allCases<Starport>();
    ASSERT_EQ(all.size(), 10u);
    QString letters;
    // Joining the codes checks the letters and their order in one comparison, while the lookup
    // proves that every letter leads back to its own starport. X stands before F, so the order is
    // not alphabetical.
    for (Starport starport : all) {
        letters += code(starport);
        EXPECT_EQ(starportFromCode(code(starport)), starport);
    }
    EXPECT_EQ(letters, "ABCDEXFGHY");
    // A starport has two separate texts, the raw value and the one-letter code, and neither lookup
    // accepts the other's: "A" is no raw value and "Excellent" is no code.
    EXPECT_EQ(rawValue(Starport::typeA), "Excellent");
    EXPECT_EQ(rawValue(Starport::typeY), "None (Sp)");
    EXPECT_EQ(fromRawValue<Starport>("Basic (Sp)"), Starport::typeH);
    EXPECT_FALSE(fromRawValue<Starport>("A"));
    EXPECT_FALSE(starportFromCode("a"));
    EXPECT_FALSE(starportFromCode("Excellent"));
    EXPECT_FALSE(starportFromCode(""));
}

TEST(Base, CodesNamesAndGlyphs)
{
    const auto all = allCases<Base>();
    ASSERT_EQ(all.size(), 11u);
    QString codes;
    for (Base base : all)
        codes += rawValue(base);
    EXPECT_EQ(codes, "CDEKMNRSTVW");
    EXPECT_EQ(name(Base::navalBase), "Naval Base");
    EXPECT_EQ(name(Base::imperialNavalBase), "Imperial Naval Base");
    EXPECT_EQ(mapGlyph(Base::corsairBase), "▽");
    EXPECT_EQ(mapGlyph(Base::clanBase), "⬡");
    // A glyph can carry a colour word after the symbol, so callers cannot take the text to be a
    // single character.
    EXPECT_EQ(mapGlyph(Base::wayStation), "▲ red");
    EXPECT_FALSE(name(Base::navalDepot).isEmpty());
}

TEST(TechnologyLevel, DigitsValuesAndNotations)
{
    struct Case {
        TechnologyLevel level;
        const char* raw;
        const char* digit;
        int value;
        // A null era means that only a non-empty name is required.
        const char* era;
    };
    // Digits above 9 go on as letters and leave out I: 12 is C, 15 is F, 18 is J and 22 is N. "0"
    // and "TL0" share both digit and value, so only the raw text tells the two systems apart.
    const Case levels[] = {
        {TechnologyLevel::tl0, "0", "0", 0, "Neolithic"},
        {TechnologyLevel::tl4Plus, "4+", "4", 4, nullptr},
        {TechnologyLevel::tl6, "6", "6", 6, "Pretech-Plus"},
        {TechnologyLevel::ttl0, "TL0", "0", 0, nullptr},
        {TechnologyLevel::ttl9, "TL9", "9", 9, "Pre-Stellar"},
        {TechnologyLevel::ttl12, "TL12", "C", 12, "Average Stellar"},
        {TechnologyLevel::ttl15, "TL15", "F", 15, nullptr},
        {TechnologyLevel::ttl18, "TL18", "J", 18, "Exotic Collectors"},
        {TechnologyLevel::ttl22, "TL22", "N", 22, "Fantastic Technology"},
    };
    for (const Case& c : levels) {
        EXPECT_EQ(rawValue(c.level), c.raw);
        EXPECT_EQ(uwpDigit(c.level), c.digit) << c.raw;
        EXPECT_EQ(numericValue(c.level), c.value) << c.raw;
        if (c.era)
            EXPECT_EQ(eraName(c.level), c.era) << c.raw;
        else
            EXPECT_FALSE(eraName(c.level).isEmpty()) << c.raw;
    }
    EXPECT_EQ(eraName(TechnologyLevel::ttl0), eraName(TechnologyLevel::ttl3));
    // "tl4" and "tl12" resemble the enumerators, but the raw texts are "4+" or "TL12" in form, and
    // capitals count.
    EXPECT_FALSE(fromRawValue<TechnologyLevel>("tl4"));
    EXPECT_FALSE(fromRawValue<TechnologyLevel>("tl12"));
    EXPECT_EQ(fromRawValue<TechnologyLevel>("4+"), TechnologyLevel::tl4Plus);
    // Comparison follows the order of the cases, not the numeric value: level 6 of the first
    // system comes before level 0 of the second.
    EXPECT_LT(TechnologyLevel::tl6, TechnologyLevel::ttl0);

    const auto swn = cases<TechnologyLevel>(TechnologyLevelSystem::swn);
    const auto traveller = cases<TechnologyLevel>(TechnologyLevelSystem::traveller);
    EXPECT_EQ(swn, (std::vector<TechnologyLevel>{
                       TechnologyLevel::tl0, TechnologyLevel::tl1, TechnologyLevel::tl2,
                       TechnologyLevel::tl3, TechnologyLevel::tl4, TechnologyLevel::tl4Plus,
                       TechnologyLevel::tl5, TechnologyLevel::tl6}));
    ASSERT_EQ(traveller.size(), 23u);
    EXPECT_EQ(traveller.front(), TechnologyLevel::ttl0);
    EXPECT_EQ(traveller.back(), TechnologyLevel::ttl22);
}

TEST(Race, NotationsAndNames)
{
    const auto swn = cases<Race>(TechnologyLevelSystem::swn);
    const auto traveller = cases<Race>(TechnologyLevelSystem::traveller);
    ASSERT_EQ(swn.size(), 15u);
    EXPECT_EQ(swn.front(), Race::corporation);
    EXPECT_EQ(swn.back(), Race::yazirian);
    // Shared entries such as human and mixed come first, followed by the races from aslan to
    // zhodani, so the list is not alphabetical as a whole.
    EXPECT_EQ(traveller, (std::vector<Race>{Race::corporation, Race::human, Race::mixed,
                                            Race::none, Race::unknown, Race::aslan,
                                            Race::droyne, Race::hiver, Race::kkree,
                                            Race::solomani, Race::vargr, Race::vilani,
                                            Race::zhodani}));
    EXPECT_EQ(allCases<Race>().size(), 23u);
    EXPECT_EQ(rawValue(Race::mixedRIM), "mixedRIM");
    EXPECT_EQ(rawValue(Race::ifshnits), "ifshnits");
    EXPECT_EQ(description(Race::ifshnits), "Ifshnit");
    EXPECT_EQ(description(Race::kkree), "K'kree");
    EXPECT_EQ(description(Race::mixedRIM), "Mixed (RIM)");
    EXPECT_FALSE(fromRawValue<Race>("Mixed (RIM)"));
    EXPECT_FALSE(fromRawValue<Race>("Human"));
    // A set drops duplicates, so 23 entries mean that no two races share a description.
    QSet<QString> names;
    for (Race race : allCases<Race>())
        names.insert(description(race));
    EXPECT_EQ(names.size(), 23);

    EXPECT_TRUE(precedes(Race::kkree, Race::mechanon));
    EXPECT_TRUE(precedes(Race::mixed, Race::mixedRIM));
    // Nothing precedes itself, as std::sort requires of a comparison.
    EXPECT_FALSE(precedes(Race::mixed, Race::mixed));
}

TEST(WorldTag, CountsCategoriesAndOrder)
{
    const auto all = allCases<WorldTag>();
    ASSERT_EQ(all.size(), 144u);
    // Raw texts cannot be worked out from the enumerators: soleSuplier is stored as
    // "sole-supplier", freeport as "free-port" and gov1 as a whole phrase.
    EXPECT_EQ(rawValue(WorldTag::soleSuplier), "sole-supplier");
    EXPECT_EQ(rawValue(WorldTag::unbrakedAI), "unbraked-ai");
    EXPECT_EQ(rawValue(WorldTag::satharHW), "sathar-homeworld");
    EXPECT_EQ(rawValue(WorldTag::freeport), "free-port");
    EXPECT_EQ(rawValue(WorldTag::area51), "area-51");
    EXPECT_EQ(rawValue(WorldTag::gov1), "Governed by corporation");
    EXPECT_EQ(fromRawValue<WorldTag>("Reserved"), WorldTag::reserved);
    EXPECT_FALSE(fromRawValue<WorldTag>("Abandoned-Colony"));

    // Indexed by the category's number, so the order of the counts matters: the last one, 17,
    // belongs to government, which is number 7. Together they make 144, the number of tags.
    const size_t expectedCounts[] = {19, 30, 18, 18, 20, 15, 7, 17};
    size_t total = 0;
    for (WorldTagCategory c : allWorldTagCategories()) {
        const auto inCategory = tags(c);
        EXPECT_EQ(inCategory.size(), expectedCounts[int(c)]) << int(c);
        EXPECT_TRUE(std::is_sorted(inCategory.begin(), inCategory.end(),
                                   [](WorldTag a, WorldTag b) { return precedes(a, b); }));
        total += inCategory.size();
    }
    EXPECT_EQ(total, 144u);

    EXPECT_EQ(tags(WorldTagCategory::zone),
              (std::vector<WorldTag>{WorldTag::amberZone, WorldTag::plague, WorldTag::redZone,
                                     WorldTag::satharBase, WorldTag::satharHW,
                                     WorldTag::satharSCC, WorldTag::slfSCC}));
    const auto government = tags(WorldTagCategory::government);
    EXPECT_EQ(government.front(), WorldTag::gov7);
    EXPECT_EQ(government.back(), WorldTag::gov15);
    // The neighbours are read through reserved - 1 and reserved + 1, so the tag must be found and
    // must have one on either side; gov7 at the front and gov15 at the back provide that. The
    // expected neighbours, gov4 and gov3, show that the order does not follow the numbers.
    const auto reserved = std::find(government.begin(), government.end(), WorldTag::reserved);
    ASSERT_NE(reserved, government.end());
    EXPECT_EQ(*(reserved - 1), WorldTag::gov4);
    EXPECT_EQ(*(reserved + 1), WorldTag::gov3);
    EXPECT_TRUE(precedes(WorldTag::badlandsWorld, WorldTag::gov7));
    EXPECT_TRUE(precedes(WorldTag::gov7, WorldTag::battleground));

    // Seven of the eight categories can be selected. Government is left out here, though its
    // number still reads back as a category.
    const auto selectable = selectableCases<WorldTagCategory>();
    EXPECT_EQ(selectable.size(), 7u);
    EXPECT_EQ(std::count(selectable.begin(), selectable.end(), WorldTagCategory::government), 0);
    EXPECT_EQ(worldTagCategoryFromRawValue(7), WorldTagCategory::government);
    EXPECT_FALSE(worldTagCategoryFromRawValue(8));
    EXPECT_FALSE(worldTagCategoryFromRawValue(-1));
}
