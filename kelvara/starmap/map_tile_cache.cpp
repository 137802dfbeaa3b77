#include "starmap/map_tile_cache.h"

#include "starmap/map_frame.h"
#include "starmap/map_renderer.h"

#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace kelvara {

namespace {

// Device positions beyond this are not tiled (a far-flung offset); the layers are drawn directly.
constexpr double kLargestOffset = 1e12;

} // namespace

size_t MapTileCache::TileKeyHash::operator()(const TileKey& key) const noexcept
{
    return qHashMulti(0, key.x, key.y);
}

void MapTileCache::invalidate()
{
    m_tiles.clear();
}

void MapTileCache::draw(QPainter& painter, const MapFrame& frame, const MapRenderer& renderer, const QColor& background)
{
    const double pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform& device = painter.deviceTransform();
    const QPointF deviceOffset = frame.transform.offset * pixelRatio;
    const bool tileable = painter.worldTransform().isIdentity() && frame.viewport.width() * pixelRatio < 1e5
        && frame.viewport.height() * pixelRatio < 1e5 && device.type() <= QTransform::TxScale
        && device.m11() == pixelRatio && device.m22() == pixelRatio && std::abs(deviceOffset.x()) < kLargestOffset
        && std::abs(deviceOffset.y()) < kLargestOffset;
    const auto drawDirectly = [&] {
        painter.fillRect(frame.viewport, background);
        for (MapLayer layer : cachedLayers)
            renderer.renderLayer(painter, frame, layer);
    };
    if (!tileable) {
        drawDirectly();
        return;
    }

    // Device pixel d of map point m: m × scale × ratio + base + fraction, base whole.
    const QPointF base(std::floor(deviceOffset.x()), std::floor(deviceOffset.y()));
    const Zoom zoom{frame.transform.scale, deviceOffset - base, pixelRatio};
    if (!(zoom == m_zoom) || background != m_background) {
        m_tiles.clear();
        m_zoom = zoom;
        m_background = background;
    }

    const QRectF view(frame.viewport.topLeft() * pixelRatio, frame.viewport.bottomRight() * pixelRatio);
    const qint64 firstX = qint64(std::floor((view.left() - base.x()) / tileSize));
    const qint64 lastX = qint64(std::floor((view.right() - 1 - base.x()) / tileSize));
    const qint64 firstY = qint64(std::floor((view.top() - base.y()) / tileSize));
    const qint64 lastY = qint64(std::floor((view.bottom() - 1 - base.y()) / tileSize));
    if ((lastX - firstX + 1) * (lastY - firstY + 1) > qint64(maxTiles)) {
        drawDirectly();
        return;
    }

    painter.save();
    painter.setClipRect(frame.viewport, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (qint64 ty = firstY; ty <= lastY; ++ty)
        for (qint64 tx = firstX; tx <= lastX; ++tx) {
            const TileKey key{tx, ty};
            auto found = m_tiles.find(key);
            if (found == m_tiles.end()) {
                // Far from the view first: a whole new view's worth fits after that.
                if (m_tiles.size() >= maxTiles)
                    std::erase_if(m_tiles, [&](const auto& entry) {
                        return entry.first.x < firstX || entry.first.x > lastX || entry.first.y < firstY
                            || entry.first.y > lastY;
                    });
                found = m_tiles.emplace(key, renderTile(key, zoom.fraction, pixelRatio, frame, renderer, background))
                            .first;
            }
            const QPointF origin = base + QPointF(double(tx) * tileSize, double(ty) * tileSize);
            painter.drawImage(origin / pixelRatio, found->second);
        }
    painter.restore();
}

QImage MapTileCache::renderTile(const TileKey& key, const QPointF& fraction, double pixelRatio,
                                const MapFrame& frame, const MapRenderer& renderer, const QColor& background) const
{
    QImage tile(tileSize, tileSize, QImage::Format_ARGB32_Premultiplied);
    tile.setDevicePixelRatio(pixelRatio);
    tile.fill(background);
    MapFrame tileFrame = frame;
    tileFrame.transform.offset =
        (fraction - QPointF(double(key.x) * tileSize, double(key.y) * tileSize)) / pixelRatio;
    tileFrame.viewport = QRectF(0, 0, tileSize / pixelRatio, tileSize / pixelRatio);
    QPainter painter(&tile);
    for (MapLayer layer : cachedLayers)
        renderer.renderLayer(painter, tileFrame, layer);
    return tile;
}

} // namespace kelvara
