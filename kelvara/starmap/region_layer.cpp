#include "starmap/region_layer.h"

#include "starmap/area_names.h"
#include "starmap/border_raster.h"
#include "starmap/layer_font.h"
#include "starmap/line_clip.h"
#include "starmap/map_frame.h"
#include "starmap/map_palette.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/sprite_blend.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace kelvara {

namespace {

constexpr double kFillOpacity = 0.25;
// Widths of the half-black line under a border and of the border's own line, in points.
constexpr double kShadowWidth = 4;
constexpr double kLineWidth = 2.5;
// Around the viewport, how far a border's pen reaches, and a name centred outside may reach.
constexpr double kStrokeReach = 4;
constexpr double kNameReach = 400;
// Screen coordinates beyond this are clipped to the view before they reach the painter.
constexpr double kLargestCoordinate = 1e6;
// How far a simplified border may stray from the traced one, in points.
constexpr double kSimplification = 0.35;
// Pictures of a border are placed to this fraction of a device pixel.
constexpr int kPhases = 4;
// Borders up to this many device pixels are pictured whole and kept; larger ones are pictured in
// cells as far as they reach into the view, while that part is no larger than the largest
// windowed picture (a whole view), and drawn directly beyond. More pictures of borders or bytes
// of whole borders than this and the cache starts afresh.
constexpr double kLargestKeptPicture = 512.0 * 512.0;
constexpr double kLargestPicture = 1024.0 * 1024.0;
constexpr double kLargestWindowedPicture = 2560.0 * 1600.0;
constexpr size_t kMaxPictures = 4096;
constexpr qsizetype kMaxPictureBytes = qsizetype(64) << 20;
// Device pixels along each side of a cell: the map's tiles, and so the pieces a zoom is completed
// in, line up with them.
constexpr int kCellSize = 128;

// The polygon cut to a rectangle, edge by edge (Sutherland–Hodgman); stray edges along the
// rectangle's border lie outside the view when the rectangle has a margin around it.
QPolygonF clipPolygon(const QPolygonF& polygon, const QRectF& rect)
{
    QPolygonF result = polygon;
    const auto cut = [&result](auto inside, auto crossing) {
        QPolygonF input;
        input.swap(result);
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QPointF current = input[i];
            const QPointF previous = input[(i + input.size() - 1) % input.size()];
            const bool in = inside(current);
            if (in != inside(previous))
                result << crossing(previous, current);
            if (in)
                result << current;
        }
    };
    const auto atX = [](double x) {
        return [x](QPointF a, QPointF b) { return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x())); };
    };
    const auto atY = [](double y) {
        return [y](QPointF a, QPointF b) { return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y); };
    };
    cut([&](QPointF p) { return p.x() >= rect.left(); }, atX(rect.left()));
    cut([&](QPointF p) { return p.x() <= rect.right(); }, atX(rect.right()));
    cut([&](QPointF p) { return p.y() >= rect.top(); }, atY(rect.top()));
    cut([&](QPointF p) { return p.y() <= rect.bottom(); }, atY(rect.bottom()));
    return result;
}

// The polyline with the points dropped that lie within `tolerance` of the line through their
// kept neighbours (Douglas–Peucker): zoomed out, a border of many hex sides a pixel long is
// stroked as the few points that shape it, and joins cost what is seen.
QPolygonF simplified(const QPolygonF& points, double tolerance)
{
    const qsizetype n = points.size();
    if (n < 3)
        return points;
    std::vector<bool> keep(size_t(n), false);
    keep.front() = true;
    keep.back() = true;
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const QPointF a = points[first];
        const QPointF d = points[last] - a;
        const double length = std::hypot(d.x(), d.y());
        double farthest = -1;
        qsizetype at = -1;
        for (qsizetype i = first + 1; i < last; ++i) {
            const QPointF v = points[i] - a;
            const double distance = length > 0 ? std::abs(d.x() * v.y() - d.y() * v.x()) / length
                                               : std::hypot(v.x(), v.y());
            if (distance > farthest) {
                farthest = distance;
                at = i;
            }
        }
        if (at < 0 || farthest <= tolerance)
            continue;
        keep[size_t(at)] = true;
        spans.emplace_back(first, at);
        spans.emplace_back(at, last);
    }
    QPolygonF result;
    for (qsizetype i = 0; i < n; ++i)
        if (keep[size_t(i)])
            result << points[i];
    return result;
}

QPen borderPen(const QColor& color, double width, Qt::PenJoinStyle join = Qt::RoundJoin)
{
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, join);
    pen.setMiterLimit(10);
    return pen;
}

// Whether no corner of the polyline turns by more than a hex corner does (60°, with some room):
// there a round join and a miter join of these widths differ by less than a third of a point,
// and the miter costs a fraction of the round one.
bool turnsGently(const QPolygonF& points, bool closed)
{
    const qsizetype n = points.size();
    const double cosLimit = std::cos(61.0 * M_PI / 180);
    for (qsizetype i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
        const QPointF in = points[i] - points[(i + n - 1) % n];
        const QPointF out = points[(i + 1) % n] - points[i];
        const double lengths = std::hypot(in.x(), in.y()) * std::hypot(out.x(), out.y());
        if (lengths > 0 && (in.x() * out.x() + in.y() * out.y()) / lengths < cosLimit)
            return false;
    }
    return true;
}

// Whether two rectangles share a point, edges included (a border along one line has no area).
bool overlaps(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The border simplified, relative to the offset, on the device, at the phase's place within a pixel.
QPolygonF devicePoints(const QPolygonF& points, QPointF offset, double ratio, QPoint phase)
{
    const QPointF shift(double(phase.x()) / kPhases, double(phase.y()) / kPhases);
    QPolygonF relative = simplified(points, kSimplification);
    for (QPointF& p : relative)
        p = (p - offset) * ratio + shift;
    return relative;
}

BorderStyle borderStyle(const QColor& color, double ratio)
{
    return BorderStyle{color, kFillOpacity, kShadowWidth * ratio, kLineWidth * ratio};
}

} // namespace

void RegionLayer::drawRegion(QPainter& painter, const QPolygonF& shape, bool closed, const QColor& color)
{
    QPainterPath path;
    path.addPolygon(shape);
    if (closed) {
        path.closeSubpath();
        QColor fill = color;
        fill.setAlphaF(float(kFillOpacity));
        painter.fillPath(path, fill);
    }
    const Qt::PenJoinStyle join = turnsGently(shape, closed) ? Qt::MiterJoin : Qt::RoundJoin;
    painter.strokePath(path, borderPen(QColor::fromRgbF(0, 0, 0, 0.5f), kShadowWidth, join));
    painter.strokePath(path, borderPen(color, kLineWidth, join));
}

size_t RegionLayer::CellKeyHash::operator()(const CellKey& key) const noexcept
{
    return qHashMulti(0, key.x, key.y);
}

size_t RegionLayer::windowedPictureCount() const
{
    size_t count = 0;
    for (const auto& [key, border] : m_cellBorders)
        for (const auto& [at, cell] : border.cells)
            count += cell.image.isNull() ? 0 : 1;
    return count;
}

std::vector<MapDamage::Area> RegionLayer::reach(const Region& region, double hexRadius)
{
    // A border is drawn where its bounds and pen reach into the frame, its name where the name's
    // centre lies within reach of it.
    std::vector<MapDamage::Area> areas{
        MapDamage::Area{region.outlineBounds(hexRadius), 0, QSizeF(kStrokeReach, kStrokeReach)}};
    if (const auto at = regionNamePosition(region, MapTransform{1, QPointF(0, 0)}, hexRadius))
        areas.push_back(MapDamage::Area{QRectF(*at, QSizeF(0, 0)), 0, QSizeF(kNameReach, kNameReach)});
    return areas;
}

void RegionLayer::update(const MapFrame& frame) const
{
    const std::vector<Region>& regions = frame.regions();
    const double hexRadius = frame.state->hexRadius;
    const quint64 revision = frame.scene->revisions().regions;
    if (revision == m_revision && m_regions == regions.data() && m_kept.size() == regions.size()
        && m_hexRadius == hexRadius)
        return;
    m_revision = revision;
    m_regions = regions.data();
    m_hexRadius = hexRadius;
    ++m_checks;
    m_kept.clear();
    m_kept.reserve(regions.size());
    for (const Region& region : regions)
        m_kept.push_back(Kept{region.outlineBounds(hexRadius), qHash(region),
                              region.anchors.size() >= 2 && region.outlinePoints(hexRadius).size() >= 2});
}

void RegionLayer::paint(QPainter& painter, const MapFrame& frame) const
{
    const std::vector<Region>& regions = frame.regions();
    const double hexRadius = frame.state->hexRadius;
    const double scale = frame.transform.scale;
    if (regions.empty() || !(hexRadius > 0) || !std::isfinite(scale))
        return;
    update(frame);
    const bool names = frame.showsGrid();
    const QFont font = names ? layerFont(frame.mapFontFamily, std::max(18.0, 12 * scale), painter) : QFont();
    const QRectF strokeReach = frame.viewport.adjusted(-kStrokeReach, -kStrokeReach, kStrokeReach, kStrokeReach);
    const QRectF clip = frame.viewport.adjusted(-20, -20, 20, 20);
    const QRectF nameReach = frame.viewport.adjusted(-kNameReach, -kNameReach, kNameReach, kNameReach);

    // Pictures are kept for one scale and device: a pan by whole device pixels reuses them.
    const QTransform& device = painter.deviceTransform();
    const double ratio = device.m11();
    const bool pictured = device.type() <= QTransform::TxScale && device.m22() == ratio && ratio > 0;
    ++m_paints;
    if (scale != m_pictureScale || ratio != m_pictureRatio
        || m_pictures.size() + m_cellBorders.size() > kMaxPictures || m_pictureBytes > kMaxPictureBytes) {
        m_pictures.clear();
        m_cellBorders.clear();
        m_pictureBytes = 0;
        m_cellBytes = 0;
        m_pictureScale = scale;
        m_pictureRatio = ratio;
    }
    // The offset on the device, split into whole pixels and the phase within one.
    const QPointF base4 = device.map(frame.transform.offset) * kPhases;
    const QPointF quarters(std::round(spritePosition(base4.x())), std::round(spritePosition(base4.y())));
    const QPointF whole(std::floor(quarters.x() / kPhases), std::floor(quarters.y() / kPhases));
    const QPoint phase(int(quarters.x() - whole.x() * kPhases), int(quarters.y() - whole.y() * kPhases));

    for (size_t i = 0; i < regions.size(); ++i) {
        const Region& region = regions[i];
        const Kept& kept = m_kept[i];
        if (!kept.drawable)
            continue;
        // What lies out of reach is passed over before its points are looked at.
        const QRectF reach(frame.transform.toScreen(kept.mapBounds.topLeft()),
                           frame.transform.toScreen(kept.mapBounds.bottomRight()));
        const bool stroked = std::isfinite(reach.left()) && std::isfinite(reach.top())
            && std::isfinite(reach.right()) && std::isfinite(reach.bottom()) && overlaps(reach, strokeReach);
        const QColor color = mapColor(region.color);
        if (stroked)
            drawBorder(painter, frame, region, kept, color, pictured, ratio, whole, phase, strokeReach, clip);
        if (!names)
            continue;
        const auto at = regionNamePosition(region, frame.transform, hexRadius);
        if (!at || !nameReach.contains(*at))
            continue;
        const QString name = regionName(region);
        // A name is drawn by every piece of the map within its reach: a longer one is cut with "…".
        const QSizeF box = m_texts.box(painter, font, name, 2 * kNameReach);
        const double margin = font.pointSizeF();
        if (!QRectF(*at - QPointF(box.width() / 2, box.height() / 2), box)
                 .adjusted(-margin, -margin, margin, margin)
                 .intersects(frame.viewport))
            continue;
        painter.setPen(color);
        m_texts.drawCentered(painter, font, *at, name, 2 * kNameReach);
    }
    trimCells();
}

void RegionLayer::drawBorder(QPainter& painter, const MapFrame& frame, const Region& region, const Kept& kept,
                             const QColor& color, bool pictured, double ratio, QPointF whole, QPoint phase,
                             const QRectF& strokeReach, const QRectF& clip) const
{
    const QRectF bounds(frame.transform.toScreen(kept.mapBounds.topLeft()),
                        frame.transform.toScreen(kept.mapBounds.bottomRight()));
    if (!bounds.intersects(strokeReach))
        return;
    // The points on screen, worked out only when a picture is made or the border is drawn.
    QPolygonF points;
    const auto screenPoints = [&]() -> const QPolygonF& {
        if (points.isEmpty()) {
            const std::vector<QPointF> outline = region.outlinePoints(frame.state->hexRadius);
            points.reserve(qsizetype(outline.size()));
            for (const QPointF& p : outline)
                points << frame.transform.toScreen(p);
        }
        return points;
    };
    const bool huge = std::max({std::abs(bounds.left()), std::abs(bounds.right()), std::abs(bounds.top()),
                                std::abs(bounds.bottom())})
        > kLargestCoordinate;
    const QSizeF deviceSize = (bounds.size() + QSizeF(2 * kStrokeReach, 2 * kStrokeReach)) * ratio;
    const double deviceArea = deviceSize.width() * deviceSize.height();
    if (huge) {
        drawClipped(painter, screenPoints(), clip, region.closed, color);
        return;
    }
    const auto drawPicture = [&](const Picture& picture) {
        drawDevicePixels(painter, QPointF(whole.x() + picture.origin.x(), whole.y() + picture.origin.y()),
                         picture.image);
    };
    if (pictured && deviceArea <= kLargestKeptPicture) {
        if (const Picture* made = picture(region, kept.hash, points, frame.transform.offset, ratio, phase, color)) {
            drawPicture(*made);
            return;
        }
        screenPoints();
        if (const Picture* made = picture(region, kept.hash, points, frame.transform.offset, ratio, phase, color)) {
            drawPicture(*made);
            return;
        }
    } else if (pictured) {
        // The view's device pixels, relative to the whole pixel of the offset as the points are.
        const QRectF reach = painter.deviceTransform().mapRect(frame.viewport).translated(-whole);
        const QRect window(QPoint(int(std::floor(reach.left())), int(std::floor(reach.top()))),
                           QPoint(int(std::ceil(reach.right())) - 1, int(std::ceil(reach.bottom())) - 1));
        CellBorder* border = cellBorder(region, kept.hash, points, frame.transform.offset, ratio, phase, color);
        if (!border) {
            screenPoints();
            border = cellBorder(region, kept.hash, points, frame.transform.offset, ratio, phase, color);
        }
        if (border && drawCells(painter, *border, window, whole))
            return;
    }
    drawRegion(painter, simplified(screenPoints(), kSimplification), region.closed, color);
}
void RegionLayer::drawClipped(QPainter& painter, const QPolygonF& points, const QRectF& clip, bool closed,
                              const QColor& color)
{
    if (closed) {
        QColor fill = color;
        fill.setAlphaF(float(kFillOpacity));
        QPainterPath filled;
        filled.addPolygon(clipPolygon(points, clip));
        painter.fillPath(filled, fill);
    }
    // Each side cut to the view on its own; round caps stand in for the joins.
    std::vector<QLineF> sides;
    const qsizetype count = points.size();
    for (qsizetype i = 0; i + 1 < count + (closed ? 1 : 0); ++i)
        if (const auto side = clipLine(QLineF(points[i], points[(i + 1) % count]), clip))
            sides.push_back(*side);
    for (const QPen& pen : {borderPen(QColor::fromRgbF(0, 0, 0, 0.5f), kShadowWidth), borderPen(color, kLineWidth)}) {
        painter.setPen(pen);
        painter.drawLines(sides.data(), int(sides.size()));
    }
}

const RegionLayer::Picture* RegionLayer::found(std::unordered_map<size_t, Picture>& pictures, size_t key,
                                                const Region& region) const
{
    const auto kept = pictures.find(key);
    if (kept == pictures.end())
        return nullptr;
    Picture& picture = kept->second;
    if (picture.checkedIn != m_checks) {
        if (!(picture.region == region))
            return nullptr;
        picture.checkedIn = m_checks;
    }
    return &picture;
}

// With no points given, only a kept picture is answered.
const RegionLayer::Picture* RegionLayer::picture(const Region& region, size_t hash, const QPolygonF& points,
                                                 QPointF offset, double ratio, QPoint phase, const QColor& color) const
{
    const size_t key = qHashMulti(hash, phase.x(), phase.y());
    if (const Picture* kept = found(m_pictures, key, region))
        return kept;
    if (points.isEmpty())
        return nullptr;
    ++m_traced;
    BorderPicture made = rasterizeBorder(devicePoints(points, offset, ratio, phase), region.closed,
                                         borderStyle(color, ratio), kLargestPicture);
    if (made.image.isNull())
        return nullptr;
    m_pictureBytes += made.image.sizeInBytes();
    return &m_pictures.insert_or_assign(key, Picture{region, std::move(made.image), made.origin, m_checks})
                .first->second;
}

// With no points given, only a kept border is answered.
RegionLayer::CellBorder* RegionLayer::cellBorder(const Region& region, size_t hash, const QPolygonF& points,
                                                 QPointF offset, double ratio, QPoint phase, const QColor& color) const
{
    const size_t key = qHashMulti(hash, phase.x(), phase.y());
    const auto kept = m_cellBorders.find(key);
    if (kept != m_cellBorders.end()) {
        CellBorder& border = kept->second;
        if (border.checkedIn == m_checks)
            return &border;
        if (border.region == region) {
            border.checkedIn = m_checks;
            return &border;
        }
    }
    if (points.isEmpty())
        return nullptr;
    if (kept != m_cellBorders.end()) {
        for (const auto& [at, cell] : kept->second.cells)
            if (cell.image.cacheKey() != kept->second.inside.cacheKey())
                m_cellBytes -= cell.image.sizeInBytes();
        m_cellBytes -= kept->second.inside.sizeInBytes();
        m_cellBorders.erase(kept);
    }
    CellBorder border;
    border.region = region;
    border.checkedIn = m_checks;
    border.closed = region.closed;
    border.style = borderStyle(color, ratio);
    border.points = devicePoints(points, offset, ratio, phase);
    // As far as a picture's pixels reach from the line (its rounding included).
    const double pen = std::max(border.style.shadowWidth, border.style.lineWidth) / 2 + 2;
    border.reach = border.points.boundingRect().adjusted(-pen, -pen, pen, pen);
    const qsizetype count = border.points.size();
    border.sides.reserve(size_t(count));
    for (qsizetype i = 0; i + 1 < count + (border.closed && count > 2 ? 1 : 0); ++i)
        border.sides.push_back(QRectF(border.points[i], border.points[(i + 1) % count])
                                   .normalized()
                                   .adjusted(-pen, -pen, pen, pen));
    return &m_cellBorders.insert_or_assign(key, std::move(border)).first->second;
}

bool RegionLayer::drawCells(QPainter& painter, CellBorder& border, const QRect& window, QPointF whole) const
{
    const QRectF part = QRectF(window).intersected(border.reach);
    if (part.isEmpty())
        return true;
    if (part.width() * part.height() > kLargestWindowedPicture)
        return false;
    const qint64 firstX = qint64(std::floor(part.left() / kCellSize));
    const qint64 lastX = qint64(std::floor((std::ceil(part.right()) - 1) / kCellSize));
    const qint64 firstY = qint64(std::floor(part.top() / kCellSize));
    const qint64 lastY = qint64(std::floor((std::ceil(part.bottom()) - 1) / kCellSize));
    painter.save();
    useDevicePixels(painter);
    for (qint64 y = firstY; y <= lastY; ++y)
        for (qint64 x = firstX; x <= lastX; ++x) {
            const CellKey key{x, y};
            auto cell = border.cells.find(key);
            if (cell == border.cells.end())
                cell = border.cells.emplace(key, makeCell(border, key)).first;
            cell->second.usedIn = m_paints;
            const QImage& image = cell->second.image;
            if (image.isNull())
                continue;
            // A picture reaches a pixel into the next cell, and the window may end within the cell.
            const QRect shown = QRect(cell->second.origin, image.size())
                                    .intersected(QRect(int(x) * kCellSize, int(y) * kCellSize, kCellSize, kCellSize))
                                    .intersected(window);
            if (shown.isEmpty())
                continue;
            painter.drawImage(QPointF(whole.x() + shown.left(), whole.y() + shown.top()), image,
                              QRectF(shown.translated(-cell->second.origin)));
        }
    painter.restore();
    return true;
}

RegionLayer::Cell RegionLayer::makeCell(CellBorder& border, const CellKey& key) const
{
    const QRectF rect(double(key.x) * kCellSize, double(key.y) * kCellSize, kCellSize, kCellSize);
    if (!overlaps(rect, border.reach))
        return Cell{};
    const bool crossed =
        std::any_of(border.sides.begin(), border.sides.end(), [&rect](const QRectF& side) { return overlaps(side, rect); });
    if (!crossed) {
        // No side comes near: the cell is all fill or all empty, as its middle is.
        if (!border.closed || border.points.size() <= 2
            || !border.points.containsPoint(rect.center(), Qt::OddEvenFill))
            return Cell{};
        if (border.inside.isNull()) {
            border.inside = rasterizeBorder(border.points, true, border.style, kLargestPicture, rect).image;
            ++m_traced;
            m_cellBytes += border.inside.sizeInBytes();
        }
        return Cell{border.inside, rect.topLeft().toPoint(), m_paints};
    }
    BorderPicture made = rasterizeBorder(border.points, border.closed, border.style, kLargestPicture, rect);
    ++m_traced;
    m_cellBytes += made.image.sizeInBytes();
    return Cell{std::move(made.image), made.origin, m_paints};
}

// Beyond the bound, the cells drawn longest ago go until a quarter of it is free.
void RegionLayer::trimCells() const
{
    if (m_cellBytes <= maxCellBytes)
        return;
    struct Used {
        quint64 usedIn;
        size_t border;
        CellKey cell;
    };
    std::vector<Used> cells;
    for (const auto& [key, border] : m_cellBorders)
        for (const auto& [at, cell] : border.cells)
            cells.push_back(Used{cell.usedIn, key, at});
    std::sort(cells.begin(), cells.end(), [](const Used& a, const Used& b) { return a.usedIn < b.usedIn; });
    for (const Used& used : cells) {
        if (m_cellBytes <= maxCellBytes / 4 * 3)
            break;
        const auto border = m_cellBorders.find(used.border);
        const auto cell = border->second.cells.find(used.cell);
        if (cell->second.image.cacheKey() != border->second.inside.cacheKey())
            m_cellBytes -= cell->second.image.sizeInBytes();
        border->second.cells.erase(cell);
        if (border->second.cells.empty()) {
            m_cellBytes -= border->second.inside.sizeInBytes();
            m_cellBorders.erase(border);
        }
    }
}

} // namespace kelvara
