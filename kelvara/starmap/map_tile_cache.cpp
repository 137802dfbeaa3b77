#include "starmap/map_tile_cache.h"

#include "starmap/map_frame.h"
#include "starmap/map_renderer.h"

#include <QElapsedTimer>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvara {

namespace {

// Device positions beyond this are not tiled (a far-flung offset); the layers are drawn directly.
constexpr double kLargestOffset = 1e12;
// The last picture stands in for zooms from this factor of its scale to its inverse; beyond, it
// would show too little, and the new zoom is drawn at once.
constexpr double kPlaceholderReach = 1.0 / 16;
// An incomplete picture's placeholder stays for zooms from this factor of its scale to its
// inverse; beyond, what was last shown becomes the placeholder.
constexpr double kChainReach = 0.7071;
// Tiles drawn in one pass at most while a picture is completed over several frames (half a row
// of a view 2,048 device pixels wide).
constexpr qint64 kPieceTiles = 8;

} // namespace

size_t MapTileCache::TileKeyHash::operator()(const TileKey& key) const noexcept
{
    return qHashMulti(0, key.x, key.y);
}

void MapTileCache::invalidate()
{
    m_tiles.clear();
    m_standIns.clear();
    m_placeholder.reset();
    m_complete = false;
}

bool MapTileCache::draw(QPainter& painter, const MapFrame& frame, const MapRenderer& renderer, const QColor& background,
                        std::optional<std::chrono::milliseconds> budget)
{
    QElapsedTimer clock;
    clock.start();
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
        m_placeholder.reset();
        m_standIns.clear();
        return true;
    };
    if (!tileable)
        return drawDirectly();

    // Device pixel d of map point m: m × scale × ratio + base + fraction, base whole.
    const QPointF base(std::floor(deviceOffset.x()), std::floor(deviceOffset.y()));
    const Zoom zoom{frame.transform.scale, deviceOffset - base, pixelRatio};
    if (background != m_background) {
        invalidate();
        m_background = background;
    }
    const bool zoomChanged = !(zoom == m_zoom);
    if (zoomChanged) {
        // The last zoom's picture, if it was complete, stands in while this one is drawn. If it was
        // not, the picture standing in is kept while this zoom is near it; further away, what the
        // last frame showed takes its place (its tiles drawn so far and the stand-ins for the
        // rest), so a stand-in is never scaled from far away, and one is a stand-in's stand-in
        // only once for every zoom by the square root of two.
        const bool nearPlaceholder = m_placeholder && zoom.scale / m_placeholder->scale >= kChainReach
            && zoom.scale / m_placeholder->scale <= 1 / kChainReach;
        if (m_complete && !m_tiles.empty()) {
            m_placeholder = Placeholder{std::move(m_tiles), m_zoom.scale, m_deviceOffset, m_base};
        } else if (m_placeholder && !nearPlaceholder && !m_standIns.empty()) {
            Tiles shown = std::move(m_standIns);
            for (auto& [key, tile] : m_tiles)
                shown.insert_or_assign(key, std::move(tile));
            m_placeholder = Placeholder{std::move(shown), m_zoom.scale, m_deviceOffset, m_base};
        }
        m_tiles.clear();
        m_standIns.clear();
        m_zoom = zoom;
        m_complete = false;
    }
    m_deviceOffset = deviceOffset;
    m_base = base;
    if (m_placeholder) {
        const double factor = zoom.scale / m_placeholder->scale;
        if (m_placeholder->tiles.begin()->second.devicePixelRatio() != pixelRatio || !(factor >= kPlaceholderReach)
            || !(factor <= 1 / kPlaceholderReach)) {
            m_placeholder.reset();
            m_standIns.clear();
        }
    }

    const QRectF view(frame.viewport.topLeft() * pixelRatio, frame.viewport.bottomRight() * pixelRatio);
    const qint64 firstX = qint64(std::floor((view.left() - base.x()) / tileSize));
    const qint64 lastX = qint64(std::floor((view.right() - 1 - base.x()) / tileSize));
    const qint64 firstY = qint64(std::floor((view.top() - base.y()) / tileSize));
    const qint64 lastY = qint64(std::floor((view.bottom() - 1 - base.y()) / tileSize));
    if ((lastX - firstX + 1) * (lastY - firstY + 1) > qint64(maxTiles))
        return drawDirectly();

    // The missing tiles, as runs of neighbouring tiles along each row, from the top.
    struct Run {
        qint64 row;
        qint64 left;
        qint64 right;
    };
    std::vector<Run> missing;
    qint64 missingCount = 0;
    for (qint64 ty = firstY; ty <= lastY; ++ty)
        for (qint64 tx = firstX; tx <= lastX; ++tx) {
            if (m_tiles.contains(TileKey{tx, ty}))
                continue;
            if (!missing.empty() && missing.back().row == ty && missing.back().right == tx - 1)
                missing.back().right = tx;
            else
                missing.push_back(Run{ty, tx, tx});
            ++missingCount;
        }
    const auto keep = [&](const TileKey& first, int columns, int rows) {
        const QImage block = renderBlock(first, columns, rows, zoom.fraction, pixelRatio, frame, renderer, background);
        for (qint64 ty = first.y; ty < first.y + rows; ++ty)
            for (qint64 tx = first.x; tx < first.x + columns; ++tx) {
                const TileKey key{tx, ty};
                if (m_tiles.contains(key))
                    continue;
                QImage tile = block.copy(int(tx - first.x) * tileSize, int(ty - first.y) * tileSize, tileSize, tileSize);
                tile.setDevicePixelRatio(pixelRatio);
                m_tiles.emplace(key, std::move(tile));
            }
    };
    bool complete = true;
    if (!missing.empty()) {
        // Far from the view first: a whole new view's worth fits after that.
        if (m_tiles.size() + size_t(missingCount) > maxTiles)
            std::erase_if(m_tiles, [&](const auto& entry) {
                return entry.first.x < firstX || entry.first.x > lastX || entry.first.y < firstY
                    || entry.first.y > lastY;
            });
        if (!budget || !m_placeholder) {
            // In one pass over the rectangle that holds them all (a strip after a pan, the whole
            // view after a zoom), then cut apart.
            qint64 left = lastX + 1;
            qint64 right = firstX - 1;
            for (const Run& run : missing) {
                left = std::min(left, run.left);
                right = std::max(right, run.right);
            }
            const qint64 top = missing.front().row;
            const qint64 bottom = missing.back().row;
            keep(TileKey{left, top}, int(right - left + 1), int(bottom - top + 1));
        } else {
            // Pieces of the runs, the middle of the view first, while the budget lasts. Every
            // piece holds missing tiles only, so each one drawn brings the picture closer.
            std::vector<std::pair<TileKey, int>> pieces;
            for (const Run& run : missing)
                for (qint64 tx = run.left; tx <= run.right; tx += kPieceTiles)
                    pieces.push_back({TileKey{tx, run.row}, int(std::min<qint64>(kPieceTiles, run.right - tx + 1))});
            const QPointF middle(double(firstX + lastX + 1) / 2, double(firstY + lastY) / 2);
            const auto distance = [middle](const std::pair<TileKey, int>& piece) {
                return std::abs(double(piece.first.y) - middle.y())
                    + std::abs(double(piece.first.x) + double(piece.second) / 2 - middle.x()) / kPieceTiles;
            };
            std::stable_sort(pieces.begin(), pieces.end(),
                             [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
            // The frame of the zoom itself shows the last picture alone, so that the map follows
            // the wheel at once; later frames draw at least one piece each. A piece is begun only
            // when it is expected to end within the budget, if it takes as long as the last one.
            const qint64 budgetNanos = std::chrono::nanoseconds(*budget).count();
            bool first = !zoomChanged;
            for (const auto& [start, columns] : pieces) {
                if (!first && (zoomChanged || clock.nsecsElapsed() + m_pieceNanos > budgetNanos)) {
                    complete = false;
                    break;
                }
                first = false;
                const qint64 begun = clock.nsecsElapsed();
                keep(start, columns, 1);
                m_pieceNanos = clock.nsecsElapsed() - begun;
            }
        }
    }

    painter.save();
    painter.setClipRect(frame.viewport, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (qint64 ty = firstY; ty <= lastY; ++ty)
        for (qint64 tx = firstX; tx <= lastX; ++tx) {
            const TileKey key{tx, ty};
            const QPointF origin = base + QPointF(double(tx) * tileSize, double(ty) * tileSize);
            auto tile = m_tiles.find(key);
            if (tile == m_tiles.end()) {
                // Still missing: the last picture, scaled, made once per tile.
                tile = m_standIns.find(key);
                if (tile == m_standIns.end())
                    tile = m_standIns.emplace(key, standIn(origin, deviceOffset, pixelRatio, background)).first;
            }
            painter.drawImage(origin / pixelRatio, tile->second);
        }
    painter.restore();
    m_complete = complete;
    if (complete) {
        m_placeholder.reset();
        m_standIns.clear();
    }
    return complete;
}

QImage MapTileCache::standIn(const QPointF& origin, const QPointF& deviceOffset, double pixelRatio,
                             const QColor& background) const
{
    QImage tile(tileSize, tileSize, QImage::Format_ARGB32_Premultiplied);
    tile.fill(background);
    if (m_placeholder) {
        // Old device pixel d lies at new device pixel (d − old offset) × factor + offset.
        const Placeholder& old = *m_placeholder;
        const double factor = m_zoom.scale / old.scale;
        const QTransform toTile = QTransform::fromTranslate(-old.deviceOffset.x(), -old.deviceOffset.y())
            * QTransform::fromScale(factor, factor)
            * QTransform::fromTranslate(deviceOffset.x() - origin.x(), deviceOffset.y() - origin.y());
        const QRectF reach = toTile.inverted().mapRect(QRectF(0, 0, tileSize, tileSize));
        QPainter painter(&tile);
        painter.setWorldTransform(toTile);
        // Without smoothing: a stand-in shows for a few frames, and the notch's own frame makes
        // one for every tile of the view, at half the cost of smoothing.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (const auto& [key, image] : old.tiles) {
            const QRectF place(old.base.x() + double(key.x) * tileSize, old.base.y() + double(key.y) * tileSize,
                               tileSize, tileSize);
            if (place.intersects(reach))
                painter.drawImage(place, image, QRectF(0, 0, tileSize, tileSize));
        }
    }
    tile.setDevicePixelRatio(pixelRatio);
    return tile;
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
