/*
 * Maps each named colour to a fixed, opaque RGB value through one switch.
 */
#include "widgets/named_color.h"

namespace kelvara {

QColor namedColor(NamedColor name)
{
    // Without a default label, a compiler that checks switches can point out an enumerator that
    // has no colour here.
    switch (name) {
    case NamedColor::cobalt:
        return QColor(0x2f, 0x5f, 0xc4);
    case NamedColor::emerald:
        return QColor(0x1f, 0x8f, 0x5f);
    case NamedColor::mainBackground:
        return QColor(0xf5, 0xf6, 0xf9);
    case NamedColor::parameterBackground:
        return QColor(0xe6, 0xec, 0xf4);
    case NamedColor::sectorBackground:
        return QColor(0xee, 0xf1, 0xf6);
    case NamedColor::smallTitle:
        return QColor(0x3b, 0x4a, 0x63);
    case NamedColor::title:
        return QColor(0x1c, 0x27, 0x3d);
    case NamedColor::uwpBackground:
        return QColor(0xe2, 0xea, 0xf8);
    case NamedColor::worldTag:
        return QColor(0xd9, 0xe6, 0xf5);
    }
    // Reached only by a value outside the enumeration; the colour is then invalid.
    return {};
}

} // namespace kelvara
