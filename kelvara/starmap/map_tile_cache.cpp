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
        renderer.render(painter, frame);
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

    // The missing tiles are drawn in one pass over the rectangle that holds them all (a strip
    // after a pan, the whole view after a zoom), then cut apart.
    qint64 missingLeft = lastX + 1;
    qint64 missingRight = firstX - 1;
    qint64 missingTop = lastY + 1;
    qint64 missingBottom = firstY - 1;
    for (qint64 ty = firstY; ty <= lastY; ++ty)
        for (qint64 tx = firstX; tx <= lastX; ++tx)
            if (!m_tiles.contains(TileKey{tx, ty})) {
                missingLeft = std::min(missingLeft, tx);
                missingRight = std::max(missingRight, tx);
                missingTop = std::min(missingTop, ty);
                missingBottom = std::max(missingBottom, ty);
            }
    if (missingLeft <= missingRight) {
        // Far from the view first: a whole new view's worth fits after that.
        if (m_tiles.size() + size_t((missingRight - missingLeft + 1) * (missingBottom - missingTop + 1)) > maxTiles)
            std::erase_if(m_tiles, [&](const auto& entry) {
                return entry.first.x < firstX || entry.first.x > lastX || entry.first.y < firstY
                    || entry.first.y > lastY;
            });
        const QImage block = renderBlock(TileKey{missingLeft, missingTop}, int(missingRight - missingLeft + 1),
                                         int(missingBottom - missingTop + 1), zoom.fraction, pixelRatio, frame,
                                         renderer, background);
        for (qint64 ty = missingTop; ty <= missingBottom; ++ty)
            for (qint64 tx = missingLeft; tx <= missingRight; ++tx) {
                const TileKey key{tx, ty};
                if (m_tiles.contains(key))
                    continue;
                QImage tile = block.copy(int(tx - missingLeft) * tileSize, int(ty - missingTop) * tileSize, tileSize,
                                         tileSize);
                tile.setDevicePixelRatio(pixelRatio);
                m_tiles.emplace(key, std::move(tile));
            }
    }

    painter.save();
    painter.setClipRect(frame.viewport, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (qint64 ty = firstY; ty <= lastY; ++ty)
        for (qint64 tx = firstX; tx <= lastX; ++tx) {
            const QPointF origin = base + QPointF(double(tx) * tileSize, double(ty) * tileSize);
            painter.drawImage(origin / pixelRatio, m_tiles.at(TileKey{tx, ty}));
        }
    painter.restore();
}

QImage MapTileCache::renderBlock(const TileKey& first, int columns, int rows, const QPointF& fraction,
                                 double pixelRatio, const MapFrame& frame, const MapRenderer& renderer,
                                 const QColor& background) const
{
    QImage block(columns * tileSize, rows * tileSize, QImage::Format_ARGB32_Premultiplied);
    block.setDevicePixelRatio(pixelRatio);
    block.fill(background);
    MapFrame blockFrame = frame;
    blockFrame.transform.offset =
        (fraction - QPointF(double(first.x) * tileSize, double(first.y) * tileSize)) / pixelRatio;
    blockFrame.viewport = QRectF(0, 0, columns * tileSize / pixelRatio, rows * tileSize / pixelRatio);
    QPainter painter(&block);
    renderer.render(painter, blockFrame);
    return block;
}

} // namespace kelvara
