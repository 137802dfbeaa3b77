/*
 * Turns a world into the labelled text rows of its data sheet, in a fixed order and without
 * keeping any state. worldInfoRows assembles the list and calls the smaller functions for bases,
 * density, day and trade classes; the race text is separate and not among the rows.
 */
#include "worlds/world_info_row.h"

#include <QLocale>

#include <cmath>

namespace kelvara {

namespace {

// Wraps each string in a list of one, which keeps titles and values equally long.
WorldInfoRow single(const QString& title, const QString& value)
{
    return WorldInfoRow{WorldInfoRow::Kind::parameter, {title}, {value}};
}

} // namespace

std::vector<WorldInfoRow> worldInfoRows(const WorldData& world)
{
    const UWP& uwp = world.uwp;
    // Titles and values pair up by position, so in the row with two pairs the day's text must stay
    // first and the year's second.
    return {
        single(QStringLiteral("Starport"), uwp.starportQuality()),
        single(QStringLiteral("Bases"), worldInfoBasesText(uwp)),
        single(QStringLiteral("Size"), UWP::sizeDescription(uwp.size)),
        WorldInfoRow{WorldInfoRow::Kind::density, {QStringLiteral("Density")},
                     {worldInfoDensityText(uwp.density)}},
        single(QStringLiteral("Gravity"), uwp.surfaceGravityText() + QStringLiteral(" G")),
        WorldInfoRow{WorldInfoRow::Kind::parameters,
                     {QStringLiteral("Day"), QStringLiteral("Year")},
                     {worldInfoDayText(world), WorldData::lengthText(world.yearLength)}},
        single(QStringLiteral("Atmosphere"), UWP::atmosphereDescription(uwp.atmosphere)),
        single(QStringLiteral("Pressure"), uwp.atmospherePressureText()),
        single(QStringLiteral("Gear Required"), uwp.atmosphereGearText()),
        single(QStringLiteral("Hydrographics"), UWP::hydrographicsDescription(uwp.hydrographics)),
        single(QStringLiteral("Population"), uwp.populationText()),
        single(QStringLiteral("Government"), uwp.governmentDescription()),
        single(QStringLiteral("Law Level"), UWP::lawLevelDescription(uwp.lawLevel)),
        single(QStringLiteral("Tech Level"), eraName(uwp.techLevel)),
        single(QStringLiteral("Trade Classes"), worldInfoTradeClassesText(world)),
    };
}

QString worldInfoRaceText(const WorldData& world)
{
    return QStringLiteral("PR: ") + description(world.prevalentRace);
}

QString worldInfoBasesText(const UWP& uwp)
{
    if (uwp.bases.empty())
        return QStringLiteral("None");
    // The set keeps its bases in case order.
    QStringList bases;
    // Walks the set itself, where WorldEditor::basesText walks all cases; both give the same text
    // only while the set sorts by case.
    for (Base base : uwp.bases)
        bases << rawValue(base) + QStringLiteral(": ") + name(base);
    return bases.join(QStringLiteral(", "));
}

QString worldInfoDensityText(double density)
{
    return densityNumberText(density);
}

QString worldInfoDayText(const WorldData& world)
{
    // Asks the world rather than formatting a length, since the text also depends on tide locking.
    return world.dayLengthText();
}

QString worldInfoTradeClassesText(const WorldData& world)
{
    QStringList names;
    for (TradeClass tradeClass : world.tradeClasses)
        names << name(tradeClass);
    // Without trade classes the value is an empty string, not "None" as for the bases, and the row
    // stays.
    return names.join(QStringLiteral(", "));
}

} // namespace kelvara
