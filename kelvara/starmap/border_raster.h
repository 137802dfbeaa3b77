// A border and its fill drawn into a picture pixel by pixel, without the painter's stroker.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>

#include <optional>

namespace kelvara {

struct BorderStyle {
    QColor color;
    // The fill of a closed border: the colour at this opacity, pixels whose centres lie inside
    // (even–odd).
    double fillOpacity = 0.25;
    // Full widths in device pixels: a half-black line under a line of the colour, both with
    // round joins and caps.
    double shadowWidth = 4;
    double lineWidth = 2.5;
};

struct BorderPicture {
    QImage image;
    // Where the picture's top-left pixel lies in the device pixels of `points`.
    QPoint origin;
};

// The fill (when closed), the shadow line and the coloured line along `points`, given in device
// pixels, composed as the painter composes them one over the other. A line's edge is smoothed
// over one pixel by the distance from the pixel's centre, so the picture costs what its lines
// and fill cover: a border a few pixels across takes microseconds where the painter's stroker
// takes a tenth of a millisecond. Given a window (device pixels), only the part of the picture
// within it is made, with the pixels the whole picture has there (within rounding). Empty for
// fewer than two points, points that are not finite, nothing within the window, or a picture
// larger than `largestArea` pixels.
BorderPicture rasterizeBorder(const QPolygonF& points, bool closed, const BorderStyle& style, double largestArea,
                              const std::optional<QRectF>& window = std::nullopt);

} // namespace kelvara
