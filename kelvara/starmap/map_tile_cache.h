// The star map's picture kept as tiles of device pixels for one zoom, so that a pan repaints only
// what comes into view.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include <chrono>
#include <optional>
#include <unordered_map>

class QPainter;

namespace kelvara {

struct MapFrame;
class MapRenderer;

// Between two changes of the universe or of the map's state (other than its pan and zoom) a frame
// differs from the last one only by its transform: whoever owns the cache invalidates it on every
// such change. The selection is not drawn, so selecting keeps the tiles. A tile is reused
// only for the same scale, the same fraction of a pixel in the offset and the same pixel ratio, so
// the picture is the one the renderer draws directly.
//
// After a zoom, drawing every tile of a large universe anew can take several frames' time. Given
// a budget, the cache then draws the tiles of the new zoom a piece of a row at a time, the middle
// of the view first, as long as the next piece is expected to fit the budget, and where tiles are
// still missing shows an earlier picture scaled to the new zoom (the last complete one, or what
// the last frame showed once the zoom has moved far from it); the owner draws again until the
// picture is complete.
class MapTileCache {
public:
    // Device pixels along each side of a tile.
    static constexpr int tileSize = 128;
    // Tiles kept at most (64 KB each). A view that needs more has its layers drawn directly.
    static constexpr size_t maxTiles = 640;
    // What a frame on screen spends on tiles of a new zoom before it shows what it has.
    static constexpr std::chrono::milliseconds frameBudget{8};
    // Fills the frame's viewport with the background and every layer. A painter that
    // rotates, shears or scales other than by its device's pixel ratio gets them drawn directly.
    // With a budget, right after a zoom, only as many pieces of rows of tiles are drawn as the
    // budget allows (at least one): returns false while the picture is not yet the complete one.
    bool draw(QPainter& painter, const MapFrame& frame, const MapRenderer& renderer, const QColor& background,
              std::optional<std::chrono::milliseconds> budget = std::nullopt);
    void invalidate();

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

    // The picture of columns × rows tiles from the tile `first` on.
    QImage renderBlock(const TileKey& first, int columns, int rows, const QPointF& fraction, double pixelRatio,
                       const MapFrame& frame, const MapRenderer& renderer, const QColor& background) const;

    using Tiles = std::unordered_map<TileKey, QImage, TileKeyHash>;
    // The complete picture of the last zoom, shown scaled until the new one is complete.
    struct Placeholder {
        Tiles tiles;
        double scale = 0;
        QPointF deviceOffset;
        QPointF base;
    };

    // The tile at device `origin` of the current zoom as the last picture shows it, scaled.
    QImage standIn(const QPointF& origin, const QPointF& deviceOffset, double pixelRatio,
                   const QColor& background) const;

    Zoom m_zoom;
    QPointF m_deviceOffset;
    QPointF m_base;
    QColor m_background;
    Tiles m_tiles;
    // Whether the last frame at this zoom had every tile it needed.
    bool m_complete = false;
    std::optional<Placeholder> m_placeholder;
    // The placeholder's pictures of tiles still missing at this zoom.
    Tiles m_standIns;
    // How long the last piece of a new zoom took to draw.
    qint64 m_pieceNanos = 0;
};

} // namespace kelvara
