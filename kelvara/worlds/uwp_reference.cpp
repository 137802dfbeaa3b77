/*
 * Supplies the texts and tables of a reference on world profiles. Fixed tables are compile-time
 * constants handed out as spans, while the rows of codes are built on each call from the model's
 * enumerations and description functions. Trade classes take two steps: tradeGroups() gives the
 * titled groups of bare codes, and tradeClassRows() turns one group into rows with names and map
 * markers. Nothing here changes after start-up, so the functions can be called in any order.
 */
#include "worlds/uwp_reference.h"

#include "model/base.h"
#include "model/galactic_coordinates.h"
#include "model/starport.h"
#include "model/uwp.h"

#include <array>

namespace kelvara {

namespace {

using LegendRow = UWPReference::LegendRow;
using ShipTrafficRow = UWPReference::ShipTrafficRow;
using TradeGroup = UWPReference::TradeGroup;
using FieldRow = UWPReference::FieldRow;
using RankRow = UWPReference::RankRow;
using CodeRow = UWPReference::CodeRow;

// The abbreviations follow headerLine() from left to right, so a change to either must be made in
// the other. The array's length is deduced, and a new row needs no count changed.
constexpr std::array legendRows{
    LegendRow{u"Stp", u"Starport"},
    LegendRow{u"Siz", u"Size"},
    LegendRow{u"Atm", u"Atmosphere"},
    LegendRow{u"Hyd", u"Hydrographics"},
    LegendRow{u"Pop", u"Population"},
    LegendRow{u"Gov", u"Government"},
    LegendRow{u"Law", u"Law Level"},
    LegendRow{u"TL", u"Tech Level"},
    LegendRow{u"B", u"Bases"},
    LegendRow{u"PBG", u"Population multiplier \u00B7 planetoid Belts \u00B7 Gas giants"},
    LegendRow{u"Day\\Year", u"Rotation period \u00B7 orbital period"},
    LegendRow{u"[TC]", u"Trade classifications"},
};

// The two numbers come in the order that shipTrafficHeading() names, weekly and then daily: the
// "+3" row means 30 ships a week and 5 a day.
constexpr std::array shipTrafficRows{
    ShipTrafficRow{u"+5", u"Very Important", 1000, 100},
    ShipTrafficRow{u"+4", u"Important", 100, 20},
    ShipTrafficRow{u"+3", u"Ordinary", 30, 5},
    ShipTrafficRow{u"+2", u"Ordinary", 20, 3},
    ShipTrafficRow{u"+1", u"Ordinary", 10, 2},
    ShipTrafficRow{u"0", u"Unimportant", 2, 1},
    ShipTrafficRow{u"-1", u"Unimportant", 1, 1},
    ShipTrafficRow{u"-2", u"Very Unimportant", 0, 0},
    ShipTrafficRow{u"-3", u"Very Unimportant", 0, 0},
};

// The order within each of these arrays is the order of the rows that tradeClassRows() returns.
// They are separate constants because the groups differ in length, from 4 codes in political to 10
// in economic.
constexpr std::array planetary{
    TradeClass::asteroid, TradeClass::desert,   TradeClass::fluidOceans,
    TradeClass::garden,   TradeClass::hellworld, TradeClass::iceCapped,
    TradeClass::ocean,    TradeClass::vacuum,   TradeClass::water,
};
// A class with a "pre" stage follows that stage directly, here and in the economic group.
constexpr std::array population{
    TradeClass::barren,        TradeClass::dieback,           TradeClass::lowPopulation,
    TradeClass::nonIndustrial, TradeClass::preHighPopulation, TradeClass::highPopulation,
};
constexpr std::array economic{
    TradeClass::preAgricultural, TradeClass::agricultural, TradeClass::nonAgricultural,
    TradeClass::preIndustrial,   TradeClass::industrial,   TradeClass::poor,
    TradeClass::preRich,         TradeClass::rich,         TradeClass::lowTechnology,
    TradeClass::highTechnology,
};
constexpr std::array climate{
    TradeClass::frozen, TradeClass::hot,          TradeClass::tropic, TradeClass::cold,
    TradeClass::tundra, TradeClass::twilightZone, TradeClass::locked,
};
constexpr std::array secondary{
    TradeClass::farming,    TradeClass::mining,      TradeClass::militaryRule,
    TradeClass::prisonCamp, TradeClass::penalColony, TradeClass::reserve,
};
constexpr std::array political{
    TradeClass::subsectorCapital, TradeClass::sectorCapital, TradeClass::capital, TradeClass::colony,
};
constexpr std::array special{
    TradeClass::satellite,      TradeClass::forbidden,   TradeClass::puzzle,          TradeClass::danger,
    TradeClass::dataRepository, TradeClass::ancientSite, TradeClass::researchStation,
};

// A trade class is shown only if its array is named here, so a new group needs both an array above
// and a row in this table.
constexpr std::array tradeGroupRows{
    TradeGroup{u"Planetary", planetary},   TradeGroup{u"Population", population},
    TradeGroup{u"Economic", economic},     TradeGroup{u"Climate", climate},
    TradeGroup{u"Secondary", secondary},   TradeGroup{u"Political", political},
    TradeGroup{u"Special", special},
};

// The minus signs are U+2212, as a printed rule book writes them.
constexpr std::array<QStringView, 7> importanceModifierLines{
    u"+1 if the starport is A or B",
    u"\u22121 if the starport is D, E, or X",
    u"+1 if Tech Level is 10+; +1 more if 16+",
    u"\u22121 if Tech Level is 8 or less",
    u"+1 for each of Agricultural, Rich, Industrial, High Population",
    u"\u22121 if population is 6 or less",
    u"+1 if both a naval and a scout base are present",
};

// Adjacent literals are joined without a separator, so each piece carries its own space at the
// end. The letters in the ranges are extended-hexadecimal digits: J is 18.
constexpr std::array economicFieldRows{
    FieldRow{u"Resources",
             u"Raw materials, plus asteroid belts and gas giants at TL 8+. Resources range from 2 "
             u"(very scarce) to J (extremely abundant)."},
    FieldRow{u"Labor", u"The available workforce \u2014 the population digit minus one."},
    FieldRow{u"Infrastructure",
             u"How developed the world's facilities are, from 0 (none) to J (comprehensive), scaled "
             u"by Importance."},
    FieldRow{u"Efficiency",
             u"An economic multiplier from \u22125 (badly run) to +5 (highly efficient); always shown "
             u"with its sign."},
};

// The field names give the letters of "[HASS]" in culturalTitle(), in this order. By eHexKeyRows,
// the upper limits G, F, A and L stand for 16, 15, 10 and 20.
constexpr std::array culturalFieldRows{
    FieldRow{u"Heterogeneity", u"How uniform the culture is, from 1 (monolithic) to G (fragmented)."},
    FieldRow{u"Acceptance",
             u"How welcoming the population is towards outsiders. Ranges from 1 (extremely "
             u"xenophobic) to F (extremely xenophilic)."},
    FieldRow{u"Strangeness",
             u"How alien the culture feels to a visitor. Ranges from 1 (very typical) to A "
             u"(incomprehensible)."},
    FieldRow{u"Symbols",
             u"How abstract and sophisticated the culture's symbols and rituals are. Ranges from 0 "
             u"(extremely concrete) to L (incomprehensibly abstract)."},
};

// The commas separate the paragraphs. A lost comma would still compile: two paragraphs would run
// together and the third element would be left empty. The element type is spelled out because
// deduction from bare literals would give character pointers, which the span of QStringView could
// not refer to.
constexpr std::array<QStringView, 3> resourceUnitParagraphs{
    u"Resource Unit (RU) is a highly abstract measurement of the economic output of a world.",
    u"The calculation of the RU involves the world's natural resources, its labor, its "
    u"infrastructure and its cultural factors. It also serves as a rough measure of the world's "
    u"budget.",
    u"The zero point of the scale represents a self-sufficient economy; negative values stand for "
    u"a dependent or contracting economy, positive values for growth or a steady surplus.",
};

// Case matters in these codes: "c" is a Baronet but "C" a Baron, and the same holds for e and E
// and for f and F. Any comparison must therefore be case-sensitive.
constexpr std::array nobilityRankRows{
    RankRow{u"B", u"Knight"},   RankRow{u"c", u"Baronet"},        RankRow{u"C", u"Baron"},
    RankRow{u"D", u"Marquis"},  RankRow{u"e", u"Viscount"},       RankRow{u"E", u"Count"},
    RankRow{u"f", u"Duke"},     RankRow{u"F", u"Subsector Duke"}, RankRow{u"G", u"Archduke"},
    RankRow{u"H", u"Emperor"},
};

// The letters skip I and O, which read too much like one and zero.
constexpr std::array eHexKeyRows{
    RankRow{u"0", u"0"},   RankRow{u"1", u"1"},   RankRow{u"2", u"2"},   RankRow{u"3", u"3"},
    RankRow{u"4", u"4"},   RankRow{u"5", u"5"},   RankRow{u"6", u"6"},   RankRow{u"7", u"7"},
    RankRow{u"8", u"8"},   RankRow{u"9", u"9"},   RankRow{u"A", u"10"},  RankRow{u"B", u"11"},
    RankRow{u"C", u"12"},  RankRow{u"D", u"13"},  RankRow{u"E", u"14"},  RankRow{u"F", u"15"},
    RankRow{u"G", u"16"},  RankRow{u"H", u"17"},  RankRow{u"J", u"18"},  RankRow{u"K", u"19"},
    RankRow{u"L", u"20"},  RankRow{u"M", u"21"},  RankRow{u"N", u"22"},  RankRow{u"P", u"23"},
    RankRow{u"Q", u"24"},  RankRow{u"R", u"25"},  RankRow{u"S", u"26"},  RankRow{u"T", u"27"},
    RankRow{u"U", u"28"},  RankRow{u"V", u"29"},  RankRow{u"W", u"30"},  RankRow{u"X", u"31"},
    RankRow{u"Y", u"32"},  RankRow{u"Z", u"33"},
};

// One row per value from 0 to last: its extended-hex digit and its text.
std::vector<CodeRow> valueRows(qint64 last, QString (*text)(qint64))
{
    std::vector<CodeRow> rows;
    // The last value is included, hence the extra one: a last value of 10 gives 11 rows, "0" to
    // "A". A value below -1 would wrap to a huge size here.
    rows.reserve(size_t(last + 1));
    for (qint64 value = 0; value <= last; ++value)
        rows.push_back(CodeRow{eHexDigit(value), text(value)});
    return rows;
}

} // namespace

QString UWPReference::headerLine()
{
    // The doubled backslash puts a single one in the text, as in the matching legend row.
    return QStringLiteral("StpSizAtmHydPopGovLaw-TL B PBG Day\\Year [TC]");
}

std::span<const LegendRow> UWPReference::legend()
{
    // The span points at a constant that lives as long as the program, so callers may keep it; the
    // other span getters work the same way.
    return legendRows;
}

std::span<const ShipTrafficRow> UWPReference::shipTraffic()
{
    return shipTrafficRows;
}

std::span<const TradeGroup> UWPReference::tradeGroups()
{
    return tradeGroupRows;
}

std::span<const QStringView> UWPReference::importanceModifiers()
{
    // As an example, a Rich world with starport A, Tech Level 12, population 8 and no bases gets
    // +1 three times, which makes 3. Tech Level 9 changes nothing, as it lies between the two
    // conditions.
    return importanceModifierLines;
}

std::span<const FieldRow> UWPReference::economicFields()
{
    return economicFieldRows;
}

std::span<const FieldRow> UWPReference::culturalFields()
{
    return culturalFieldRows;
}

std::span<const QStringView> UWPReference::resourceUnits()
{
    return resourceUnitParagraphs;
}

std::span<const RankRow> UWPReference::nobilityRanks()
{
    return nobilityRankRows;
}

std::span<const RankRow> UWPReference::eHexKey()
{
    return eHexKeyRows;
}

// The eight titles from here to techLevelTitle() have the same wording as digitName() and the
// legend, each with its own copy, so a rewording has to be made in all three places.
QString UWPReference::starportTitle()
{
    return QStringLiteral("Starport");
}

QString UWPReference::sizeTitle()
{
    return QStringLiteral("Size");
}

QString UWPReference::atmosphereTitle()
{
    return QStringLiteral("Atmosphere");
}

QString UWPReference::hydrographicsTitle()
{
    return QStringLiteral("Hydrographics");
}

QString UWPReference::populationTitle()
{
    return QStringLiteral("Population");
}

QString UWPReference::governmentTitle()
{
    return QStringLiteral("Government");
}

QString UWPReference::lawLevelTitle()
{
    return QStringLiteral("Law Level");
}

QString UWPReference::techLevelTitle()
{
    return QStringLiteral("Tech Level");
}

QString UWPReference::basesTitle()
{
    return QStringLiteral("Bases");
}

QString UWPReference::tradeCodesTitle()
{
    return QStringLiteral("Trade Codes");
}

QString UWPReference::populationNote()
{
    // Digit A is 10, so the example is 6 times 10,000,000,000, or 60 billion. The two escapes
    // after the 10 are the superscript digits one and zero.
    return QStringLiteral(
        "The population digit is an exponent of 10: a world's population is ten to the power of "
        "the digit, times the population multiplier. A profile with population digit A and "
        "multiplier 6 holds 6 \u00D7 10\u00B9\u2070 people, written 60B.");
}

QString UWPReference::basesNote()
{
    return QStringLiteral("A world may carry several bases; the Second Survey prints the codes in "
                          "alphabetical order.");
}

std::vector<CodeRow> UWPReference::starportRows()
{
    std::vector<CodeRow> rows;
    // The rows come in the order of allCases(), with no sorting here.
    for (Starport starport : allCases<Starport>())
        rows.push_back(CodeRow{code(starport), rawValue(starport)});
    return rows;
}

std::vector<CodeRow> UWPReference::sizeRows()
{
    // The limit is the highest value listed, not a count: 16 gives 17 rows, "0" to "G". The
    // description function is passed as a plain function pointer, which works only for a static
    // member.
    return valueRows(16, &UWP::sizeDescription);
}

std::vector<CodeRow> UWPReference::atmosphereRows()
{
    return valueRows(15, &UWP::atmosphereDescription);
}

std::vector<CodeRow> UWPReference::hydrographicsRows()
{
    // Hydrographics stops at 10, written "A", while atmosphere, population and government go on to
    // 15, written "F".
    return valueRows(10, &UWP::hydrographicsDescription);
}

std::vector<CodeRow> UWPReference::populationRows()
{
    return valueRows(15, &UWP::populationDescription);
}

std::vector<CodeRow> UWPReference::governmentRows()
{
    return valueRows(15, &UWP::governmentName);
}

std::vector<CodeRow> UWPReference::lawLevelRows()
{
    // The last row, 18, is written "J", since the digit after "H" skips I.
    return valueRows(18, &UWP::lawLevelDescription);
}

std::vector<CodeRow> UWPReference::techLevelRows(TechnologyLevelSystem system)
{
    std::vector<CodeRow> rows;
    // Only the levels of the given notation are listed, so a reference for one universe does not
    // mix both kinds of code.
    for (TechnologyLevel level : cases<TechnologyLevel>(system))
        rows.push_back(CodeRow{rawValue(level), eraName(level)});
    return rows;
}

std::vector<UWPReference::MarkerRow> UWPReference::baseRows()
{
    std::vector<MarkerRow> rows;
    // Each row holds the code, the name and the glyph that marks the base on the map.
    for (Base base : allCases<Base>())
        rows.push_back(MarkerRow{rawValue(base), name(base), mapGlyph(base)});
    return rows;
}

std::vector<UWPReference::MarkerRow> UWPReference::tradeClassRows(const TradeGroup& group)
{
    std::vector<MarkerRow> rows;
    // The group's own order is kept, and a group without codes gives an empty table.
    for (TradeClass tradeClass : group.codes)
        rows.push_back(MarkerRow{code(tradeClass), name(tradeClass), mapMarker(tradeClass)});
    return rows;
}

QString UWPReference::extensionsHeader()
{
    return QStringLiteral("World Profile Extensions");
}

QString UWPReference::importanceTitle()
{
    return QStringLiteral("Importance  {Ix}");
}

QString UWPReference::importanceIntroduction()
{
    // The text ends in a colon because the lines of importanceModifiers() are meant to follow it.
    return QStringLiteral("A signed value summarising how important a world is to its neighbours. "
                          "It starts at zero and is adjusted by:");
}

QString UWPReference::shipTrafficHeading()
{
    return QStringLiteral("Expected Ship Traffic (weekly / daily)");
}

QString UWPReference::economicTitle()
{
    // The letters in the second brackets are the initials of the rows in economicFields():
    // Resources, Labor, Infrastructure and Efficiency. The plus stands where the sign of the
    // efficiency goes.
    return QStringLiteral("Economic  (Ex) \u2192 (RLI+E)");
}

QString UWPReference::culturalTitle()
{
    return QStringLiteral("Cultural  [Cx] \u2192 [HASS]");
}

QString UWPReference::nobilityTitle()
{
    return QStringLiteral("Nobility");
}

QString UWPReference::resourceUnitsTitle()
{
    return QStringLiteral("Resource Units");
}

QString UWPReference::bulletLine(QStringView line)
{
    // The view's characters are copied into the result, so the returned string does not depend on
    // the line passed in.
    return QStringLiteral("\u2022  ") + line.toString();
}

QString UWPReference::eHexHeader()
{
    return QStringLiteral("Extended Hexadecimal Notation");
}

QString UWPReference::eHexTitle()
{
    return QStringLiteral("eHex");
}

QString UWPReference::eHexNote()
{
    // This is the rule behind the jumps from H to J and from N to P in eHexKey().
    return QStringLiteral("To avoid potential for confusion, with the digits one (1) and zero (0), "
                          "the alphabetic letters I and O are omitted.");
}

} // namespace kelvara
