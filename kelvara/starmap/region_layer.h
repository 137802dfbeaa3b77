// The region layer of the star map: each region's border traced along hex sides, filled when it
// is closed, with its name.
#pragma once

#include "model/region.h"
#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygonF>

#include <unordered_map>

namespace kelvara {

// Borders come from each region's kept outline, which is traced once per value of its anchors:
// frames after the first only scale it. The painter's stroker would make borders the dearest part
// of the map (a tenth of a millisecond each, however small), so each border's fill and strokes
// are drawn into a picture of its own pixel by pixel, per value, scale and quarter-pixel phase,
// and later frames at that scale copy the picture; a region too large on screen, or a painter
// that rotates, is drawn directly. Keeps the pictures and the names' laid-out texts between
// frames; use it on one thread.
class RegionLayer : public MapLayerPainter {
public:
    void paint(QPainter& painter, const MapFrame& frame) const override;

    size_t pictureCount() const { return m_pictures.size(); }

private:
    struct Picture {
        Region region;
        QImage image;
        // The picture's top-left pixel, relative to the whole device pixel of the offset.
        QPoint origin;
    };

    // The fill when closed, the black stroke and the coloured stroke of a border in view points.
    static void drawRegion(QPainter& painter, const QPolygonF& shape, bool closed, const QColor& color);
    // The same for a border reaching far beyond the view, cut to `clip` first.
    static void drawClipped(QPainter& painter, const QPolygonF& points, const QRectF& clip, bool closed,
                            const QColor& color);
    // The border and fill of a region that reaches into the view.
    void drawBorder(QPainter& painter, const MapFrame& frame, const Region& region, const QColor& color, bool pictured,
                    double ratio, QPointF whole, QPoint phase, const QRectF& strokeReach, const QRectF& clip) const;
    static size_t pictureKey(const Region& region, QPoint phase);
    // The border's picture, made if it is not kept; none when it would be too large.
    const Picture* picture(const Region& region, const QPolygonF& points, QPointF offset, double ratio, QPoint phase,
                           const QColor& color) const;

    mutable std::unordered_map<size_t, Picture> m_pictures;
    mutable qsizetype m_pictureBytes = 0;
    mutable double m_pictureScale = 0;
    mutable double m_pictureRatio = 0;
    mutable MapTextCache m_texts;
};

} // namespace kelvara
