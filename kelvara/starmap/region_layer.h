// The region layer of the star map: each region's border traced along hex sides, filled when it
// is closed, with its name.
#pragma once

#include "model/region.h"
#include "starmap/map_damage.h"
#include "starmap/map_layer_painter.h"
#include "starmap/map_text_cache.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPolygonF>
#include <QRect>

#include <memory>
#include <unordered_map>
#include <vector>

namespace kelvara {

// Borders come from each region's kept outline, which is traced once per value of its anchors:
// frames after the first only scale it. The painter's stroker would make borders the dearest part
// of the map (a tenth of a millisecond each, however small), so each border's fill and strokes
// are drawn into a picture of its own pixel by pixel, per value, scale and quarter-pixel phase,
// and later frames at that scale copy the picture; a region too large on screen, or a painter
// that rotates, is drawn directly. Keeps the pictures and the names' laid-out texts between
// frames; use it on one thread.
//
// What the pictures are looked up by (each region's bounds and the hash of its value) is worked
// out once per change of the regions (the scene's revision of them), and a picture is compared
// with the region's value once per such change, so that a frame does not walk the anchors of
// every region. A border too large to keep whole is pictured
// as far as it reaches into the view, and that picture is kept for the same view: the frame drawn
// afresh after a change of the universe or the filters finds it again.
class RegionLayer : public MapLayerPainter {
public:
    void paint(QPainter& painter, const MapFrame& frame) const override;

    // Pictures of whole borders, and of borders as far as they reach into a view.
    size_t pictureCount() const { return m_pictures.size(); }
    size_t windowedPictureCount() const { return m_windowed.size(); }

    // Where the region's border and name are drawn: a frame draws them only where these reach
    // into the frame.
    static std::vector<MapDamage::Area> reach(const Region& region, double hexRadius);

private:
    struct Picture {
        Region region;
        QImage image;
        // The picture's top-left pixel, relative to the whole device pixel of the offset.
        QPoint origin;
        // The change of the regions after which `region` was last found equal to the region drawn.
        quint64 checkedIn = 0;
    };
    // What a scene's frames need of a region before touching its anchors.
    struct Kept {
        QRectF mapBounds;
        size_t hash = 0;
        // Whether the outline has at least two points.
        bool drawable = false;
    };
    // A border pictured as far as it reaches into a window of device pixels.
    struct WindowKey {
        size_t hash;
        QRect window;
        friend bool operator==(const WindowKey&, const WindowKey&) = default;
    };
    struct WindowKeyHash {
        size_t operator()(const WindowKey& key) const noexcept;
    };

    // The fill when closed, the black stroke and the coloured stroke of a border in view points.
    static void drawRegion(QPainter& painter, const QPolygonF& shape, bool closed, const QColor& color);
    // The same for a border reaching far beyond the view, cut to `clip` first.
    static void drawClipped(QPainter& painter, const QPolygonF& points, const QRectF& clip, bool closed,
                            const QColor& color);
    // Brings the kept bounds and hashes up to date with the frame's scene.
    void update(const MapFrame& frame) const;
    // The border and fill of a region that reaches into the view.
    void drawBorder(QPainter& painter, const MapFrame& frame, const Region& region, const Kept& kept,
                    const QColor& color, bool pictured, double ratio, QPointF whole, QPoint phase,
                    const QRectF& strokeReach, const QRectF& clip) const;
    // The kept picture, if it is the region's.
    const Picture* found(std::unordered_map<size_t, Picture>& pictures, size_t key, const Region& region) const;
    // The border's picture, made if it is not kept; none when it would be too large.
    const Picture* picture(const Region& region, size_t hash, const QPolygonF& points, QPointF offset, double ratio,
                           QPoint phase, const QColor& color) const;
    // The border's picture within the window (device pixels), made if it is not kept; none when
    // it would be too large.
    const Picture* windowedPicture(const Region& region, size_t hash, const QPolygonF& points, QPointF offset,
                                   double ratio, QPoint phase, const QColor& color, const QRect& window) const;

    mutable quint64 m_revision = 0;
    mutable const Region* m_regions = nullptr;
    mutable double m_hexRadius = 0;
    mutable quint64 m_checks = 0;
    mutable std::vector<Kept> m_kept;
    mutable std::unordered_map<size_t, Picture> m_pictures;
    mutable std::unordered_map<WindowKey, Picture, WindowKeyHash> m_windowed;
    mutable QRect m_window;
    mutable qsizetype m_pictureBytes = 0;
    mutable double m_pictureScale = 0;
    mutable double m_pictureRatio = 0;
    mutable MapTextCache m_texts;
};

} // namespace kelvara
