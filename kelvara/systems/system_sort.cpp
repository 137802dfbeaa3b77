/*
 * Turns orders into texts and back; reading goes through rawValue itself, so a new order is read
 * back only once allSystemSorts lists it.
 */
#include "systems/system_sort.h"

namespace kelvara {

QString rawValue(SystemSort sort)
{
    switch (sort) {
    case SystemSort::coordinates:
        return QStringLiteral("Coordinates");
    case SystemSort::name:
        return QStringLiteral("System Name");
    case SystemSort::mainWorld:
        return QStringLiteral("Main World");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<SystemSort> systemSortFromRawValue(const QString& text)
{
    for (SystemSort sort : allSystemSorts)
        if (rawValue(sort) == text)
            return sort;
    return std::nullopt;
}

} // namespace kelvara
