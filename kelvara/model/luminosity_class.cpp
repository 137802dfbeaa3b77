/*
 * Maps each luminosity class to its display text. The switch has no default label, so compilers
 * can warn when a new class lacks a text; a value outside the enum gives a null string.
 */
#include "model/luminosity_class.h"

namespace kelvara {

QString description(LuminosityClass luminosity)
{
    switch (luminosity) {
    case LuminosityClass::Ia: return QStringLiteral("HL Supergiant");
    case LuminosityClass::Ib: return QStringLiteral("Supergiant");
    case LuminosityClass::II: return QStringLiteral("Bright Giant");
    case LuminosityClass::III: return QStringLiteral("Giant");
    case LuminosityClass::IV: return QStringLiteral("Subgiant");
    case LuminosityClass::V: return QStringLiteral("Main Sequence");
    case LuminosityClass::VI: return QStringLiteral("Subdwarf");
    case LuminosityClass::D: return QStringLiteral("White Dwarf");
    }
    return {};
}

} // namespace kelvara
