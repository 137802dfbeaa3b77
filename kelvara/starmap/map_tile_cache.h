// The star map's picture kept as tiles of device pixels for one zoom, so that a pan repaints only
// what comes into view.
#pragma once

#include "starmap/map_damage.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

#include <chrono>
#include <optional>
#include <unordered_map>
#include <vector>

class QElapsedTimer;
class QPainter;

namespace kelvara {

struct MapFrame;
class MapRenderer;

// What is kept. Between two changes of the universe or of the map's filters a frame differs from
// the last one only by its transform: whoever owns the cache invalidates it on every such change.
// The selection is not drawn, so selecting keeps the tiles. A tile is reused only for the same
// scale, the same fraction of a device pixel in the offset and the same pixel ratio, so the
// picture is the one the renderer draws directly; a pan by whole points draws only the strip of
// tiles that comes into view, in one pass over the rectangle that holds them. A painter that
// rotates, shears or scales other than by its device's pixel ratio, a view of more than maxTiles
// tiles and a far-flung offset get the layers drawn directly.
//
// After a zoom. Drawing every tile of a large universe anew can take several frames' time. Given
// a budget (the screen passes frameBudget), the cache then shows an earlier picture scaled to the
// new zoom where tiles are still missing, and completes the new picture over the next frames:
// - the zoom's own frame draws no tile, so that the map follows the wheel at once; every later
//   frame draws at least one piece, and begins another only while it is expected to end within
//   the budget, if it takes as long as the last one or as the piece at its place in the view
//   took at the last zoom, whichever is longer;
// - pieces are half a row of tiles (8), the middle of the view first;
// - the picture standing in is the last complete one. Zooming on before the new one is complete
//   keeps it while the zoom stays within a factor of √2 of it; beyond, what the last frame showed
//   (the tiles drawn so far and the stand-ins for the rest) takes its place, so a fast spin of the
//   wheel or an animated fit never scales a picture from far away, and a picture is a stand-in's
//   stand-in only once for every zoom by √2;
// - a picture stands in only for zooms within a factor of 16 of its own and for the same pixel
//   ratio; otherwise the new zoom is drawn whole at once;
// - each stand-in tile is made once per tile, without smoothing (it shows for a few frames, and the
//   notch's own frame makes one for every tile in view);
// - draw() returns false while the picture is incomplete: the owner draws again until it is true.
// After invalidate() nothing stands in: a changed picture is drawn whole at once, since the last
// one may not stand in for it (after switching to the player view it would show the referee's map).
class MapTileCache {
public:
    // Device pixels along each side of a tile.
    static constexpr int tileSize = 128;
    // Tiles kept at most (64 KB each). A view that needs more has its layers drawn directly.
    static constexpr size_t maxTiles = 640;
    // What a frame on screen spends on tiles of a new zoom before it shows what it has.
    static constexpr std::chrono::milliseconds frameBudget{8};

    // Fills the frame's viewport with the background and every layer. With a budget, right after
    // a zoom, only as many pieces of rows of tiles are drawn as the budget allows (at least one,
    // none on the zoom's own frame): returns false while the picture is not yet the complete one.
    bool draw(QPainter& painter, const MapFrame& frame, const MapRenderer& renderer, const QColor& background,
              std::optional<std::chrono::milliseconds> budget = std::nullopt);
    void invalidate();
    // Drops the tiles the damage reaches into (for the map's hex radius); the others stay. While a
    // zoom is being completed everything goes, as the picture standing in may not show the change.
    void invalidate(const MapDamage& damage, double hexRadius);

    size_t tileCount() const { return m_tiles.size(); }

private:
    struct Zoom {
        double scale = 0;
        QPointF fraction;
        double pixelRatio = 0;
        friend bool operator==(const Zoom&, const Zoom&) = default;
    };
    struct TileKey {
        qint64 x = 0;
        qint64 y = 0;
        friend bool operator==(const TileKey&, const TileKey&) = default;
    };
    struct TileKeyHash {
        size_t operator()(const TileKey& key) const noexcept;
    };
    using Tiles = std::unordered_map<TileKey, QImage, TileKeyHash>;
    // Where the frame lies on the device: device pixel d of map point m is
    // m × scale × pixelRatio + base + fraction, base whole.
    struct Placement {
        double pixelRatio = 1;
        QPointF deviceOffset;
        QPointF base;
    };
    // The tiles in view, bounds included.
    struct TileRange {
        qint64 firstX = 0;
        qint64 lastX = 0;
        qint64 firstY = 0;
        qint64 lastY = 0;
        qint64 count() const { return (lastX - firstX + 1) * (lastY - firstY + 1); }
        bool contains(const TileKey& key) const
        {
            return key.x >= firstX && key.x <= lastX && key.y >= firstY && key.y <= lastY;
        }
    };
    // Neighbouring missing tiles of one row.
    struct Run {
        qint64 row;
        qint64 left;
        qint64 right;
    };
    // A picture shown scaled until the new zoom's is complete.
    struct Placeholder {
        Tiles tiles;
        double scale = 0;
        QPointF deviceOffset;
        QPointF base;
    };
    // What a frame draws tiles with.
    struct Fill {
        const MapFrame& frame;
        const MapRenderer& renderer;
        const Placement& placement;
    };

    // Whether the painter and the frame let the picture be made of tiles.
    static bool isTileable(const QPainter& painter, const MapFrame& frame, const Placement& placement);
    // The layers drawn straight into the painter; nothing stands in any more.
    bool drawDirectly(QPainter& painter, const MapFrame& frame, const MapRenderer& renderer, const QColor& background);
    // Takes the new zoom: the picture to stand in for it is chosen and the old tiles go.
    void beginZoom(const Zoom& zoom);
    // Drops the picture standing in when it cannot stand in for this zoom and pixel ratio.
    void dropUnfitPlaceholder(const Zoom& zoom);
    TileRange tilesInView(const MapFrame& frame, const Placement& placement) const;
    // The missing tiles of the range, as runs along each row, from the top; `count` is their number.
    std::vector<Run> missingRuns(const TileRange& range, qint64& count) const;
    // Every missing tile in one pass over the rectangle that holds them all, then cut apart.
    void fillAll(const std::vector<Run>& missing, const Fill& fill);
    // Pieces of the runs, the middle of the view first, while the budget lasts; false when some
    // are left for later frames.
    bool fillWithinBudget(const std::vector<Run>& missing, const TileRange& range, const Fill& fill,
                          std::chrono::milliseconds budget, bool zoomChanged, const QElapsedTimer& clock);
    // Draws columns × rows tiles from `first` on and keeps those not yet kept.
    void keep(const TileKey& first, int columns, int rows, const Fill& fill);
    // The tiles of the range onto the painter, stand-ins where tiles are missing.
    void composite(QPainter& painter, const MapFrame& frame, const TileRange& range, const Placement& placement);

    // The picture of columns × rows tiles from the tile `first` on, valid until the next block.
    const QImage& renderBlock(const TileKey& first, int columns, int rows, const Fill& fill);
    // The tile at device `origin` of the current zoom as the placeholder shows it, scaled.
    QImage standIn(const QPointF& origin, const QPointF& deviceOffset, double pixelRatio) const;

    Zoom m_zoom;
    QPointF m_deviceOffset;
    QPointF m_base;
    QColor m_background;
    Tiles m_tiles;
    QImage m_block;
    // Whether the last frame at this zoom had every tile it needed.
    bool m_complete = false;
    std::optional<Placeholder> m_placeholder;
    // The placeholder's pictures of tiles still missing at this zoom.
    Tiles m_standIns;
    // How long the last piece of a new zoom took to draw, and each piece by its place relative
    // to the first tile in view, at the last zoom drawn there.
    qint64 m_pieceNanos = 0;
    std::unordered_map<TileKey, qint64, TileKeyHash> m_pieceCosts;
};

} // namespace kelvara
