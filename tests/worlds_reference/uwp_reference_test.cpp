/*
 * Checks the tables and texts that UWPReference hands out for the profile digits, tech levels,
 * trade classes, bases and the extensions. Each test fetches the tables it needs and compares
 * codes, order, row counts and selected texts with fixed strings, so the tests share no state and
 * can run in any order. Where the model has its own source for a value, such as eraName, allCases
 * or eHexDigit, the table is compared with that, which ties the reference to the digits the rest
 * of the program uses. The helpers at the top make failed comparisons readable and reduce rows to
 * their codes.
 */
#include "worlds/uwp_reference.h"

#include "model/galactic_coordinates.h"
#include "model/uwp.h"

#include <gtest/gtest.h>

#include <QSet>

#include <set>

using namespace kelvara;

namespace kelvara {

// GoogleTest finds PrintTo through the namespace of the row type, so the overload has to stand in
// kelvara and not in the unnamed namespace below. It prints a row as text when an EXPECT_EQ fails.
void PrintTo(const UWPReference::CodeRow& row, std::ostream* os)
{
    *os << '{' << row.code.toStdString() << ", " << row.text.toStdString() << '}';
}

void PrintTo(const UWPReference::MarkerRow& row, std::ostream* os)
{
    *os << '{' << row.code.toStdString() << ", " << row.name.toStdString() << ", " << row.marker.toStdString() << '}';
}

} // namespace kelvara

namespace {

// A template, because both CodeRow and MarkerRow lists pass through it. It needs no more than a
// code member that a QStringList accepts.
template <typename Rows>
QStringList codesOf(const Rows& rows)
{
    QStringList codes;
    for (const auto& row : rows)
        codes << row.code;
    return codes;
}

} // namespace

TEST(UWPReference, HeaderLineHasItsColumnsInFortyFourCharacters)
{
    const QString header = UWPReference::headerLine();
    EXPECT_EQ(header, QStringLiteral("StpSizAtmHydPopGovLaw-TL B PBG Day\\Year [TC]"));
    // The widths add up as 21 for the seven three-letter columns, 3 for the tech level, 2 for the
    // bases, 4 for the counts, 9 for day and year and 5 for the trade classes. The backslash,
    // escaped in the source, counts once.
    EXPECT_EQ(header.size(), 44);
    EXPECT_EQ(header.count(QLatin1Char('\\')), 1);
}

// The last code follows from the row count: 17 sizes run from 0 to 16, which is G. The 19 law
// levels end at 18, which is J and not I, because the digits skip I. Starports are letters of
// their own and end at Y.
TEST(UWPReference, ProfileEntriesHaveOneRowPerValueAndEndAtTheirLastDigit)
{
    struct Case {
        const char* entry;
        std::vector<UWPReference::CodeRow> rows;
        size_t count;
        QString first;
        QString last;
    };
    const std::vector<Case> cases{
        {"starport", UWPReference::starportRows(), 10, "A", "Y"},
        {"size", UWPReference::sizeRows(), 17, "0", "G"},
        {"atmosphere", UWPReference::atmosphereRows(), 16, "0", "F"},
        {"hydrographics", UWPReference::hydrographicsRows(), 11, "0", "A"},
        {"population", UWPReference::populationRows(), 16, "0", "F"},
        {"government", UWPReference::governmentRows(), 16, "0", "F"},
        {"law level", UWPReference::lawLevelRows(), 19, "0", "J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Stops before front() and back(), which must not be called on an empty vector.
        ASSERT_EQ(c.rows.size(), c.count);
        EXPECT_EQ(c.rows.front().code, c.first);
        EXPECT_EQ(c.rows.back().code, c.last);
        EXPECT_FALSE(codesOf(c.rows).contains(QStringLiteral("I")));
        EXPECT_FALSE(codesOf(c.rows).contains(QStringLiteral("O")));
        for (const auto& row : c.rows)
            EXPECT_FALSE(row.text.isEmpty()) << row.code.toStdString();
    }
}

// Rows are indexed by digit value: the diameter grows by 1,600 km per step, so row 8 shows 12,800
// km and row 15 shows 24,000 km.
TEST(UWPReference, ProfileEntriesShowTheModelsTexts)
{
    EXPECT_EQ(UWPReference::starportRows().front(), (UWPReference::CodeRow{"A", "Excellent"}));
    EXPECT_EQ(UWPReference::starportRows()[5], (UWPReference::CodeRow{"X", "None"}));
    EXPECT_EQ(UWPReference::starportRows().back(), (UWPReference::CodeRow{"Y", "None (Sp)"}));
    EXPECT_EQ(UWPReference::sizeRows()[8], (UWPReference::CodeRow{"8", "12,800 km (Earth)"}));
    EXPECT_EQ(UWPReference::sizeRows()[15], (UWPReference::CodeRow{"F", "24,000 km"}));
    EXPECT_EQ(UWPReference::sizeRows().back(), (UWPReference::CodeRow{"G", UWP::sizeDescription(16)}));
    EXPECT_EQ(UWPReference::hydrographicsRows().back(),
              (UWPReference::CodeRow{"A", "Water world (96%-100%)"}));
    // The government entry lists the short names, not the long descriptions.
    EXPECT_EQ(UWPReference::governmentRows()[2], (UWPReference::CodeRow{"2", "Participating Democracy"}));
    EXPECT_EQ(UWPReference::lawLevelRows()[18], (UWPReference::CodeRow{"J", "Extreme Law. Routine oppression."}));
}

TEST(UWPReference, TechLevelsFollowTheNotation)
{
    const auto swn = UWPReference::techLevelRows(TechnologyLevelSystem::swn);
    EXPECT_EQ(codesOf(swn), (QStringList{"0", "1", "2", "3", "4", "4+", "5", "6"}));
    const auto traveller = UWPReference::techLevelRows(TechnologyLevelSystem::traveller);
    ASSERT_EQ(traveller.size(), 23u);
    EXPECT_EQ(traveller.front().code, "TL0");
    EXPECT_EQ(traveller.back().code, "TL22");
    // Each code is read back as a raw value of TechnologyLevel, so a table code must be spelled
    // exactly as the enum's raw value. The result is dereferenced without a check, so a code that
    // names no level must not get into the tables.
    for (const auto& rows : {swn, traveller})
        for (const auto& row : rows)
            EXPECT_EQ(row.text, eraName(*fromRawValue<TechnologyLevel>(row.code)));
}

// The seven sizes add up to 49. Joined together, the groups must equal allCases, so a class left
// out, listed twice or put in the wrong order fails here. A new enum case has to be added to a
// group as well.
TEST(UWPReference, TradeClassesInSevenGroupsInCaseOrder)
{
    const auto groups = UWPReference::tradeGroups();
    QStringList categories;
    std::vector<size_t> sizes;
    std::vector<TradeClass> all;
    for (const auto& group : groups) {
        categories << group.category.toString();
        sizes.push_back(group.codes.size());
        all.insert(all.end(), group.codes.begin(), group.codes.end());
    }
    EXPECT_EQ(categories, (QStringList{"Planetary", "Population", "Economic", "Climate", "Secondary",
                                       "Political", "Special"}));
    EXPECT_EQ(sizes, (std::vector<size_t>{9, 6, 10, 7, 6, 4, 7}));
    const auto cases = allCases<TradeClass>();
    EXPECT_EQ(all, std::vector<TradeClass>(cases.begin(), cases.end()));

    EXPECT_EQ(codesOf(UWPReference::tradeClassRows(groups[0])),
              (QStringList{"As", "De", "Fl", "Ga", "He", "Ic", "Oc", "Va", "Wa"}));
    EXPECT_EQ(codesOf(UWPReference::tradeClassRows(groups[6])),
              (QStringList{"Sa", "Fo", "Pz", "Da", "Ab", "An", "Rs"}));
    const auto secondary = UWPReference::tradeClassRows(groups[4]);
    // The marker is a separate column and may be empty: farming has none, while two other
    // secondary classes have a letter.
    EXPECT_EQ(secondary[0], (UWPReference::MarkerRow{"Fa", "Farming", ""}));
    EXPECT_EQ(secondary[3].marker, "X");
    EXPECT_EQ(secondary[5].marker, "R");
    EXPECT_EQ(UWPReference::tradeClassRows(groups[6]).back().marker, QStringLiteral("Γ red"));
}

// The codes are the letters of the bases, one row for each. K and N are separate rows, and K is
// the one named plain Naval Base.
TEST(UWPReference, BasesInCaseOrderWithTheirMapSymbols)
{
    const auto rows = UWPReference::baseRows();
    EXPECT_EQ(codesOf(rows), (QStringList{"C", "D", "E", "K", "M", "N", "R", "S", "T", "V", "W"}));
    EXPECT_EQ(rows[3], (UWPReference::MarkerRow{"K", "Naval Base", QStringLiteral("☆")}));
    EXPECT_EQ(rows.back().marker, QStringLiteral("▲ red"));
}

TEST(UWPReference, LegendAndShipTraffic)
{
    const auto legend = UWPReference::legend();
    // The size is asserted because the checks below index up to 11, and reading past the end of
    // the list would be undefined.
    ASSERT_EQ(legend.size(), 12u);
    EXPECT_EQ(legend[0].abbr.toString(), "Stp");
    EXPECT_EQ(legend[9].meaning.toString(),
              QString::fromUtf8("Population multiplier \u00B7 planetoid Belts \u00B7 Gas giants"));
    EXPECT_EQ(legend[10].abbr.toString(), "Day\\Year");
    EXPECT_EQ(legend[10].meaning.toString(), QString::fromUtf8("Rotation period \u00B7 orbital period"));
    EXPECT_EQ(legend[11].abbr.toString(), "[TC]");

    const auto traffic = UWPReference::shipTraffic();
    ASSERT_EQ(traffic.size(), 9u);
    EXPECT_EQ(traffic.front().abbr.toString(), "+5");
    EXPECT_EQ(traffic.front().weekly, 1000);
    EXPECT_EQ(traffic.front().daily, 100);
    // ASCII hyphen-minus in the Importance values.
    EXPECT_EQ(traffic[6].abbr.toString(), "-1");
    // The last two rows share their meaning and have no traffic. The set further down shows that
    // they still differ in their Importance value.
    for (size_t i : {size_t(7), size_t(8)}) {
        EXPECT_EQ(traffic[i].meaning.toString(), "Very Unimportant");
        EXPECT_EQ(traffic[i].weekly, 0);
        EXPECT_EQ(traffic[i].daily, 0);
    }
    QSet<QString> abbreviations;
    for (const auto& row : traffic)
        abbreviations.insert(row.abbr.toString());
    EXPECT_EQ(abbreviations.size(), 9);
}

// These texts use typographic characters, so a minus sign here is U+2212, whereas the Importance
// values of the ship traffic use the plain hyphen. A search or comparison with the wrong one finds
// nothing.
TEST(UWPReference, ExtensionTextsKeepTheirTypography)
{
    const auto modifiers = UWPReference::importanceModifiers();
    ASSERT_EQ(modifiers.size(), 7u);
    for (size_t i = 0; i < modifiers.size(); ++i) {
        const QChar sign = modifiers[i].front();
        // The modifiers alternate, starting with a plus: indexes 1, 3 and 5 are the negative ones.
        // front() looks at the first character alone.
        EXPECT_EQ(sign, i % 2 == 1 ? QChar(0x2212) : QChar(u'+')) << i;
    }
    EXPECT_EQ(modifiers[1].toString(), QString::fromUtf8("\u22121 if the starport is D, E, or X"));
    EXPECT_EQ(UWPReference::bulletLine(modifiers[0]), QString::fromUtf8("\u2022  +1 if the starport is A or B"));

    const auto economic = UWPReference::economicFields();
    ASSERT_EQ(economic.size(), 4u);
    EXPECT_EQ(economic[1].note.toString(),
              QString::fromUtf8("The available workforce \u2014 the population digit minus one."));
    EXPECT_TRUE(economic[3].note.contains(QString::fromUtf8("from \u22125 (badly run) to +5")));
    const auto cultural = UWPReference::culturalFields();
    QStringList fields;
    for (const auto& row : cultural)
        fields << row.field.toString();
    // The initials of the four fields spell the HASS of the cultural title, so their order
    // matters.
    EXPECT_EQ(fields, (QStringList{"Heterogeneity", "Acceptance", "Strangeness", "Symbols"}));

    EXPECT_EQ(UWPReference::importanceTitle(), "Importance  {Ix}");
    EXPECT_EQ(UWPReference::economicTitle(), QString::fromUtf8("Economic  (Ex) \u2192 (RLI+E)"));
    EXPECT_EQ(UWPReference::culturalTitle(), QString::fromUtf8("Cultural  [Cx] \u2192 [HASS]"));

    const auto paragraphs = UWPReference::resourceUnits();
    ASSERT_EQ(paragraphs.size(), 3u);
    // Just the openings are compared, which fixes the order of the three paragraphs and leaves the
    // rest of their wording free.
    EXPECT_TRUE(paragraphs[0].startsWith(u"Resource Unit (RU) is a highly abstract measurement"));
    EXPECT_TRUE(paragraphs[1].startsWith(u"The calculation of the RU involves"));
    EXPECT_TRUE(paragraphs[2].startsWith(u"The zero point of the scale represents"));
    EXPECT_TRUE(UWPReference::populationNote().startsWith("The population digit is an exponent of 10"));
}

// Upper and lower case are different ranks: c is Baronet and C is Baron, e is Viscount and E is
// Count. Looking up a code without regard to case would mix them up. Codes and names are gathered
// in the same pass, so equal positions belong together.
TEST(UWPReference, NobilityCodesAreCaseSensitive)
{
    const auto ranks = UWPReference::nobilityRanks();
    QStringList codes;
    QStringList names;
    for (const auto& row : ranks) {
        codes << row.code.toString();
        names << row.rank.toString();
    }
    EXPECT_EQ(codes, (QStringList{"B", "c", "C", "D", "e", "E", "f", "F", "G", "H"}));
    EXPECT_EQ(names, (QStringList{"Knight", "Baronet", "Baron", "Marquis", "Viscount", "Count", "Duke",
                                  "Subsector Duke", "Archduke", "Emperor"}));
}

TEST(UWPReference, EHexKeySkipsIAndOAndAgreesWithTheDigits)
{
    const auto key = UWPReference::eHexKey();
    ASSERT_EQ(key.size(), 34u);
    for (qint64 value = 0; value < 34; ++value) {
        EXPECT_EQ(key[value].code.toString(), eHexDigit(value)) << value;
        // The rank column of this key holds the decimal value as text.
        EXPECT_EQ(key[value].rank.toString(), QString::number(value));
    }
    EXPECT_EQ(key[18].code.toString(), "J");
    EXPECT_EQ(key[23].code.toString(), "P");
    EXPECT_EQ(key[33].code.toString(), "Z");
    for (const auto& row : key) {
        EXPECT_NE(row.code.toString(), "I");
        EXPECT_NE(row.code.toString(), "O");
    }
}
