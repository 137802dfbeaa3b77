/*
 * Maps each nebula type to its display text, which is separate from the code in the type's table.
 * A value outside the enum gives a null string.
 */
#include "model/nebula_type.h"

namespace kelvara {

QString description(NebulaType type)
{
    switch (type) {
    case NebulaType::emission:
        return QStringLiteral("Emission");
    case NebulaType::reflection:
        return QStringLiteral("Reflection");
    case NebulaType::dark:
        return QStringLiteral("Dark");
    case NebulaType::planetary:
        return QStringLiteral("Planetary");
    case NebulaType::supernovaRemnant:
        return QStringLiteral("Supernova Remnant");
    }
    return {};
}

} // namespace kelvara
