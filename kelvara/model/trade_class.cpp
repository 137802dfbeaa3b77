/*
 * Turns trade classes into texts and works out which classes a world's profile earns. The text
 * functions are plain lookups on one class. classify() copies the profile's numbers into short
 * locals and runs a fixed series of independent rules over them, then adds what technology level,
 * climate and tide lock give. It reads the numbers as they stand and does not clamp them first, so
 * a profile outside the usual ranges is still judged by the same comparisons.
 */
#include "model/trade_class.h"

#include "model/uwp.h"

namespace kelvara {

QString code(TradeClass tradeClass)
{
    return rawValue(tradeClass);
}

QString name(TradeClass tradeClass)
{
    // Every class has its case and there is no default, so a compiler that checks enum switches
    // can point out a newly added class without a name. The empty text below is reached only by a
    // value outside the enum.
    switch (tradeClass) {
    case TradeClass::asteroid:
        return QStringLiteral("Asteroid Belt");
    case TradeClass::desert:
        return QStringLiteral("Desert");
    case TradeClass::fluidOceans:
        return QStringLiteral("Fluid Oceans");
    case TradeClass::garden:
        return QStringLiteral("Garden World");
    case TradeClass::hellworld:
        return QStringLiteral("Hellworld");
    case TradeClass::iceCapped:
        return QStringLiteral("Ice-Capped");
    case TradeClass::ocean:
        return QStringLiteral("Ocean");
    case TradeClass::vacuum:
        return QStringLiteral("Vacuum");
    case TradeClass::water:
        return QStringLiteral("Water World");
    case TradeClass::barren:
        return QStringLiteral("Barren");
    case TradeClass::dieback:
        return QStringLiteral("Dieback");
    case TradeClass::lowPopulation:
        return QStringLiteral("Low Population");
    case TradeClass::nonIndustrial:
        return QStringLiteral("Non-Industrial");
    case TradeClass::preHighPopulation:
        return QStringLiteral("Pre-High Population");
    case TradeClass::highPopulation:
        return QStringLiteral("High Population");
    case TradeClass::preAgricultural:
        return QStringLiteral("Pre-Agricultural");
    case TradeClass::agricultural:
        return QStringLiteral("Agricultural");
    case TradeClass::nonAgricultural:
        return QStringLiteral("Non-Agricultural");
    case TradeClass::preIndustrial:
        return QStringLiteral("Pre-Industrial");
    case TradeClass::industrial:
        return QStringLiteral("Industrial");
    case TradeClass::poor:
        return QStringLiteral("Poor");
    case TradeClass::preRich:
        return QStringLiteral("Pre-Rich");
    case TradeClass::rich:
        return QStringLiteral("Rich");
    case TradeClass::lowTechnology:
        return QStringLiteral("Low Technology");
    case TradeClass::highTechnology:
        return QStringLiteral("High Technology");
    case TradeClass::frozen:
        return QStringLiteral("Frozen");
    case TradeClass::hot:
        return QStringLiteral("Hot");
    case TradeClass::tropic:
        return QStringLiteral("Tropic");
    case TradeClass::cold:
        return QStringLiteral("Cold");
    case TradeClass::tundra:
        return QStringLiteral("Tundra");
    case TradeClass::twilightZone:
        return QStringLiteral("Twilight Zone");
    case TradeClass::locked:
        return QStringLiteral("Locked");
    case TradeClass::farming:
        return QStringLiteral("Farming");
    case TradeClass::mining:
        return QStringLiteral("Mining");
    case TradeClass::militaryRule:
        return QStringLiteral("Military Rule");
    case TradeClass::prisonCamp:
        return QStringLiteral("Prison/Exile Camp");
    case TradeClass::penalColony:
        return QStringLiteral("Penal Colony");
    case TradeClass::reserve:
        return QStringLiteral("Reserve");
    case TradeClass::subsectorCapital:
        return QStringLiteral("Subsector Capital");
    case TradeClass::sectorCapital:
        return QStringLiteral("Sector Capital");
    case TradeClass::capital:
        return QStringLiteral("Capital");
    case TradeClass::colony:
        return QStringLiteral("Colony");
    case TradeClass::satellite:
        return QStringLiteral("Satellite");
    case TradeClass::forbidden:
        return QStringLiteral("Forbidden");
    case TradeClass::puzzle:
        return QStringLiteral("Puzzle");
    case TradeClass::danger:
        return QStringLiteral("Danger");
    case TradeClass::dataRepository:
        return QStringLiteral("Data Repository");
    case TradeClass::ancientSite:
        return QStringLiteral("Ancient Site");
    case TradeClass::researchStation:
        return QStringLiteral("Research Station");
    }
    return {};
}

QString mapMarker(TradeClass tradeClass)
{
    switch (tradeClass) {
    case TradeClass::prisonCamp:
        return QStringLiteral("X");
    case TradeClass::reserve:
        return QStringLiteral("R");
    case TradeClass::researchStation:
        return QStringLiteral("Γ red");
    default:
        return {};
    }
}

namespace {

// Both ends belong to the range, so within(p, 1, 3) accepts 1, 2 and 3.
bool within(qint64 value, qint64 low, qint64 high)
{
    return low <= value && value <= high;
}

bool oneOf(qint64 value, std::initializer_list<qint64> values)
{
    for (qint64 v : values)
        if (v == value)
            return true;
    return false;
}

} // namespace

// For size 8, atmosphere 6, hydrographics 7, population 10, government 6 and TL15 the rules give
// garden, highPopulation and highTechnology: the population is above the limit for agricultural
// and rich, and atmosphere 6 is not in the list for industrial.
std::vector<TradeClass> classify(const UWP& uwp, int climate, bool tideLocked)
{
    const qint64 s = uwp.size;
    const qint64 a = uwp.atmosphere;
    const qint64 h = uwp.hydrographics;
    const qint64 p = uwp.population;
    const qint64 g = uwp.government;
    std::vector<TradeClass> classes;
    // Appends without looking for duplicates or sorting. The result has neither problem because no
    // class can be added twice in one run and the rules stand in the order of the enum; a new rule
    // has to keep to both.
    auto add = [&classes](TradeClass tradeClass) { classes.push_back(tradeClass); };

    if (s == 0)
        add(TradeClass::asteroid);
    // Hydrographics 0 separates the two: atmosphere 5 without water is a desert, atmosphere 10
    // with hydrographics 3 has fluid oceans, and atmosphere 10 without any is neither.
    if (within(a, 2, 9) && h == 0)
        add(TradeClass::desert);
    else if (within(a, 10, 12) && h >= 1)
        add(TradeClass::fluidOceans);
    if (within(s, 6, 8) && oneOf(a, {5, 6, 8}) && within(h, 5, 7))
        add(TradeClass::garden);
    if (s >= 3 && oneOf(a, {2, 4, 7, 9, 10, 11, 12}) && within(h, 0, 2))
        add(TradeClass::hellworld);
    else if (within(a, 0, 1) && h >= 1)
        add(TradeClass::iceCapped);
    // Sizes from 10 up give ocean and sizes 3 to 9 can give water below, so a world never has
    // both.
    if (s >= 10 && h == 10)
        add(TradeClass::ocean);
    if (a == 0)
        add(TradeClass::vacuum);
    else if (within(s, 3, 9) && within(a, 3, 9) && h == 10)
        add(TradeClass::water);

    // The population classes exclude each other. Population 7 matches no branch and adds nothing,
    // and neither does a negative value.
    if (p == 0)
        add(uwp.techLevel == TechnologyLevel::tl0 ? TradeClass::barren : TradeClass::dieback);
    else if (within(p, 1, 3))
        add(TradeClass::lowPopulation);
    else if (within(p, 4, 6))
        add(TradeClass::nonIndustrial);
    else if (p == 8)
        add(TradeClass::preHighPopulation);
    else if (p >= 9)
        add(TradeClass::highPopulation);

    // Populations 4 and 8 lie just outside the 5 to 7 of the agricultural rule, so the same air
    // and water give either the preliminary class or the full one, never both.
    if (within(a, 4, 9) && within(h, 4, 8) && oneOf(p, {4, 8}))
        add(TradeClass::preAgricultural);
    if (within(a, 4, 9) && within(h, 4, 8) && within(p, 5, 7))
        add(TradeClass::agricultural);
    if (a <= 3 && h <= 3 && p >= 6)
        add(TradeClass::nonAgricultural);
    // The same pattern as above: populations 7 and 8 are preliminary and 9 or more is industrial,
    // which also admits atmospheres 10 to 12.
    if (oneOf(a, {0, 1, 2, 4, 7, 9}) && oneOf(p, {7, 8}))
        add(TradeClass::preIndustrial);
    if (oneOf(a, {0, 1, 2, 4, 7, 9, 10, 11, 12}) && p >= 9)
        add(TradeClass::industrial);
    if (within(a, 2, 5) && h <= 3)
        add(TradeClass::poor);
    // Here the preliminary populations, 5 and 9, lie on both sides of the 6 to 8 for rich. Only
    // the full class also looks at the government.
    if (oneOf(a, {6, 8}) && oneOf(p, {5, 9}))
        add(TradeClass::preRich);
    if (oneOf(a, {6, 8}) && within(p, 6, 8) && within(g, 4, 9))
        add(TradeClass::rich);

    // The world's own notation decides, not the universe's.
    if (usesTravellerNotation(uwp.techLevel)) {
        // Levels 6 to 11 add no class. In the other notation only its two end levels, "0" and "6",
        // add one.
        const int level = numericValue(uwp.techLevel);
        if (level <= 5)
            add(TradeClass::lowTechnology);
        else if (level >= 12)
            add(TradeClass::highTechnology);
    } else if (uwp.techLevel == TechnologyLevel::tl0) {
        add(TradeClass::lowTechnology);
    } else if (uwp.techLevel == TechnologyLevel::tl6) {
        add(TradeClass::highTechnology);
    }

    // At most one climate class is added; codes 3 and 7 have none and end in the default.
    switch (climate) {
    case 0:
        add(TradeClass::twilightZone);
        break;
    case 1:
        add(TradeClass::hot);
        break;
    case 2:
        add(TradeClass::tropic);
        break;
    case 4:
        add(TradeClass::tundra);
        break;
    case 5:
        add(TradeClass::cold);
        break;
    case 6:
        // The only climate class with further conditions: a world without water, or of a size
        // outside 2 to 9, gets no class from code 6.
        if (within(s, 2, 9) && h >= 1)
            add(TradeClass::frozen);
        break;
    default:
        break;
    }

    // Tested apart from the climate, so a locked world with climate code 0 is both twilightZone
    // and locked.
    if (tideLocked)
        add(TradeClass::locked);
    return classes;
}

} // namespace kelvara
