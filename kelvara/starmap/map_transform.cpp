/*
 * Holds the arithmetic for panning, zooming and fitting the map. Each operation returns a new
 * transform and leaves the one it starts from unchanged. A fit measures the extent's hexes and
 * yields a scale with a centring offset. That fitted scale and the scale at which a subsector
 * fills the view then give the bounds that zoomed() clamps to.
 */
#include "starmap/map_transform.h"

#include "model/hex_layout.h"

#include <algorithm>
#include <cmath>

namespace kelvara {

QRectF MapTransform::toMap(const QRectF& viewRect) const
{
    return QRectF(toMap(viewRect.topLeft()), toMap(viewRect.bottomRight())).normalized();
}

QPointF MapTransform::screenCenter(const GalacticCoordinates& hex, double hexRadius) const
{
    return toScreen(HexLayout(hexRadius).center(hex));
}

std::optional<GalacticCoordinates> MapTransform::hex(QPointF viewPoint, double hexRadius) const
{
    return HexLayout(hexRadius).coordinates(toMap(viewPoint));
}

MapTransform MapTransform::panned(double dx, double dy) const
{
    MapTransform moved = *this;
    moved.offset += QPointF(dx, dy);
    return moved;
}

std::optional<MapTransform> MapTransform::zoomed(double factor, QPointF anchor, ScaleBounds bounds) const
{
    const double s0 = scale;
    double s1 = s0 * factor;
    // An infinite product would pass for the upper bound, and NaN would slip through both clamps
    // into the transform.
    if (!std::isfinite(s1))
        return std::nullopt;
    if (s1 <= bounds.lower)
        s1 = bounds.lower;
    s1 = std::min(s1, bounds.upper);
    // Compared after clamping, so pushing further against a bound yields nothing. A scale of zero,
    // below zero or NaN is refused before it is divided by.
    if (s1 == s0 || !(s0 > 0))
        return std::nullopt;
    // Solves for the offset that keeps the anchor's map point in place. On one axis, scale 2,
    // offset 10, anchor 110 and factor 1.5 give scale 3 and offset 110 - 1.5 × 100 = -40; map
    // point 50 lands on 110 before and after.
    return MapTransform{s1, anchor - (s1 / s0) * (anchor - offset)};
}

MapTransform MapTransform::centeredOn(QPointF mapPoint, QSizeF viewSize) const
{
    return MapTransform{scale, QPointF(viewSize.width() * 0.5 - mapPoint.x() * scale,
                                       viewSize.height() * 0.5 - mapPoint.y() * scale)};
}

MapTransform fitTransform(const GridExtent& extent, QSizeF viewSize, double hexRadius)
{
    const HexLayout layout(hexRadius);
    const QPointF p1 = layout.center(GalacticCoordinates::fromGlobal(extent.minColumn, extent.minRow));
    const QPointF p2 = layout.center(GalacticCoordinates::fromGlobal(extent.maxColumn, extent.maxRow));
    // The two centres are opposite corners in either order on each axis, hence min and max. One
    // radius more on every side takes in the outer hexes themselves.
    const QRectF content(QPointF(std::min(p1.x(), p2.x()) - hexRadius, std::min(p1.y(), p2.y()) - hexRadius),
                         QPointF(std::max(p1.x(), p2.x()) + hexRadius, std::max(p1.y(), p2.y()) + hexRadius));
    const double width = viewSize.width();
    const double height = viewSize.height();
    // Written as negated comparisons so that NaN sizes are turned away too.
    if (!(content.width() > 0) || !(content.height() > 0) || !(width > 0) || !(height > 0))
        return MapTransform{};

    // A view no larger than the margins still gets a positive scale.
    const double room = std::min(std::max(width - MapTransform::fitMargin, 1.0) / content.width(),
                                 std::max(height - MapTransform::fitMargin, 1.0) / content.height());
    // The tighter direction decides: content of 400 × 200 in a view of 848 × 648 gives min(800 /
    // 400, 600 / 200) = 2.
    const double scale = std::isfinite(room) ? std::max(room, MapTransform::minimumScale)
                                             : MapTransform::minimumScale;
    const QPointF mid = content.center();
    return MapTransform{scale, QPointF(width * 0.5 - mid.x() * scale, height * 0.5 - mid.y() * scale)};
}

double subsectorFillScale(QSizeF viewSize, double hexRadius)
{
    // A subsector's frame runs half a hex beyond its outer hex centres both ways.
    const double width = 8 * 1.5 * hexRadius;
    // Columns lie 1.5 radii apart and rows √3 radii, so a radius of 10 gives 120 by about 173.2
    // map units.
    const double height = 10 * std::sqrt(3.0) * hexRadius;
    const double room = std::min((viewSize.width() - MapTransform::fitMargin) / width,
                                 (viewSize.height() - MapTransform::fitMargin) / height);
    return std::isfinite(room) && room > 0 ? room : 0;
}

ScaleBounds scaleBounds(double fitScale, double closestScale)
{
    const double s = std::isfinite(fitScale) ? std::max(fitScale, MapTransform::minimumScale)
                                             : MapTransform::minimumScale;
    const double closest = std::isfinite(closestScale) ? closestScale : 0;
    // A fitted scale of 0.01 with a closest scale of 2 gives 0.004 to 2. The lower bound never
    // exceeds s, so the range cannot be empty.
    return ScaleBounds{std::max(0.4 * s, MapTransform::minimumScale), std::max(8 * s, closest)};
}

} // namespace kelvara

namespace kelvara {

ScaleBounds scaleBounds(const GridExtent& extent, QSizeF viewSize, double hexRadius)
{
    return scaleBounds(fitTransform(extent, viewSize, hexRadius).scale, subsectorFillScale(viewSize, hexRadius));
}

} // namespace kelvara
