/*
 * Gives each base its English display name and its map symbol, both separate from the one-letter
 * code that is stored. Neither switch has a default, so a compiler that warns about unhandled enum
 * values will point out a case added to Base but not here. A value outside the enum ends in a null
 * string.
 */
#include "model/base.h"

namespace kelvara {

QString name(Base base)
{
    switch (base) {
    case Base::corsairBase:
        return QStringLiteral("Corsair Base");
    case Base::navalDepot:
        return QStringLiteral("Naval Depot");
    case Base::embassy:
        return QStringLiteral("Embassy");
    case Base::navalBase:
        return QStringLiteral("Naval Base");
    case Base::militaryBase:
        return QStringLiteral("Military Base");
    case Base::imperialNavalBase:
        return QStringLiteral("Imperial Naval Base");
    case Base::clanBase:
        return QStringLiteral("Clan Base");
    case Base::scoutBase:
        return QStringLiteral("Scout Base");
    case Base::tlaukhuBase:
        return QStringLiteral("Tlaukhu Base");
    case Base::explorationBase:
        return QStringLiteral("Exploration Base");
    case Base::wayStation:
        return QStringLiteral("Way Station");
    }
    return {};
}

QString mapGlyph(Base base)
{
    switch (base) {
    case Base::corsairBase:
        return QStringLiteral("▽");
    case Base::navalDepot:
        return QStringLiteral("■");
    case Base::embassy:
        return QStringLiteral("□");
    case Base::navalBase:
        return QStringLiteral("☆");
    case Base::militaryBase:
        return QStringLiteral("◆");
    case Base::imperialNavalBase:
        return QStringLiteral("★");
    case Base::clanBase:
        return QStringLiteral("⬡");
    case Base::scoutBase:
        return QStringLiteral("▲");
    case Base::tlaukhuBase:
        return QStringLiteral("⬠");
    case Base::explorationBase:
        return QStringLiteral("△");
    case Base::wayStation:
        // scoutBase has the same triangle, so the added word is what tells the two apart. Callers
        // must therefore expect more than a single character.
        return QStringLiteral("▲ red");
    }
    return {};
}

} // namespace kelvara
