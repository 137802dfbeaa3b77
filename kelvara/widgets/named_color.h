// The program's named colours: backgrounds, title texts, chips and accents.
#pragma once

#include <QColor>

namespace kelvara {

enum class NamedColor {
    cobalt,
    emerald,
    mainBackground,
    parameterBackground,
    sectorBackground,
    smallTitle,
    title,
    uwpBackground,
    worldTag,
};

// Light fills and dark texts, so that texts drawn on the fills stay readable.
QColor namedColor(NamedColor name);

} // namespace kelvara
