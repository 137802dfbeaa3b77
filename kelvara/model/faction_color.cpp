/*
 * Turns a palette case into its display and text colours, and a colour given as text back into a
 * palette case. The first direction is a lookup in a table that runs parallel to the enum. The
 * second parses the text into three components, by name or as hexadecimal digits, then measures
 * the distance to every palette case and keeps the smallest. Text that is no colour ends before
 * that search. The tables are constant, so no call depends on an earlier one.
 */
#include "model/faction_color.h"

#include "model/text_case.h"

#include <array>

namespace kelvara {

namespace {

struct PaletteEntry {
    ColorComponents color;
    // Selects the near-white text colour instead of black.
    bool lightText;
};

// Indexed by the declaration order of FactionColor.
constexpr std::array<PaletteEntry, 24> kPalette{{
    {{1.0, 0.3, 0.3}, false},     // red
    {{1.0, 0.55, 0.38}, false},   // orangeRed
    {{1.0, 0.63, 0.56}, false},   // salmon
    {{1.0, 0.76, 0.43}, false},   // orange
    {{0.85, 0.72, 0.55}, false},  // tan
    {{1.0, 0.84, 0.36}, false},   // gold
    {{1.0, 0.92, 0.58}, false},   // yellow
    {{1.0, 0.88, 0.8}, false},    // yellowWhite
    {{0.72, 0.98, 0.42}, false},  // lime
    {{0.2, 0.78, 0.35}, false},   // green
    {{0.55, 1.0, 0.8}, false},    // mint
    {{0.25, 0.78, 0.72}, false},  // teal
    {{0.35, 0.88, 0.95}, false},  // cyan
    {{0.61, 0.71, 1.0}, false},   // blue
    {{0.75, 0.83, 1.0}, false},   // blueWhite
    {{0.52, 0.56, 0.98}, true},   // indigo
    {{0.68, 0.48, 1.0}, false},   // violet
    {{0.8, 0.78, 1.0}, false},    // lavender
    {{0.69, 0.32, 0.87}, false},  // purple
    {{1.0, 0.38, 0.85}, false},   // magenta
    {{0.84, 0.5, 0.5}, false},    // pink
    {{0.94, 0.96, 1.0}, false},   // white
    {{0.62, 0.66, 0.72}, true},   // grey
    {{0.04, 0.06, 0.1}, true},    // black
}};

constexpr ColorComponents kDarkText{0, 0, 0};
// Equal to the palette's entry for white but written out separately, so a change to one needs the
// same change to the other.
constexpr ColorComponents kLightText{0.94, 0.96, 1.0};

struct NamedColor {
    const char* name;
    ColorComponents color;
};

// These components are independent of the palette: the text "red" means 1, 0, 0 here, while the
// palette's red is 1.0, 0.3, 0.3.
constexpr std::array<NamedColor, 19> kNamedColors{{
    {"red", {1, 0, 0}},
    {"green", {0, 0.5, 0}},
    {"blue", {0, 0, 1}},
    {"yellow", {1, 1, 0}},
    {"white", {1, 1, 1}},
    {"black", {0, 0, 0}},
    {"orange", {1, 0.65, 0}},
    {"purple", {0.5, 0, 0.5}},
    {"cyan", {0, 1, 1}},
    {"magenta", {1, 0, 1}},
    {"gray", {0.5, 0.5, 0.5}},
    {"grey", {0.5, 0.5, 0.5}},
    {"pink", {1, 0.75, 0.8}},
    {"teal", {0, 0.5, 0.5}},
    {"lime", {0, 1, 0}},
    {"tan", {0.82, 0.71, 0.55}},
    {"gold", {1, 0.84, 0}},
    {"violet", {0.93, 0.51, 0.93}},
    {"indigo", {0.29, 0, 0.51}},
}};

// The enumerator's number is the index, unchecked. A case inserted into FactionColor needs its
// entry at the same position in the table, or every later case takes its neighbour's colour.
const PaletteEntry& paletteEntry(FactionColor value)
{
    return kPalette[size_t(value)];
}

// A signed base-16 integer: an optional "+" or "-", then at least one digit 0-9 or a-f.
std::optional<qint64> parseSignedHex(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    // Rejects empty text and a sign with no digit after it.
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else
            return std::nullopt;
        // There is no overflow check: the caller passes exactly six characters, so the value stays
        // at or below 16777215.
        value = value * 16 + digit;
    }
    return negative ? -value : value;
}

// The square root is left out because it would not change which of two distances is smaller.
double squaredDistance(const ColorComponents& a, const ColorComponents& b)
{
    const double r = a.red - b.red;
    const double g = a.green - b.green;
    const double bl = a.blue - b.blue;
    return r * r + g * g + bl * bl;
}

} // namespace

ColorComponents color(FactionColor value)
{
    return paletteEntry(value).color;
}

ColorComponents textColor(FactionColor value)
{
    return paletteEntry(value).lightText ? kLightText : kDarkText;
}

QString displayName(FactionColor value)
{
    const QString raw = rawValue(value);
    return raw.left(1).toUpper() + raw.mid(1).toLower();
}

std::optional<ColorComponents> parseColorText(const QString& text)
{
    // Lower-casing lets "RED" and "FF8800" through, since the name table and the digit parser know
    // only lower-case letters.
    QString hex = trimSpacesAndTabs(text).toLower();
    if (hex.isEmpty())
        return std::nullopt;
    // Names are compared before "#" is removed, so "#red" matches no name and then fails as
    // digits.
    for (const NamedColor& named : kNamedColors)
        if (hex == QLatin1String(named.name))
            return named.color;

    if (hex.startsWith(QLatin1Char('#')))
        hex.remove(0, 1);
    // The short form repeats each digit: "f80" becomes "ff8800".
    if (hex.size() == 3) {
        QString doubled;
        for (QChar c : std::as_const(hex))
            doubled += QString(2, c);
        hex = doubled;
    }
    // Anything but ASCII fails the parse below, so counting UTF-16 units is enough here.
    if (hex.size() != 6)
        return std::nullopt;
    const auto value = parseSignedHex(hex);
    if (!value)
        return std::nullopt;
    // A negative value gives the low bits of its two's complement.
    const auto bits = quint64(*value);
    // The bytes are red, green and blue from the top down. For "ff8800" they are 255, 136 and 0,
    // giving 1.0, about 0.533 and 0.
    return ColorComponents{double((bits >> 16) & 0xFF) / 255.0, double((bits >> 8) & 0xFF) / 255.0,
                           double(bits & 0xFF) / 255.0};
}

FactionColor nearestFactionColor(const QString& colorText)
{
    const auto parsed = parseColorText(colorText);
    if (!parsed)
        return FactionColor::white;
    const auto cases = allCases<FactionColor>();
    // The first case seeds the search, which is why the loop starts at 1.
    FactionColor best = cases.front();
    double bestDistance = squaredDistance(*parsed, color(best));
    for (size_t i = 1; i < cases.size(); ++i) {
        const double distance = squaredDistance(*parsed, color(cases[i]));
        // The strict comparison keeps the earlier case on a tie. Only distance counts, not the
        // name: the text "green" is 0, 0.5, 0, which lies 0.2052 from black and 0.2409 from the
        // palette's green, so black is chosen.
        if (distance < bestDistance) {
            best = cases[i];
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace kelvara
