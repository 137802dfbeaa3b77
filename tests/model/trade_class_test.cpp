/*
 * Checks the trade class table and the rules that derive classes from a world's profile, climate
 * number and tide lock. Rows build a UWP with a small helper, pass it to classify() and compare
 * the result as one line of two-letter codes, so the order of the classes is tested along with
 * their presence. A final sweep over many profiles looks for results that no single row would
 * reveal.
 */
#include "model/trade_class.h"
#include "model/uwp.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace kelvara;

namespace {

// Sets just the six fields that the rows vary; the rest of the UWP keeps its defaults.
UWP profile(qint64 size, qint64 atmosphere, qint64 hydrographics, qint64 population,
            qint64 government, TechnologyLevel level)
{
    UWP uwp;
    uwp.size = size;
    uwp.atmosphere = atmosphere;
    uwp.hydrographics = hydrographics;
    uwp.population = population;
    uwp.government = government;
    uwp.techLevel = level;
    return uwp;
}

// Keeps the order classify() returned. No classes at all gives a null string, which still compares
// equal to the "" in a row.
QString codes(const std::vector<TradeClass>& classes)
{
    QStringList texts;
    for (TradeClass tradeClass : classes)
        texts << code(tradeClass);
    return texts.join(QLatin1Char(' '));
}

using TL = TechnologyLevel;

} // namespace

TEST(TradeClass, TableOfCodesNamesAndMarkers)
{
    const auto all = allCases<TradeClass>();
    ASSERT_EQ(all.size(), 49u);
    for (TradeClass tradeClass : all) {
        EXPECT_EQ(code(tradeClass).size(), 2) << int(tradeClass);
        EXPECT_FALSE(name(tradeClass).isEmpty()) << int(tradeClass);
        // The way back from code to class also proves the codes distinct: if two classes shared
        // one, the lookup could return only one of them and the other would fail here.
        EXPECT_EQ(fromRawValue<TradeClass>(code(tradeClass)), tradeClass);
    }
    EXPECT_EQ(code(TradeClass::dataRepository), "Ab");
    EXPECT_EQ(name(TradeClass::prisonCamp), "Prison/Exile Camp");
    EXPECT_EQ(mapMarker(TradeClass::prisonCamp), "X");
    EXPECT_EQ(mapMarker(TradeClass::reserve), "R");
    EXPECT_EQ(mapMarker(TradeClass::researchStation), "Γ red");
    EXPECT_EQ(mapMarker(TradeClass::garden), "");
    EXPECT_EQ(fromRawValue<TradeClass>("Ab"), TradeClass::dataRepository);
    EXPECT_FALSE(fromRawValue<TradeClass>("AB"));
    EXPECT_FALSE(fromRawValue<TradeClass>("ab"));
    EXPECT_FALSE(fromRawValue<TradeClass>("Abc"));
}

TEST(TradeClass, Classify)
{
    struct Case {
        UWP uwp;
        int climate;
        bool tideLocked;
        const char* classes;
    };
    // Neighbouring rows often differ in one value to show where a rule switches. With size 2,
    // atmosphere 1 and population 6, hydrographics 4 gives "Ic Ni" and 3 adds Na. At population 0,
    // tl0 gives Ba but ttl0 gives Di. Climate 3 adds no code, nor do 7 and 42, and climate 6 adds
    // Fr at size 5 but not at size 1 or with hydrographics 0.
    const Case cases[] = {
        {profile(0, 0, 0, 0, 0, TL::tl0), 3, false, "As Va Ba Lt"},
        {profile(0, 0, 0, 0, 0, TL::ttl0), 3, false, "As Va Di Lt"},
        {profile(8, 6, 7, 7, 5, TL::ttl12), 3, false, "Ga Ag Ri Ht"},
        {profile(5, 10, 0, 0, 0, TL::tl1), 3, false, "He Di"},
        {profile(10, 5, 10, 3, 0, TL::tl3), 3, false, "Oc Lo"},
        {profile(5, 5, 10, 3, 0, TL::tl3), 3, false, "Wa Lo"},
        {profile(6, 4, 5, 7, 0, TL::tl3), 3, false, "Ag Pi"},
        {profile(6, 4, 5, 7, 0, TL::tl4Plus), 3, false, "Ag Pi"},
        {profile(6, 4, 5, 7, 0, TL::tl6), 3, false, "Ag Pi Ht"},
        {profile(6, 4, 5, 7, 0, TL::ttl5), 3, false, "Ag Pi Lt"},
        {profile(6, 4, 5, 7, 0, TL::ttl11), 3, false, "Ag Pi"},
        {profile(7, 3, 2, 5, 0, TL::ttl8), 3, false, "Ni Po"},
        {profile(7, 3, 0, 5, 0, TL::ttl8), 3, false, "De Ni Po"},
        {profile(4, 11, 3, 9, 0, TL::ttl14), 3, false, "Fl Hi In Ht"},
        {profile(2, 1, 4, 6, 0, TL::ttl9), 3, false, "Ic Ni"},
        {profile(2, 1, 3, 6, 0, TL::ttl9), 3, false, "Ic Ni Na"},
        {profile(7, 2, 1, 8, 0, TL::ttl9), 3, false, "He Ph Na Pi Po"},
        {profile(6, 8, 5, 9, 4, TL::ttl9), 3, false, "Ga Hi Pr"},
        {profile(6, 8, 5, 5, 9, TL::ttl9), 3, false, "Ga Ni Ag Pr"},
        {profile(6, 6, 4, 4, 0, TL::ttl9), 3, false, "Ni Pa"},
        {profile(6, 6, 5, 8, 10, TL::ttl9), 3, false, "Ga Ph Pa"},
        // Negative values meet upper limits but not ranges.
        {profile(-1, -1, -1, -1, 0, TL::ttl9), 3, false, ""},
        {profile(4, -1, -1, 6, 0, TL::ttl9), 3, false, "Ni Na"},
        // Climate codes.
        {profile(5, 6, 3, 0, 0, TL::ttl9), 0, false, "Di Tz"},
        {profile(5, 6, 3, 0, 0, TL::ttl9), 1, false, "Di Ho"},
        {profile(5, 6, 3, 0, 0, TL::ttl9), 2, false, "Di Tr"},
        {profile(5, 6, 3, 0, 0, TL::ttl9), 4, false, "Di Tu"},
        {profile(5, 6, 3, 0, 0, TL::ttl9), 5, false, "Di Co"},
        {profile(5, 6, 3, 0, 0, TL::ttl9), 6, false, "Di Fr"},
        {profile(1, 6, 3, 0, 0, TL::ttl9), 6, false, "Di"},
        {profile(5, 6, 0, 0, 0, TL::ttl9), 6, false, "De Di"},
        {profile(5, 6, 3, 0, 0, TL::ttl9), 7, false, "Di"},
        {profile(5, 6, 3, 0, 0, TL::ttl9), 42, false, "Di"},
        {profile(5, 6, 3, 0, 0, TL::ttl9), 0, true, "Di Tz Lk"},
        {profile(0, 0, 0, 0, 0, TL::tl0), 3, true, "As Va Ba Lt Lk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(classify(c.uwp, c.climate, c.tideLocked)), c.classes)
            << c.uwp.code().toStdString() << " climate " << c.climate;
}

TEST(TradeClass, ClassifyNeverGivesTheStoredOnlyClassesOrDuplicates)
{
    // Makes 5 x 16 x 5 x 7 x 8 = 22400 calls, with government, tech level and tide lock held
    // fixed. The ASSERT checks end the test at the first bad profile instead of printing thousands
    // of failures.
    for (qint64 size : {0, 1, 3, 6, 10})
        for (qint64 atmosphere = 0; atmosphere <= 15; ++atmosphere)
            for (qint64 hydrographics : {0, 1, 3, 5, 10})
                for (qint64 population : {0, 2, 5, 7, 8, 9, 12})
                    for (int climate = 0; climate <= 7; ++climate) {
                        const auto classes = classify(
                            profile(size, atmosphere, hydrographics, population, 6, TL::ttl13),
                            climate, true);
                        // adjacent_find sees only equal neighbours, so a sorted copy is needed to
                        // catch duplicates that stand apart.
                        std::vector<TradeClass> sorted = classes;
                        std::sort(sorted.begin(), sorted.end());
                        ASSERT_TRUE(std::adjacent_find(sorted.begin(), sorted.end())
                                    == sorted.end());
                        // This relies on the enum's order: classes that are only stored must be
                        // declared after locked, and a class that classify() can return must not
                        // be.
                        for (TradeClass tradeClass : classes)
                            ASSERT_LE(tradeClass, TradeClass::locked);
                    }
}
