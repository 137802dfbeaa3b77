#include "worlds/world_info_row.h"

#include <QLocale>

#include <cmath>

namespace kelvara {

namespace {

WorldInfoRow single(const QString& title, const QString& value)
{
    return WorldInfoRow{WorldInfoRow::Kind::parameter, {title}, {value}};
}

} // namespace

std::vector<WorldInfoRow> worldInfoRows(const WorldData& world)
{
    const UWP& uwp = world.uwp;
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
    for (Base base : uwp.bases)
        bases << rawValue(base) + QStringLiteral(": ") + name(base);
    return bases.join(QStringLiteral(", "));
}

QString worldInfoDensityText(double density)
{
    // Rounded to six decimals first, so a drawn density such as 0.8899999999999999 reads 0.89.
    if (std::isfinite(density) && std::abs(density) < 1e15)
        density = std::round(density * 1e6) / 1e6;
    return QLocale().toString(density, 'f', QLocale::FloatingPointShortest);
}

QString worldInfoDayText(const WorldData& world)
{
    if (!world.tideLocked)
        return WorldData::lengthText(world.dayLength);
    if (world.dayLength == world.yearLength)
        return QStringLiteral("Tide-locked (no day/night)");
    return WorldData::lengthText(world.dayLength) + QStringLiteral(" (tide-locked)");
}

QString worldInfoTradeClassesText(const WorldData& world)
{
    QStringList names;
    for (TradeClass tradeClass : world.tradeClasses)
        names << name(tradeClass);
    return names.join(QStringLiteral(", "));
}

} // namespace kelvara
