/*
 * Maps each faction category to the fixed plural title of its group.
 */
#include "model/faction_category.h"

namespace kelvara {

QString description(FactionCategory category)
{
    switch (category) {
    case FactionCategory::megacorporation:
        return QStringLiteral("Megacorps");
    case FactionCategory::race:
        return QStringLiteral("Races");
    case FactionCategory::group:
        return QStringLiteral("Groups");
    case FactionCategory::political:
        return QStringLiteral("Polities");
    case FactionCategory::religious:
        return QStringLiteral("Religions");
    case FactionCategory::other:
        return QStringLiteral("Others");
    }
    // Reached only by a value outside the six enumerators; with no default label, compilers can
    // warn when a new category lacks a title.
    return {};
}

} // namespace kelvara
