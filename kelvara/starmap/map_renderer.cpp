#include "starmap/map_renderer.h"

#include "model/hex_layout.h"
#include "starmap/hex_outline_sprites.h"
#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/plain_system_markers.h"
#include "starmap/system_name.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvara {

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
// Cells are kept well inside 64 bits, so that a range bound plus or minus a few never overflows.
constexpr qint64 kCellLimit = std::numeric_limits<qint64>::max() / 4;
// Around the viewport, how far a system may lie and still reach into it with its markers (in hex
// radii on screen, plus points), and sideways with its name (points more): a name is centred under
// its system and never taller than a hex.
constexpr double kSystemReachRadii = 3;
constexpr double kSystemReachPoints = 24;
constexpr double kSystemNameReachPoints = 120;
// Beyond this many sectors on screen (only universes with far-flung coordinates, zoomed out) the
// sector frames merge into one lattice of lines and their titles would be illegible: the lattice
// is drawn without titles.
constexpr double kMaxTitledSectors = 4096;
// Hex sides longer than this many points are drawn in pieces.
constexpr double kLongestGridPiece = 24;

qint64 cellFloor(double value)
{
    if (!(value > -double(kCellLimit)))
        return -kCellLimit;
    if (!(value < double(kCellLimit)))
        return kCellLimit;
    return qint64(std::floor(value));
}

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

qint64 positiveMod(qint64 a, qint64 b)
{
    const qint64 m = a % b;
    return m < 0 ? m + b : m;
}

// The global cells whose hexes may reach into a map rectangle, within the extent.
MapScene::CellRange cellsCovering(const QRectF& mapRect, double hexRadius, const GridExtent& extent)
{
    const double columnWidth = 1.5 * hexRadius;
    const double rowHeight = kSqrt3 * hexRadius;
    MapScene::CellRange range;
    range.minColumn = std::max(cellFloor(mapRect.left() / columnWidth) - 1, extent.minColumn);
    range.maxColumn = std::min(cellFloor(mapRect.right() / columnWidth) + 2, extent.maxColumn);
    range.minRow = std::max(cellFloor(mapRect.top() / rowHeight) - 1, extent.minRow);
    range.maxRow = std::min(cellFloor(mapRect.bottom() / rowHeight) + 2, extent.maxRow);
    return range;
}

// The blocks of columns × rows global cells (subsectors, sectors) whose frames may reach into a map
// rectangle, among the blocks that hold a cell of the extent, as block indices. A frame lies half a
// hex outside its block's cells and is drawn whole, also where it runs beyond the extent, so a
// rectangle beside the extent still meets the frame of the block at its edge.
MapScene::CellRange blocksCovering(const QRectF& mapRect, double hexRadius, const GridExtent& extent, qint64 columns,
                                   qint64 rows)
{
    const double columnWidth = 1.5 * hexRadius;
    const double rowHeight = kSqrt3 * hexRadius;
    MapScene::CellRange range;
    range.minColumn =
        std::max(floorDiv(cellFloor(mapRect.left() / columnWidth) - 1, columns), floorDiv(extent.minColumn, columns));
    range.maxColumn =
        std::min(floorDiv(cellFloor(mapRect.right() / columnWidth) + 2, columns), floorDiv(extent.maxColumn, columns));
    range.minRow = std::max(floorDiv(cellFloor(mapRect.top() / rowHeight) - 1, rows), floorDiv(extent.minRow, rows));
    range.maxRow = std::min(floorDiv(cellFloor(mapRect.bottom() / rowHeight) + 2, rows), floorDiv(extent.maxRow, rows));
    return range;
}

// A font of the family whose glyphs are `pixels` view points tall, on the painter's device.
QFont fontOfPixels(const QString& family, double pixels, const QPainter& painter)
{
    QFont font(family);
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    font.setPointSizeF(std::max(pixels, 0.01) * 72.0 / double(dpi > 0 ? dpi : 96));
    return font;
}

// Whether points of the painter fall on whole device pixels: one pixel per point, no scaling.
bool onPixelGrid(const QPainter& painter)
{
    const QTransform& device = painter.deviceTransform();
    return device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx())
        && device.dy() == std::floor(device.dy());
}

// A rectangle whose edges, stroked with a pen of the given odd or even width, cover whole pixels:
// drawn without antialiasing it looks as the antialiased frame does, at a fraction of the cost.
QRectF snappedToPixels(const QRectF& rect, double penWidth)
{
    const double shift = std::fmod(penWidth, 2.0) == 1.0 ? 0.5 : 0.0;
    const auto snap = [shift](double v) { return std::floor(v) + shift; };
    return QRectF(QPointF(snap(rect.left()), snap(rect.top())), QPointF(snap(rect.right()), snap(rect.bottom())));
}

// A pen one view point wide. On a device of one pixel per point it is the cosmetic one-pixel pen,
// which draws the same line as a pen of width 1 by a much faster path.
QPen hairline(const QPainter& painter, const QColor& color)
{
    QPen pen(color, 1);
    const bool onePixelPerPoint = painter.device() && painter.device()->devicePixelRatioF() == 1.0
        && painter.transform().isIdentity();
    pen.setCosmetic(onePixelPerPoint);
    return pen;
}

// The screen centre of a global cell.
QPointF cellCenter(qint64 column, qint64 row, double hexRadius, const MapTransform& transform)
{
    const double odd = (column & 1) != 0 ? 0.5 : 0.0;
    return transform.toScreen(QPointF(double(column) * 1.5 * hexRadius, (double(row) + odd) * kSqrt3 * hexRadius));
}

// Strokes a dashed rectangle edge by edge, clipped to `clip`, with the dash pattern running on
// around the corners as it does for a whole rectangle, so that a frame far larger than the view
// costs no more than the part in view. The dashes are laid out here and drawn as plain lines: the
// painter starts a pattern afresh where it clips a line to the device, which would set the dashes
// of a picture drawn in pieces apart from those of the picture drawn whole.
void strokeDashedRect(QPainter& painter, QPen pen, const QRectF& rect, const QRectF& clip)
{
    const double unit = std::max(pen.widthF(), 1.0);
    const QList<qreal> pattern = pen.dashPattern();
    double period = 0;
    for (qreal length : pattern)
        period += length * unit;
    const std::array<QPointF, 5> corners{rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft(),
                                         rect.topLeft()};
    std::vector<QLineF> dashes;
    double travelled = 0;
    for (size_t i = 0; i < 4; ++i) {
        const QPointF a = corners[i];
        const QPointF b = corners[i + 1];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Each edge is horizontal or vertical: clip it along its own axis.
        double from = 0;
        double to = length;
        if (a.y() == b.y()) {
            if (a.y() < clip.top() || a.y() > clip.bottom()) {
                travelled += length;
                continue;
            }
            const double direction = b.x() >= a.x() ? 1 : -1;
            const double t1 = (clip.left() - a.x()) * direction;
            const double t2 = (clip.right() - a.x()) * direction;
            from = std::max(from, std::min(t1, t2));
            to = std::min(to, std::max(t1, t2));
        } else {
            if (a.x() < clip.left() || a.x() > clip.right()) {
                travelled += length;
                continue;
            }
            const double direction = b.y() >= a.y() ? 1 : -1;
            const double t1 = (clip.top() - a.y()) * direction;
            const double t2 = (clip.bottom() - a.y()) * direction;
            from = std::max(from, std::min(t1, t2));
            to = std::min(to, std::max(t1, t2));
        }
        if (to > from && length > 0 && period > 0) {
            const QPointF along = (b - a) / length;
            // Each period from the one that holds `from`: its dashes, cut to the part in view.
            for (double start = from - std::fmod(travelled + from, period); start < to; start += period) {
                double on = start;
                for (qsizetype k = 0; k + 1 < pattern.size(); k += 2) {
                    const double first = std::max(on, from);
                    const double last = std::min(on + pattern[k] * unit, to);
                    if (last > first)
                        dashes.emplace_back(a + along * first, a + along * last);
                    on += (pattern[k] + pattern[k + 1]) * unit;
                }
            }
        }
        travelled += length;
    }
    pen.setStyle(Qt::SolidLine);
    painter.setPen(pen);
    painter.drawLines(dashes.data(), int(dashes.size()));
}

} // namespace

MapRenderer::MapRenderer()
    : m_systemMarkers(std::make_shared<PlainSystemMarkers>())
{
}

void MapRenderer::setLayerPainter(MapLayer layer, std::shared_ptr<const MapLayerPainter> painter)
{
    m_layerPainters[size_t(layer)] = std::move(painter);
}

void MapRenderer::setSystemMarkers(std::shared_ptr<const SystemMarkerPainter> markers)
{
    m_systemMarkers = markers ? std::move(markers) : std::make_shared<PlainSystemMarkers>();
}

MapDamage::Area MapRenderer::systemReach(QPointF mapCenter)
{
    return MapDamage::Area{QRectF(mapCenter, QSizeF(0, 0)), kSystemReachRadii,
                           QSizeF(kSystemReachPoints + kSystemNameReachPoints, kSystemReachPoints)};
}

void MapRenderer::render(QPainter& painter, const MapFrame& frame) const
{
    for (MapLayer layer : mapLayerOrder)
        renderLayer(painter, frame, layer);
}

void MapRenderer::renderLayer(QPainter& painter, const MapFrame& frame, MapLayer layer) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    switch (layer) {
    case MapLayer::grid:
        if (frame.showsGrid())
            drawGrid(painter, frame);
        break;
    case MapLayer::subsectorFrames:
        if (frame.showsGrid())
            drawSubsectorFrames(painter, frame);
        break;
    case MapLayer::sectorFrames:
        drawSectorFrames(painter, frame);
        break;
    case MapLayer::systems:
        drawSystems(painter, frame);
        break;
    case MapLayer::nebulae:
    case MapLayer::regions:
    case MapLayer::rutters:
    case MapLayer::labels:
        if (const auto& layerPainter = m_layerPainters[size_t(layer)])
            layerPainter->paint(painter, frame);
        break;
    }
    painter.restore();
}

void MapRenderer::drawGrid(QPainter& painter, const MapFrame& frame) const
{
    const double hexRadius = frame.state->hexRadius;
    const double scale = frame.transform.scale;
    const double r = frame.screenHexRadius();
    const QRectF reach = frame.viewport.adjusted(-r, -r, r, r);
    const auto cells = cellsCovering(frame.transform.toMap(reach), hexRadius, frame.scene->gridExtent());

    // The six corners around a centre, on screen.
    std::array<QPointF, 6> corners;
    for (size_t i = 0; i < 6; ++i) {
        const double angle = double(i) * M_PI / 3;
        corners[i] = QPointF(r * std::cos(angle), r * std::sin(angle));
    }

    // One call for every outline: each hex is stroked on its own, so a side shared by two hexes
    // is drawn twice, as it is when the outlines are drawn one by one.
    struct Cell {
        QPointF center;
        qint64 column;
        qint64 row;
    };
    // Longer sides are drawn in pieces: the painter hands the pixels of a long antialiased line to
    // other threads, which costs far more than the line itself.
    const int pieces = std::max(1, int(std::ceil(r / kLongestGridPiece)));
    const QColor outlineColor = QColor::fromRgbF(1, 1, 1, 0.15);
    const bool copyOutlines = HexOutlineSprites::canDraw(painter, r);
    std::vector<QLineF> lines;
    std::vector<Cell> shown;
    for (qint64 column = cells.minColumn; column <= cells.maxColumn; ++column)
        for (qint64 row = cells.minRow; row <= cells.maxRow; ++row) {
            const QPointF c = cellCenter(column, row, hexRadius, frame.transform);
            if (!reach.contains(c))
                continue;
            shown.push_back(Cell{c, column, row});
            if (copyOutlines)
                continue;
            for (size_t i = 0; i < 6; ++i) {
                const QPointF from = c + corners[i];
                const QPointF step = (corners[(i + 1) % 6] - corners[i]) / pieces;
                for (int k = 0; k < pieces; ++k)
                    lines.emplace_back(from + step * k, from + step * (k + 1));
            }
        }
    if (copyOutlines) {
        for (const Cell& cell : shown)
            m_outlines.draw(painter, cell.center, r, outlineColor);
    } else {
        QPen outline = hairline(painter, outlineColor);
        outline.setCapStyle(Qt::FlatCap);
        painter.setPen(outline);
        painter.drawLines(lines.data(), int(lines.size()));
    }

    const double numberSize = 10 * scale;
    if (!frame.showsNames() || numberSize < 4)
        return;
    const QFont font = fontOfPixels(frame.systemFontFamily, numberSize, painter);
    painter.setPen(QColor::fromRgbF(1, 1, 1, 0.4));
    const double lift = 0.66 * r;
    const auto numberOf = [](const Cell& cell) {
        return QStringLiteral("%1%2")
            .arg(positiveMod(cell.column, 32) + 1, 2, 10, QLatin1Char('0'))
            .arg(positiveMod(cell.row, 40) + 1, 2, 10, QLatin1Char('0'));
    };

    // The numbers are digits only: their glyphs are placed by hand, all in one run, as a text
    // layout would place them.
    QRawFont raw = QRawFont::fromFont(font);
    const QList<quint32> digits = raw.isValid() ? raw.glyphIndexesForString(QStringLiteral("0123456789"))
                                                : QList<quint32>();
    const bool glyphsUsable = digits.size() == 10 && !digits.contains(0u);
    if (!glyphsUsable) {
        for (const Cell& cell : shown)
            m_texts.drawCentered(painter, font, QPointF(cell.center.x(), cell.center.y() - lift), numberOf(cell));
        return;
    }
    const QFontMetricsF metrics(font, painter.device());
    raw.setPixelSize(numberSize);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(digits);
    const double baselineDrop = (metrics.ascent() - metrics.descent()) / 2;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(qsizetype(shown.size() * 4));
    positions.reserve(qsizetype(shown.size() * 4));
    for (const Cell& cell : shown) {
        const qint64 column = positiveMod(cell.column, 32) + 1;
        const qint64 row = positiveMod(cell.row, 40) + 1;
        const std::array<qint64, 4> figures{column / 10, column % 10, row / 10, row % 10};
        double width = 0;
        for (qint64 f : figures)
            width += advances[qsizetype(f)].x();
        double x = cell.center.x() - width / 2;
        const double y = cell.center.y() - lift + baselineDrop;
        for (qint64 f : figures) {
            glyphs.append(digits[qsizetype(f)]);
            positions.append(QPointF(x, y));
            x += advances[qsizetype(f)].x();
        }
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

void MapRenderer::drawSubsectorFrames(QPainter& painter, const MapFrame& frame) const
{
    const double hexRadius = frame.state->hexRadius;
    const GridExtent& extent = frame.scene->gridExtent();
    const QRectF clip = frame.viewport.adjusted(-4, -4, 4, 4);
    const auto subsectors = blocksCovering(frame.transform.toMap(clip), hexRadius, extent, 8, 10);
    if (subsectors.minColumn > subsectors.maxColumn || subsectors.minRow > subsectors.maxRow)
        return;

    const bool snap = onPixelGrid(painter);
    painter.setRenderHint(QPainter::Antialiasing, !snap);
    QPen pen(QColor::fromRgbF(1, 1, 1, 0.22), 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    pen.setDashPattern({4, 4});
    const QFont font = fontOfPixels(frame.mapFontFamily, 10, painter);
    const QColor letterColor = QColor::fromRgbF(1, 1, 1, 0.45);
    for (qint64 sc = subsectors.minColumn; sc <= subsectors.maxColumn; ++sc)
        for (qint64 sr = subsectors.minRow; sr <= subsectors.maxRow; ++sr) {
            const QPointF topLeft = frame.transform.toScreen(
                QPointF((8 * double(sc) - 0.5) * 1.5 * hexRadius, (10 * double(sr) - 0.5) * kSqrt3 * hexRadius));
            const QPointF bottomRight = frame.transform.toScreen(
                QPointF((8 * double(sc) + 7.5) * 1.5 * hexRadius, (10 * double(sr) + 9.5) * kSqrt3 * hexRadius));
            const QRectF rect(topLeft, bottomRight);
            if (!rect.intersects(clip))
                continue;
            strokeDashedRect(painter, pen, snap ? snappedToPixels(rect, 1) : rect, clip);
            const QPointF letterAt(rect.left() + 6, rect.top() + 4);
            if (!clip.adjusted(-30, -20, 0, 0).contains(letterAt))
                continue;
            painter.setPen(letterColor);
            m_texts.drawFromTopLeft(painter, font, letterAt,
                                    GalacticCoordinates::fromGlobal(8 * sc, 10 * sr).subsectorLetter());
        }
}

void MapRenderer::drawSectorFrames(QPainter& painter, const MapFrame& frame) const
{
    const double hexRadius = frame.state->hexRadius;
    const GridExtent& extent = frame.scene->gridExtent();
    const QRectF clip = frame.viewport.adjusted(-4, -4, 4, 4);
    const auto sectors = blocksCovering(frame.transform.toMap(clip), hexRadius, extent, 32, 40);
    if (sectors.minColumn > sectors.maxColumn || sectors.minRow > sectors.maxRow)
        return;

    const bool snap = onPixelGrid(painter);
    painter.setRenderHint(QPainter::Antialiasing, !snap);
    QPen pen(QColor::fromRgbF(1, 1, 1, 0.5), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setBrush(Qt::NoBrush);
    const qint64 minX = sectors.minColumn;
    const qint64 maxX = sectors.maxColumn;
    const qint64 minK = sectors.minRow;
    const qint64 maxK = sectors.maxRow;
    const auto sectorRect = [&](qint64 sx, qint64 k) {
        return QRectF(frame.transform.toScreen(QPointF((32 * double(sx) - 0.5) * 1.5 * hexRadius,
                                                       (40 * double(k) - 0.5) * kSqrt3 * hexRadius)),
                      frame.transform.toScreen(QPointF((32 * double(sx) + 31.5) * 1.5 * hexRadius,
                                                       (40 * double(k) + 39.5) * kSqrt3 * hexRadius)));
    };

    if ((double(maxX) - double(minX) + 1) * (double(maxK) - double(minK) + 1) > kMaxTitledSectors) {
        painter.setPen(pen);
        const QRectF first = sectorRect(minX, minK);
        const QRectF last = sectorRect(maxX, maxK);
        const double top = std::max(first.top(), clip.top());
        const double bottom = std::min(last.bottom(), clip.bottom());
        const double left = std::max(first.left(), clip.left());
        const double right = std::min(last.right(), clip.right());
        for (qint64 sx = minX; sx <= maxX; ++sx) {
            const QRectF rect = sectorRect(sx, minK);
            painter.drawLine(QPointF(rect.left(), top), QPointF(rect.left(), bottom));
            painter.drawLine(QPointF(rect.right(), top), QPointF(rect.right(), bottom));
        }
        for (qint64 k = minK; k <= maxK; ++k) {
            const QRectF rect = sectorRect(minX, k);
            painter.drawLine(QPointF(left, rect.top()), QPointF(right, rect.top()));
            painter.drawLine(QPointF(left, rect.bottom()), QPointF(right, rect.bottom()));
        }
        return;
    }

    const QFont font = fontOfPixels(frame.mapFontFamily, 14, painter);
    const QColor titleColor = QColor::fromRgbF(1, 1, 1, 0.75);
    for (qint64 sx = minX; sx <= maxX; ++sx)
        for (qint64 k = minK; k <= maxK; ++k) {
            const QRectF rect = sectorRect(sx, k);
            if (!rect.intersects(clip))
                continue;
            // Edges outside the view are drawn along the clip's border instead, out of sight, so
            // that no coordinate handed to the painter is far beyond the view.
            painter.setPen(pen);
            const QRectF clipped = rect.intersected(clip.adjusted(-4, -4, 4, 4));
            if (snap) {
                // The four sides of the two-point frame as filled bands that meet without overlap,
                // as the stroke with mitred corners covers them.
                const QRectF r = snappedToPixels(clipped, 2);
                const QColor color = pen.color();
                painter.fillRect(QRectF(r.left() - 1, r.top() - 1, r.width() + 2, 2), color);
                painter.fillRect(QRectF(r.left() - 1, r.bottom() - 1, r.width() + 2, 2), color);
                painter.fillRect(QRectF(r.left() - 1, r.top() + 1, 2, r.height() - 2), color);
                painter.fillRect(QRectF(r.right() - 1, r.top() + 1, 2, r.height() - 2), color);
            } else {
                painter.drawRect(clipped);
            }
            const QPointF titleAt(rect.left() + 6, rect.top() + 4);
            if (!clip.adjusted(-40, -20, 0, 0).contains(titleAt))
                continue;
            painter.setPen(titleColor);
            m_texts.drawFromTopLeft(painter, font, titleAt,
                                    GalacticCoordinates::sectorComponentLabel(sx)
                                        + GalacticCoordinates::sectorComponentLabel(-k));
        }
}

void MapRenderer::drawSystems(QPainter& painter, const MapFrame& frame) const
{
    const MapState& state = *frame.state;
    const MapScene& scene = *frame.scene;
    const double hexRadius = state.hexRadius;
    const double r = frame.screenHexRadius();
    const bool names = frame.showsNames();
    const double margin = kSystemReachRadii * r + kSystemReachPoints;
    const double sideways = margin + (names ? kSystemNameReachPoints : 0);
    // A name is drawn by every piece of the map within its reach: a longer one is cut with "…".
    const double nameWidth = 2 * sideways - 4;
    const QRectF reach = frame.viewport.adjusted(-sideways, -margin, sideways, margin);
    const auto cells = cellsCovering(frame.transform.toMap(reach), hexRadius, scene.gridExtent());
    const bool surveyed = frame.showsSurveyedData() && state.showSurveyedData;

    const QFont nameFont =
        names ? fontOfPixels(frame.mapFontFamily, std::max(9.0, 11 * frame.transform.scale), painter) : QFont();
    const QColor red = mapStandardRed();
    if (!surveyed && !names) {
        // Only discs: handed over all at once.
        std::vector<SystemMarkerPainter::StarsAt> systems;
        const std::span<const size_t> indices = scene.visibleHexesIn(cells);
        systems.reserve(indices.size());
        for (size_t index : indices) {
            const QPointF p = frame.transform.toScreen(scene.mapCenters()[index]);
            if (reach.contains(p))
                systems.push_back({&scene.shownStars()[index], p});
        }
        m_systemMarkers->drawStarsOf(painter, systems, frame.transform.scale, hexRadius);
        return;
    }
    for (size_t index : scene.visibleHexesIn(cells)) {
        const HexData& hex = *scene.visibleHexes()[index];
        const QPointF p = frame.transform.toScreen(scene.mapCenters()[index]);
        if (!reach.contains(p))
            continue;
        const StarSystem& system = hex.starSystem;
        if (surveyed && (state.viewMode == MapViewMode::referee || system.surveyed))
            m_systemMarkers->drawSurveyMarkers(painter, system, p, r);
        m_systemMarkers->drawStars(painter, scene.shownStars()[index], p, frame.transform.scale, hexRadius);
        if (!names)
            continue;
        painter.setPen(isCapitalSystem(system) ? red : QColor(Qt::white));
        m_texts.drawCentered(painter, nameFont, QPointF(p.x(), p.y() + 0.7 * r), mapSystemName(system),
                            nameWidth);
    }
}

} // namespace kelvara
