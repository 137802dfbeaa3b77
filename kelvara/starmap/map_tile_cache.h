// The bottom of the star map (its background, nebulae, grid and frames) kept as tiles of device
// pixels for one zoom, so that a pan repaints only what comes into view.
#pragma once

#include "starmap/map_layer.h"

#include <QColor>
#include <QImage>
#include <QPointF>

#include <array>
#include <unordered_map>

class QPainter;

namespace kelvara {

struct MapFrame;
class MapRenderer;

// These layers change only with the zoom, the extent of the grid and the nebulae: whoever owns
// the cache invalidates it when the universe or the map's state changes them. A tile is reused
// only for the same scale, the same fraction of a pixel in the offset and the same pixel ratio, so
// the picture is the one the renderer draws directly.
class MapTileCache {
public:
    // Device pixels along each side of a tile.
    static constexpr int tileSize = 256;
    // Tiles kept at most (256 KB each). A view that needs more has its layers drawn directly.
    static constexpr size_t maxTiles = 192;
    static constexpr std::array<MapLayer, 4> cachedLayers{MapLayer::nebulae, MapLayer::grid,
                                                          MapLayer::subsectorFrames, MapLayer::sectorFrames};

    // Fills the frame's viewport with the background and the cached layers. A painter that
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

    QImage renderTile(const TileKey& key, const QPointF& fraction, double pixelRatio, const MapFrame& frame,
                      const MapRenderer& renderer, const QColor& background) const;

    Zoom m_zoom;
    QColor m_background;
    std::unordered_map<TileKey, QImage, TileKeyHash> m_tiles;
};

} // namespace kelvara
