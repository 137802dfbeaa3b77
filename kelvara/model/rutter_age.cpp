/*
 * Maps each rutter age to its English display text, separate from the code names in the table.
 */
#include "model/rutter_age.h"

namespace kelvara {

QString description(RutterAge age)
{
    switch (age) {
    case RutterAge::uncharted:
        return QStringLiteral("Uncharted");
    case RutterAge::recent:
        return QStringLiteral("Recent (< 1 month)");
    case RutterAge::lessThanOne:
        return QStringLiteral("Less than a year");
    case RutterAge::oneToFive:
        return QStringLiteral("One to five years");
    case RutterAge::fivePlus:
        return QStringLiteral("More than five years");
    }
    // Reached only by a value outside the enumerators; gives a null string.
    return {};
}

} // namespace kelvara
