// The 24-colour palette of factions, regions and map labels.
#pragma once

#include "model/code_table.h"
#include "model/color_components.h"

#include <QString>

#include <optional>

namespace kelvara {

// Declaration order is the palette order: the order of allCases, of the nearest-colour search and
// of the colours the sector import hands out.
enum class FactionColor {
    red,
    orangeRed,
    salmon,
    orange,
    tan,
    gold,
    yellow,
    yellowWhite,
    lime,
    green,
    mint,
    teal,
    cyan,
    blue,
    blueWhite,
    indigo,
    violet,
    lavender,
    purple,
    magenta,
    pink,
    white,
    grey,
    black,
};

template <>
struct CodeTable<FactionColor> {
    static constexpr const char* name = "FactionColor";
    static constexpr std::array<std::pair<FactionColor, std::string_view>, 24> entries{{
        {FactionColor::red, "red"},
        {FactionColor::orangeRed, "orangeRed"},
        {FactionColor::salmon, "salmon"},
        {FactionColor::orange, "orange"},
        {FactionColor::tan, "tan"},
        {FactionColor::gold, "gold"},
        {FactionColor::yellow, "yellow"},
        {FactionColor::yellowWhite, "yellowWhite"},
        {FactionColor::lime, "lime"},
        {FactionColor::green, "green"},
        {FactionColor::mint, "mint"},
        {FactionColor::teal, "teal"},
        {FactionColor::cyan, "cyan"},
        {FactionColor::blue, "blue"},
        {FactionColor::blueWhite, "blueWhite"},
        {FactionColor::indigo, "indigo"},
        {FactionColor::violet, "violet"},
        {FactionColor::lavender, "lavender"},
        {FactionColor::purple, "purple"},
        {FactionColor::magenta, "magenta"},
        {FactionColor::pink, "pink"},
        {FactionColor::white, "white"},
        {FactionColor::grey, "grey"},
        {FactionColor::black, "black"},
    }};
};

// The display colour of a case, in Display P3 at full opacity.
ColorComponents color(FactionColor value);
// The colour of text and symbols drawn on a swatch of the case, in Display P3: black, or the
// near-white of `white` for indigo, grey and black.
ColorComponents textColor(FactionColor value);
// The name a colour menu shows: the raw value with its first letter upper-cased and every other
// letter lower-cased ("orangeRed" shows as "Orangered").
QString displayName(FactionColor value);

// Reads a colour name of the small table of web colour names, or a hexadecimal colour of three or
// six digits with or without "#". Spaces and tabs around the text are ignored, line breaks are
// not. None when the text is no colour.
std::optional<ColorComponents> parseColorText(const QString& text);
// The palette case nearest to a colour text by plain squared distance of the components, the
// earlier case on a tie; `white` when the text is no colour.
FactionColor nearestFactionColor(const QString& colorText);

} // namespace kelvara
