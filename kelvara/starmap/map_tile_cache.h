// The star map's picture kept as tiles of device pixels for one zoom, so that a pan repaints only
// what comes into view.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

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
class MapTileCache {
public:
    // Device pixels along each side of a tile.
    static constexpr int tileSize = 128;
    // Tiles kept at most (64 KB each). A view that needs more has its layers drawn directly.
    static constexpr size_t maxTiles = 640;
    // Fills the frame's viewport with the background and every layer. A painter that
    // rotates, shears or scales other than by its device's pixel ratio gets them drawn directly.
    void draw(QPainter& painter, const MapFrame& frame, const MapRenderer& renderer, const QColor& background);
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

    Zoom m_zoom;
    QColor m_background;
    std::unordered_map<TileKey, QImage, TileKeyHash> m_tiles;
};

} // namespace kelvara
