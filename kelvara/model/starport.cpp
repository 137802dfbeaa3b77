/*
 * Maps each starport to its profile letter and back, with the switch as the one place where the
 * letters are listed.
 */
#include "model/starport.h"

namespace kelvara {

QString code(Starport starport)
{
    switch (starport) {
    case Starport::typeA:
        return QStringLiteral("A");
    case Starport::typeB:
        return QStringLiteral("B");
    case Starport::typeC:
        return QStringLiteral("C");
    case Starport::typeD:
        return QStringLiteral("D");
    case Starport::typeE:
        return QStringLiteral("E");
    case Starport::typeX:
        return QStringLiteral("X");
    case Starport::typeF:
        return QStringLiteral("F");
    case Starport::typeG:
        return QStringLiteral("G");
    case Starport::typeH:
        return QStringLiteral("H");
    case Starport::typeY:
        return QStringLiteral("Y");
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return {};
}

std::optional<Starport> starportFromCode(const QString& letter)
{
    // Compares each starport's letter exactly, so "a" or an empty string finds none.
    for (Starport starport : allCases<Starport>())
        if (code(starport) == letter)
            return starport;
    return std::nullopt;
}

} // namespace kelvara
