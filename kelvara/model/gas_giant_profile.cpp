/*
 * Looks up a gas giant's figures by size; the rows follow no formula, as gravity drops from 1.4 at
 * size 24 to 1.2 at 25 while the diameter grows.
 */
#include "model/gas_giant_profile.h"

namespace kelvara {

GasGiantProfile gasGiantProfile(qint64 size)
{
    // Small sizes leave here, so the default below is reached only by sizes above 31.
    if (size < 21)
        return {20000, 1.1, QString()};
    switch (size) {
    case 21: return {30000, 1.2, QStringLiteral("Neptune")};
    case 22: return {40000, 1.2, QString()};
    case 23: return {50000, 1.3, QString()};
    case 24: return {60000, 1.4, QString()};
    case 25: return {70000, 1.2, QStringLiteral("Saturn")};
    case 26: return {80000, 1.5, QString()};
    case 27: return {90000, 2.5, QStringLiteral("Jupiter")};
    case 28: return {125000, 2.6, QStringLiteral("2 Mj")};
    case 29: return {180000, 2.5, QStringLiteral("4 Mj")};
    case 30: return {220000, 2.5, QStringLiteral("6 Mj")};
    case 31: return {250000, 2.6, QStringLiteral("8 Mj")};
    default: return {350000, 2.4, QStringLiteral(">10 Mj")};
    }
}

} // namespace kelvara
