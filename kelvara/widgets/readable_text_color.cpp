/*
 * Picks black or white text by comparing the contrast each gives against the fill, computed from
 * linearised sRGB channels.
 */
#include "widgets/readable_text_color.h"

#include <algorithm>
#include <cmath>

namespace kelvara {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The added 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 =
    // 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableTextColor(const QColor& fill)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // A tie gives white.
    return contrastRatio(fill, white) >= contrastRatio(fill, black) ? white : black;
}

} // namespace kelvara
