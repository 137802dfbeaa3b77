/*
 * Supplies the display text of each race, the technology level systems it belongs to, an order for
 * sorting by text, and the races one system offers. The list for a system is derived from
 * systems(), so membership is decided in one place.
 */
#include "model/race.h"

#include <QLocale>

#include <algorithm>

namespace kelvara {

QString description(Race race)
{
    switch (race) {
    case Race::corporation:
        return QStringLiteral("Corporation");
    case Race::human:
        return QStringLiteral("Human");
    case Race::mixed:
        return QStringLiteral("Mixed");
    case Race::none:
        return QStringLiteral("None");
    case Race::unknown:
        return QStringLiteral("Unknown");
    case Race::dralasite:
        return QStringLiteral("Dralasite");
    case Race::humma:
        return QStringLiteral("Humma");
    case Race::ifshnits:
        return QStringLiteral("Ifshnit");
    case Race::mechanon:
        return QStringLiteral("Mechanon");
    case Race::mhemne:
        return QStringLiteral("Mhemne");
    case Race::mixedRIM:
        return QStringLiteral("Mixed (RIM)");
    case Race::osakar:
        return QStringLiteral("Osakar");
    case Race::sathar:
        return QStringLiteral("Sathar");
    case Race::vrusk:
        return QStringLiteral("Vrusk");
    case Race::yazirian:
        return QStringLiteral("Yazirian");
    case Race::aslan:
        return QStringLiteral("Aslan");
    case Race::droyne:
        return QStringLiteral("Droyne");
    case Race::hiver:
        return QStringLiteral("Hiver");
    case Race::kkree:
        return QStringLiteral("K'kree");
    case Race::solomani:
        return QStringLiteral("Solomani");
    case Race::vargr:
        return QStringLiteral("Vargr");
    case Race::vilani:
        return QStringLiteral("Vilani");
    case Race::zhodani:
        return QStringLiteral("Zhodani");
    }
    return {};
}

// Relies on the declaration order of the enum: the races up to unknown belong to both systems, the
// following ones up to yazirian to swn, and the rest to traveller. A new race must be declared
// within its group, or it gets the wrong systems.
std::vector<TechnologyLevelSystem> systems(Race race)
{
    if (race <= Race::unknown)
        return {TechnologyLevelSystem::swn, TechnologyLevelSystem::traveller};
    if (race <= Race::yazirian)
        return {TechnologyLevelSystem::swn};
    return {TechnologyLevelSystem::traveller};
}

// Compares the display texts, not the enum values, and ignores case. The lowered strings are
// compared by character code, so "hiver" comes before "human" and "mixed" before "mixed (rim)".
bool precedes(Race a, Race b)
{
    const QLocale locale;
    return locale.toLower(description(a)) < locale.toLower(description(b));
}

template <>
std::vector<Race> cases<Race>(TechnologyLevelSystem system)
{
    std::vector<Race> races;
    // Keeps the order of allCases; sorting by text with precedes is left to the caller.
    for (Race race : allCases<Race>()) {
        const auto offered = systems(race);
        if (std::ranges::find(offered, system) != offered.end())
            races.push_back(race);
    }
    return races;
}

} // namespace kelvara
