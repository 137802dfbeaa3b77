// The region layer of the star map: each region's border traced along hex sides, filled when it
// is closed, with its name.
#pragma once

#include "model/region.h"
#include "starmap/border_raster.h"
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
// every region.
//
// A border too large to keep whole is pictured in cells of a fixed grid of device pixels (placed
// as the whole pictures are, relative to the offset), each cell when a frame first reaches into
// it, and the cells are kept for the scale whatever part of the view a frame draws: the pieces of
// a zoom completed over several frames, the strip of a pan and the whole view drawn afresh after a
// change of the universe or the filters find the same cells. Cells that lie wholly inside a closed
// border share one picture of the fill; cells away from the border keep no picture. Cells not
// drawn for longest go first beyond a bound of bytes.
class RegionLayer : public MapLayerPainter {
public:
    void paint(QPainter& painter, const MapFrame& frame) const override;

    // Pictures of whole borders, and cells of larger borders (those with a picture).
    size_t pictureCount() const { return m_pictures.size(); }
    size_t windowedPictureCount() const;
    // How many pictures of borders or cells have been made: what a frame traces.
    quint64 tracedCount() const { return m_traced; }
    // Bytes of the cells' pictures kept.
    qsizetype cellBytes() const { return m_cellBytes; }
    static constexpr qsizetype maxCellBytes = qsizetype(64) << 20;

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
    // A cell of the grid, by its column and row.
    struct CellKey {
        qint64 x = 0;
        qint64 y = 0;
        friend bool operator==(const CellKey&, const CellKey&) = default;
    };
    struct CellKeyHash {
        size_t operator()(const CellKey& key) const noexcept;
    };
    struct Cell {
        // Null for a cell the border does not reach; shares the fill's picture inside it.
        QImage image;
        QPoint origin;
        // The paint that last drew the cell.
        quint64 usedIn = 0;
    };
    // A border pictured cell by cell at one scale and phase.
    struct CellBorder {
        Region region;
        quint64 checkedIn = 0;
        bool closed = false;
        BorderStyle style;
        // The simplified border in device pixels, as the whole pictures place it.
        QPolygonF points;
        // Where its pictures may have pixels, and where each side's may.
        QRectF reach;
        std::vector<QRectF> sides;
        // A cell of fill alone, made at the first cell wholly inside.
        QImage inside;
        std::unordered_map<CellKey, Cell, CellKeyHash> cells;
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
    // The border cut into cells, made if it is not kept (then from `points`, which must be given).
    CellBorder* cellBorder(const Region& region, size_t hash, const QPolygonF& points, QPointF offset, double ratio,
                           QPoint phase, const QColor& color) const;
    // Draws the border's cells that reach into the window (device pixels relative to `whole`),
    // tracing those not yet kept; false when that part of the border is too large to picture.
    bool drawCells(QPainter& painter, CellBorder& border, const QRect& window, QPointF whole) const;
    // The picture of one cell.
    Cell makeCell(CellBorder& border, const CellKey& key) const;
    // Drops the cells drawn longest ago while they take more than their share of bytes.
    void trimCells() const;

    mutable quint64 m_revision = 0;
    mutable const Region* m_regions = nullptr;
    mutable double m_hexRadius = 0;
    mutable quint64 m_checks = 0;
    mutable std::vector<Kept> m_kept;
    mutable std::unordered_map<size_t, Picture> m_pictures;
    mutable std::unordered_map<size_t, CellBorder> m_cellBorders;
    mutable qsizetype m_cellBytes = 0;
    mutable quint64 m_paints = 0;
    mutable quint64 m_traced = 0;
    mutable qsizetype m_pictureBytes = 0;
    mutable double m_pictureScale = 0;
    mutable double m_pictureRatio = 0;
    mutable MapTextCache m_texts;
};

} // namespace kelvara
