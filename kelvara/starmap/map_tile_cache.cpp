#include "starmap/map_tile_cache.h"

#include "starmap/map_frame.h"
#include "starmap/map_renderer.h"

#include <QElapsedTimer>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

bool within(double factor, double reach)
{
    return factor >= reach && factor <= 1 / reach;
}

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

// Projects the damaged areas into the tile grid of the current zoom and erases the tiles they
// touch; the next draw finds those missing and renders them again.
void MapTileCache::invalidate(const MapDamage& damage, double hexRadius)
{
    if (damage.isEmpty())
        return;
    if (damage.whole || m_placeholder) {
        invalidate();
        return;
    }
    const double scale = m_zoom.scale;
    const double ratio = m_zoom.pixelRatio;
    const double r = hexRadius * scale;
    std::vector<TileRange> reached;
    reached.reserve(damage.areas.size());
    for (const MapDamage::Area& area : damage.areas) {
        // One device pixel more for the smoothing at the edges of what is drawn.
        const double dx = (area.radii * r + area.points.width()) * ratio + 1;
        const double dy = (area.radii * r + area.points.height()) * ratio + 1;
        // Positions count from m_base, as tile keys do. With scale 2, ratio 1, an origin at 100.5
        // (base 100) and dx 21, a left edge at map x 30 gives 60 + 100.5 − 21 − 100 = 39.5.
        const double left = area.map.left() * scale * ratio + m_deviceOffset.x() - dx - m_base.x();
        const double right = area.map.right() * scale * ratio + m_deviceOffset.x() + dx - m_base.x();
        const double top = area.map.top() * scale * ratio + m_deviceOffset.y() - dy - m_base.y();
        const double bottom = area.map.bottom() * scale * ratio + m_deviceOffset.y() + dy - m_base.y();
        if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom)
            || std::max({std::abs(left), std::abs(right), std::abs(top), std::abs(bottom)}) > kLargestOffset) {
            invalidate();
            return;
        }
        reached.push_back(TileRange{qint64(std::floor(left / tileSize)), qint64(std::floor(right / tileSize)),
                                    qint64(std::floor(top / tileSize)), qint64(std::floor(bottom / tileSize))});
    }
    std::erase_if(m_tiles, [&](const auto& entry) {
        return std::any_of(reached.begin(), reached.end(),
                           [&](const TileRange& range) { return range.contains(entry.first); });
    });
}

bool MapTileCache::draw(QPainter& painter, const MapFrame& frame, const MapRenderer& renderer, const QColor& background,
                        std::optional<std::chrono::milliseconds> budget)
{
    QElapsedTimer clock;
    clock.start();
    Placement placement;
    placement.pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    placement.deviceOffset = frame.transform.offset * placement.pixelRatio;
    // The whole part places the tiles; the fraction belongs to the zoom. At ratio 2 an offset of
    // 100.25 is 200.5 device pixels, base 200 and fraction 0.5. Moved to 101.25 it is 202.5, with
    // the same fraction, so the tiles are kept.
    placement.base = QPointF(std::floor(placement.deviceOffset.x()), std::floor(placement.deviceOffset.y()));
    if (!isTileable(painter, frame, placement))
        return drawDirectly(painter, frame, renderer, background);

    if (background != m_background) {
        invalidate();
        m_background = background;
    }
    const Zoom zoom{frame.transform.scale, placement.deviceOffset - placement.base, placement.pixelRatio};
    const bool zoomChanged = !(zoom == m_zoom);
    // Must come before m_deviceOffset and m_base are replaced: beginZoom stores the old ones to
    // tell where the last picture lay.
    if (zoomChanged)
        beginZoom(zoom);
    m_deviceOffset = placement.deviceOffset;
    m_base = placement.base;
    dropUnfitPlaceholder(zoom);

    const TileRange range = tilesInView(frame, placement);
    if (range.count() > qint64(maxTiles))
        return drawDirectly(painter, frame, renderer, background);

    qint64 missingCount = 0;
    const std::vector<Run> missing = missingRuns(range, missingCount);
    bool complete = true;
    if (!missing.empty()) {
        // Far from the view first: a whole new view's worth fits after that.
        if (m_tiles.size() + size_t(missingCount) > maxTiles)
            std::erase_if(m_tiles, [&](const auto& entry) { return !range.contains(entry.first); });
        const Fill fill{frame, renderer, placement};
        if (budget && m_placeholder)
            complete = fillWithinBudget(missing, range, fill, *budget, zoomChanged, clock);
        else
            fillAll(missing, fill);
    }

    composite(painter, frame, range, placement);
    m_complete = complete;
    if (complete) {
        m_placeholder.reset();
        m_standIns.clear();
    }
    return complete;
}

// Tiles hold whole device pixels, so they fit a painter that scales by exactly the pixel ratio and
// neither rotates nor shears. A NaN offset fails the comparisons too.
bool MapTileCache::isTileable(const QPainter& painter, const MapFrame& frame, const Placement& placement)
{
    const QTransform& device = painter.deviceTransform();
    const double ratio = placement.pixelRatio;
    return painter.worldTransform().isIdentity() && frame.viewport.width() * ratio < 1e5
        && frame.viewport.height() * ratio < 1e5 && device.type() <= QTransform::TxScale && device.m11() == ratio
        && device.m22() == ratio && std::abs(placement.deviceOffset.x()) < kLargestOffset
        && std::abs(placement.deviceOffset.y()) < kLargestOffset;
}

bool MapTileCache::drawDirectly(QPainter& painter, const MapFrame& frame, const MapRenderer& renderer,
                                const QColor& background)
{
    painter.fillRect(frame.viewport, background);
    renderer.render(painter, frame);
    m_placeholder.reset();
    m_standIns.clear();
    return true;
}

// Chooses what bridges the time until the new zoom is drawn. A complete picture becomes the
// placeholder. After an incomplete one the old placeholder stays while the new scale is near it,
// since copying from copies loses detail: with a placeholder at scale 1, a zoom to 1.2 keeps it,
// and one to 1.5 replaces it by what was last shown.
void MapTileCache::beginZoom(const Zoom& zoom)
{
    const bool nearPlaceholder = m_placeholder && within(zoom.scale / m_placeholder->scale, kChainReach);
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

void MapTileCache::dropUnfitPlaceholder(const Zoom& zoom)
{
    if (!m_placeholder)
        return;
    if (m_placeholder->tiles.begin()->second.devicePixelRatio() != zoom.pixelRatio
        || !within(zoom.scale / m_placeholder->scale, kPlaceholderReach)) {
        m_placeholder.reset();
        m_standIns.clear();
    }
}

// The − 1 picks the tile of the last pixel: a view that ends exactly on the edge between tiles 1
// and 2 ends with tile 1.
MapTileCache::TileRange MapTileCache::tilesInView(const MapFrame& frame, const Placement& placement) const
{
    const QRectF view(frame.viewport.topLeft() * placement.pixelRatio,
                      frame.viewport.bottomRight() * placement.pixelRatio);
    const QPointF& base = placement.base;
    return TileRange{qint64(std::floor((view.left() - base.x()) / tileSize)),
                     qint64(std::floor((view.right() - 1 - base.x()) / tileSize)),
                     qint64(std::floor((view.top() - base.y()) / tileSize)),
                     qint64(std::floor((view.bottom() - 1 - base.y()) / tileSize))};
}

// Runs come in row order, which fillAll relies on for its top and bottom. In a row of tiles 0 to 4
// with tile 2 held, the runs are 0 to 1 and 3 to 4.
std::vector<MapTileCache::Run> MapTileCache::missingRuns(const TileRange& range, qint64& count) const
{
    std::vector<Run> missing;
    count = 0;
    for (qint64 ty = range.firstY; ty <= range.lastY; ++ty)
        for (qint64 tx = range.firstX; tx <= range.lastX; ++tx) {
            if (m_tiles.contains(TileKey{tx, ty}))
                continue;
            if (!missing.empty() && missing.back().row == ty && missing.back().right == tx - 1)
                missing.back().right = tx;
            else
                missing.push_back(Run{ty, tx, tx});
            ++count;
        }
    return missing;
}

// Renders the smallest rectangle around the missing tiles in one pass; tiles in it that are
// already held are drawn too, but keep leaves them as they were.
void MapTileCache::fillAll(const std::vector<Run>& missing, const Fill& fill)
{
    // A strip after a pan, the whole view after a zoom.
    qint64 left = missing.front().left;
    qint64 right = missing.front().right;
    for (const Run& run : missing) {
        left = std::min(left, run.left);
        right = std::max(right, run.right);
    }
    const qint64 top = missing.front().row;
    const qint64 bottom = missing.back().row;
    keep(TileKey{left, top}, int(right - left + 1), int(bottom - top + 1), fill);
}

bool MapTileCache::fillWithinBudget(const std::vector<Run>& missing, const TileRange& range, const Fill& fill,
                                    std::chrono::milliseconds budget, bool zoomChanged, const QElapsedTimer& clock)
{
    // Every piece holds missing tiles only, so each one drawn brings the picture closer.
    std::vector<std::pair<TileKey, int>> pieces;
    for (const Run& run : missing)
        for (qint64 tx = run.left; tx <= run.right; tx += kPieceTiles)
            pieces.push_back({TileKey{tx, run.row}, int(std::min<qint64>(kPieceTiles, run.right - tx + 1))});
    const QPointF middle(double(range.firstX + range.lastX + 1) / 2, double(range.firstY + range.lastY) / 2);
    // One row away counts as much as one full piece sideways. In a view of columns 0 to 15 and
    // rows 0 to 4 the middle is (8, 2): the piece of columns 0 to 7 is at 0.5 in row 2 and at 1.5
    // in row 1.
    const auto distance = [middle](const std::pair<TileKey, int>& piece) {
        return std::abs(double(piece.first.y) - middle.y())
            + std::abs(double(piece.first.x) + double(piece.second) / 2 - middle.x()) / kPieceTiles;
    };
    std::stable_sort(pieces.begin(), pieces.end(),
                     [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    const qint64 budgetNanos = std::chrono::nanoseconds(budget).count();
    bool first = !zoomChanged;
    for (const auto& [start, columns] : pieces) {
        // A piece is expected to take as long as the last one, or as the piece at its place in
        // the view took at the last zoom, whichever is longer: a piece beside the universe takes
        // a fraction of what one amid it takes, and may come just before one.
        const TileKey place{start.x - range.firstX, start.y - range.firstY};
        const auto cost = m_pieceCosts.find(place);
        const qint64 expected = std::max(m_pieceNanos, cost != m_pieceCosts.end() ? cost->second : 0);
        // The clock has run since draw began. With a budget of 8 ms, 5 ms gone, 2 ms for the last
        // piece and 4 ms noted for this place, 9 ms would be reached, so the piece waits.
        if (!first && (zoomChanged || clock.nsecsElapsed() + expected > budgetNanos))
            return false;
        first = false;
        const qint64 begun = clock.nsecsElapsed();
        keep(start, columns, 1, fill);
        m_pieceNanos = clock.nsecsElapsed() - begun;
        m_pieceCosts.insert_or_assign(place, m_pieceNanos);
    }
    return true;
}

void MapTileCache::keep(const TileKey& first, int columns, int rows, const Fill& fill)
{
    const QImage& block = renderBlock(first, columns, rows, fill);
    for (qint64 ty = first.y; ty < first.y + rows; ++ty)
        for (qint64 tx = first.x; tx < first.x + columns; ++tx) {
            const TileKey key{tx, ty};
            if (m_tiles.contains(key))
                continue;
            // A deep copy, since the next renderBlock paints over the block.
            QImage tile = block.copy(int(tx - first.x) * tileSize, int(ty - first.y) * tileSize, tileSize, tileSize);
            tile.setDevicePixelRatio(fill.placement.pixelRatio);
            m_tiles.emplace(key, std::move(tile));
        }
}

void MapTileCache::composite(QPainter& painter, const MapFrame& frame, const TileRange& range,
                             const Placement& placement)
{
    painter.save();
    painter.setClipRect(frame.viewport, Qt::IntersectClip);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (qint64 ty = range.firstY; ty <= range.lastY; ++ty)
        for (qint64 tx = range.firstX; tx <= range.lastX; ++tx) {
            const TileKey key{tx, ty};
            const QPointF origin = placement.base + QPointF(double(tx) * tileSize, double(ty) * tileSize);
            auto tile = m_tiles.find(key);
            if (tile == m_tiles.end()) {
                tile = m_standIns.find(key);
                if (tile == m_standIns.end())
                    tile = m_standIns.emplace(key, standIn(origin, placement.deviceOffset, placement.pixelRatio))
                               .first;
            }
            painter.drawImage(origin / placement.pixelRatio, tile->second);
        }
    painter.restore();
}

// Paints the part of the placeholder that falls on one tile. With factor 2, old offset 100, new
// offset 300 and the tile's origin at 200, old pixel 150 goes to (150 − 100) × 2 + 300 = 400,
// which is pixel 200 of the tile.
QImage MapTileCache::standIn(const QPointF& origin, const QPointF& deviceOffset, double pixelRatio) const
{
    QImage tile(tileSize, tileSize, QImage::Format_ARGB32_Premultiplied);
    tile.fill(m_background);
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
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (const auto& [key, image] : old.tiles) {
            const QRectF place(old.base.x() + double(key.x) * tileSize, old.base.y() + double(key.y) * tileSize,
                               tileSize, tileSize);
            if (place.intersects(reach))
                painter.drawImage(place, image, QRectF(0, 0, tileSize, tileSize));
        }
    }
    // Set after painting, because toTile works in device pixels and a painter on an image with a
    // ratio would scale by it as well.
    tile.setDevicePixelRatio(pixelRatio);
    return tile;
}

const QImage& MapTileCache::renderBlock(const TileKey& first, int columns, int rows, const Fill& fill)
{
    const double pixelRatio = fill.placement.pixelRatio;
    // The last block's pixels are reused when the size is the same (a whole view after each
    // change): a fresh one of a few megabytes costs a page fault per page it touches.
    const QSize size(columns * tileSize, rows * tileSize);
    if (m_block.size() != size)
        m_block = QImage(size, QImage::Format_ARGB32_Premultiplied);
    QImage& block = m_block;
    block.setDevicePixelRatio(pixelRatio);
    block.fill(m_background);
    MapFrame blockFrame = fill.frame;
    // Places the map's origin relative to the block's corner from the fraction alone, so that a
    // tile's pixels do not depend on how far the map is panned. For a block starting at tile (1,
    // 0), with fraction 0.5 and ratio 2, x is (0.5 − tileSize) / 2.
    blockFrame.transform.offset =
        (m_zoom.fraction - QPointF(double(first.x) * tileSize, double(first.y) * tileSize)) / pixelRatio;
    blockFrame.viewport = QRectF(0, 0, columns * tileSize / pixelRatio, rows * tileSize / pixelRatio);
    QPainter painter(&block);
    fill.renderer.render(painter, blockFrame);
    return block;
}

} // namespace kelvara
