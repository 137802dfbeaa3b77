/*
 * Turns a size in pixels into points by the device's vertical resolution: 16 pixels at 96 dots per
 * inch make 12 points.
 */
#include "starmap/layer_font.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace kelvara {

QFont layerFont(const QString& family, double pixels, const QPainter& painter, QFont::Weight weight)
{
    QFont font(family);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // Without a usable resolution 96 stands in, which also avoids dividing by zero.
    font.setPointSizeF(std::max(pixels, 0.01) * 72.0 / double(dpi > 0 ? dpi : 96));
    font.setWeight(weight);
    return font;
}

} // namespace kelvara
