/*
 * Maps each faction category to the name of its symbol through one switch.
 */
#include "widgets/faction_category_symbol.h"

namespace kelvara {

QString factionCategorySymbol(FactionCategory category)
{
    switch (category) {
    case FactionCategory::megacorporation:
        return QStringLiteral("building.2.fill");
    case FactionCategory::race:
        return QStringLiteral("figure.stand.and.figure.teen");
    case FactionCategory::group:
        return QStringLiteral("person.text.rectangle.fill");
    case FactionCategory::political:
        return QStringLiteral("cube.transparent.fill");
    case FactionCategory::religious:
        return QStringLiteral("scroll.fill");
    case FactionCategory::other:
        return QStringLiteral("inset.filled.square.dashed.micro");
    }
    // Reached only by a value that matches no case, which gives a null string. Without a default
    // label, compilers that check enum switches can report a category added later.
    return {};
}

} // namespace kelvara
