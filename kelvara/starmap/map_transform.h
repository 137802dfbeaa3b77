// The pan and zoom of the star map: how map points (hex geometry in map units) lie on the screen.
#pragma once

#include "model/galactic_coordinates.h"
#include "starmap/grid_extent.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace kelvara {

// The closed range of scales that zooming may reach.
struct ScaleBounds {
    double lower = 0;
    double upper = 0;

    friend bool operator==(const ScaleBounds&, const ScaleBounds&) = default;
};

// A map point m lies on screen at m × scale + offset; view points have their origin at the top
// left with y growing downward, in device-independent pixels.
struct MapTransform {
    // No scale is ever smaller, so a view point can always be mapped back.
    static constexpr double minimumScale = 0.0001;
    // View points left free around the fitted content, half on each side.
    static constexpr double fitMargin = 48;

    double scale = 1;
    QPointF offset;

    friend bool operator==(const MapTransform&, const MapTransform&) = default;

    QPointF toScreen(QPointF mapPoint) const { return mapPoint * scale + offset; }
    QPointF toMap(QPointF viewPoint) const { return (viewPoint - offset) / scale; }
    QRectF toMap(const QRectF& viewRect) const;
    // The screen point of a hex's centre for the given hex radius in map units.
    QPointF screenCenter(const GalacticCoordinates& hex, double hexRadius) const;
    // The hex under a view point; none where no hex can be named (non-finite or beyond 64 bits).
    std::optional<GalacticCoordinates> hex(QPointF viewPoint, double hexRadius) const;

    MapTransform panned(double dx, double dy) const;
    // The scale times factor, held within the bounds, about the anchor: the map point under the
    // anchor stays there. None when the scale would not change (at a bound, or a factor of 1).
    std::optional<MapTransform> zoomed(double factor, QPointF anchor, ScaleBounds bounds) const;
    // The same scale with the map point in the middle of a view of the given size.
    MapTransform centeredOn(QPointF mapPoint, QSizeF viewSize) const;
};

// Frames the hexes of the extent in a view of the given size, 24 points free on each side, the
// content's centre at the view's centre. Scale 1 and no offset when the extent or the view has no
// area; never a scale below MapTransform::minimumScale.
MapTransform fitTransform(const GridExtent& extent, QSizeF viewSize, double hexRadius);

// The scale at which one subsector (8 columns by 10 rows) fills a view of the given size, with the
// same free margins as the fit; 0 when the view has no room.
double subsectorFillScale(QSizeF viewSize, double hexRadius);

// From 0.4 times the fitted scale (itself taken as at least MapTransform::minimumScale, and the
// bound never below it) up to the larger of 8 times the fitted scale and `closestScale`: a fitted
// map of many sectors can still be zoomed until one subsector fills the view.
ScaleBounds scaleBounds(double fitScale, double closestScale = 0);
// The bounds of zooming the extent in a view of the given size.
ScaleBounds scaleBounds(const GridExtent& extent, QSizeF viewSize, double hexRadius);

} // namespace kelvara
