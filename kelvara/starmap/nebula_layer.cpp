/*
 * Paints each nebula as a blurred haze and, while the grid shows, its name. paint() turns the hex
 * radius on screen into a level, and picture() finds or makes the haze image for that level:
 * circles are filled into a coverage mask, blurred and then coloured. The image is anchored in map
 * units, so one picture serves pans and nearby zooms, and only its visible part is stretched onto
 * the screen. A count of paint() calls dates each picture's last use, by which old ones are
 * dropped.
 */
#include "starmap/nebula_layer.h"

#include "model/hex_layout.h"
#include "starmap/area_names.h"
#include "starmap/haze_blur.h"
#include "starmap/layer_font.h"
#include "starmap/map_frame.h"
#include "starmap/map_palette.h"
#include "starmap/map_state.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kelvara {

namespace {

constexpr double kHazeOpacity = 0.3;
constexpr double kNameOpacity = 0.9;
// Pictures of nebulae not drawn for this many frames are dropped once the cache has grown.
constexpr quint64 kUnusedFrames = 600;

// The map rectangle of the nebula's hex centres; none when none is finite.
std::optional<QRectF> centreBounds(const Nebula& nebula, const HexLayout& layout)
{
    // The bounds start inside out, so left > right afterwards means that no finite centre was met.
    // A single hex gives left == right, which is a valid rectangle without area.
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const GalacticCoordinates& hex : nebula.hexes) {
        const QPointF c = layout.center(hex);
        if (!std::isfinite(c.x()) || !std::isfinite(c.y()))
            continue;
        left = std::min(left, c.x());
        right = std::max(right, c.x());
        top = std::min(top, c.y());
        bottom = std::max(bottom, c.y());
    }
    if (left > right)
        return std::nullopt;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// How far the blurred haze reaches beyond a hex centre, in hex radii: the circle and three
// standard deviations of the blur.
constexpr double kReachRadii = 1 + 3 * 0.5;
// Around the viewport, how far a name centred outside it may still reach into it, in points.
constexpr double kNameReach = 300;

} // namespace

// Rounds down to a power of two so that zooming seldom needs a new blur. Below finestLevel, a
// radius of 13 gives floor(log2 13) = 3 and so level 8, shared by the radii from 8 up to 16. NaN
// fails the first comparison and takes finestLevel; zero and negative radii take the smallest
// level, 2^-30.
double NebulaLayer::levelFor(double screenHexRadius)
{
    if (!(screenHexRadius < finestLevel))
        return finestLevel;
    if (!(screenHexRadius > 0))
        return std::ldexp(1.0, -30);
    return std::ldexp(1.0, std::max(-30, int(std::floor(std::log2(screenHexRadius)))));
}

// The reference points into m_pictures: use it before the next call, which may insert or erase
// entries.
const NebulaLayer::Picture& NebulaLayer::picture(const Nebula& nebula, double level, double hexRadius) const
{
    const QPair<size_t, double> key(qHash(nebula), level);
    auto found = m_pictures.find(key);
    // The key holds only a hash of the nebula, so the nebula itself is compared as well; another
    // one with the same hash must not lend its picture.
    if (found != m_pictures.end() && found->nebula == nebula) {
        found->lastUsed = m_frame;
        return *found;
    }

    Picture made;
    made.nebula = nebula;
    made.level = level;
    made.lastUsed = m_frame;
    const HexLayout layout(hexRadius);
    if (const auto centres = centreBounds(nebula, layout)) {
        // Pixels per map unit: `level` pixels per hex radius, coarser when the picture would
        // outgrow its largest side.
        double pixelsPerUnit = level / hexRadius;
        const double reach = kReachRadii * hexRadius;
        const QRectF covered = centres->adjusted(-reach, -reach, reach, reach);
        const double longest = std::max(covered.width(), covered.height()) * pixelsPerUnit;
        // The 4 pixels held back leave room for rounding up and for the 3 pixels added to each
        // side length below.
        if (longest > largestSide - 4)
            pixelsPerUnit *= (largestSide - 4) / longest;
        const double radiusPixels = hexRadius * pixelsPerUnit;
        // The origin is a whole pixel with at least one to spare. A left edge at 10.6 and a width
        // of 20.2 give origin 9 and width 21 + 3 = 24, which covers the right edge at 30.8.
        const QPointF origin(std::floor(covered.left() * pixelsPerUnit) - 1,
                             std::floor(covered.top() * pixelsPerUnit) - 1);
        const int width = std::clamp(int(std::ceil(covered.width() * pixelsPerUnit)) + 3, 1, largestSide);
        const int height = std::clamp(int(std::ceil(covered.height() * pixelsPerUnit)) + 3, 1, largestSide);

        QImage coverage(width, height, QImage::Format_Alpha8);
        coverage.fill(0);
        {
            QPainterPath circles;
            // Circles of neighbouring hexes overlap; the default odd-even rule would leave holes
            // where they do.
            circles.setFillRule(Qt::WindingFill);
            for (const GalacticCoordinates& hex : nebula.hexes) {
                const QPointF c = layout.center(hex) * pixelsPerUnit - origin;
                if (std::isfinite(c.x()) && std::isfinite(c.y()))
                    circles.addEllipse(c, radiusPixels, radiusPixels);
            }
            // Lives in an inner block so that painting has ended before the blur works on the
            // mask's pixels.
            QPainter painter(&coverage);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.fillPath(circles, QColor(0, 0, 0, 255));
        }
        // Half a radius is the deviation that kReachRadii allows for. A wider blur without a wider
        // reach would be cut off at the picture's edge.
        blurCoverage(coverage, radiusPixels / 2);
        ++m_blurs;

        // The nebula's colour at 0.3 of each pixel's coverage, premultiplied.
        const QColor color = nebulaColor(nebula.type);
        made.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < height; ++y) {
            const quint8* in = coverage.constScanLine(y);
            auto* out = reinterpret_cast<QRgb*>(made.image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // Colour and alpha are both scaled, as the premultiplied format needs: coverage
                // 128 gives alpha of about 0.151, so a red of 200 is stored as 30 and the alpha
                // byte as 38.
                const double alpha = kHazeOpacity * in[x] / 255.0;
                out[x] = qRgba(int(std::lround(color.red() * alpha)), int(std::lround(color.green() * alpha)),
                               int(std::lround(color.blue() * alpha)), int(std::lround(255 * alpha)));
            }
        }
        made.mapOrigin = origin / pixelsPerUnit;
        made.mapPerPixel = 1 / pixelsPerUnit;
    }

    // Pruning happens only when a picture is about to be added, and spares those used within the
    // last 600 frames, so the cache can stay above 4096.
    if (m_pictures.size() > 4096) {
        for (auto it = m_pictures.begin(); it != m_pictures.end();)
            it = m_frame - it->lastUsed > kUnusedFrames ? m_pictures.erase(it) : std::next(it);
    }
    return *m_pictures.insert(key, std::move(made));
}

void NebulaLayer::paint(QPainter& painter, const MapFrame& frame) const
{
    ++m_frame;
    const std::vector<Nebula>& nebulae = frame.nebulae();
    const double hexRadius = frame.state->hexRadius;
    const double r = frame.screenHexRadius();
    if (nebulae.empty() || !(hexRadius > 0) || !std::isfinite(r))
        return;
    const double level = levelFor(r);
    const HexLayout layout(hexRadius);
    const QRectF visibleMap = frame.transform.toMap(frame.viewport);
    const bool names = frame.showsGrid();
    // The size follows the zoom but stops at 10: at scale 0.5, 12 × 0.5 = 6 is raised to 10.
    const QFont font = names ? layerFont(frame.mapFontFamily, std::max(10.0, 12 * frame.transform.scale), painter)
                             : QFont();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF nameReach = frame.viewport.adjusted(-kNameReach, -kNameReach, kNameReach, kNameReach);
    for (const Nebula& nebula : nebulae) {
        const auto centres = centreBounds(nebula, layout);
        if (!centres)
            continue;
        const double reach = kReachRadii * hexRadius;
        // The reach is added before the test because the centres of a single hex or a straight
        // line of hexes span no area, and an empty QRectF intersects nothing. Failing the test
        // skips only the haze, as the name may still reach into view.
        if (centres->adjusted(-reach, -reach, reach, reach).intersects(visibleMap)) {
            const Picture& haze = picture(nebula, level, hexRadius);
            if (!haze.image.isNull()) {
                // Only the part of the picture in view is handed to the painter.
                const QRectF mapRect(haze.mapOrigin,
                                     QSizeF(haze.image.width(), haze.image.height()) * haze.mapPerPixel);
                const double pixel = haze.mapPerPixel;
                // One picture pixel beyond the view is kept on each side, since smooth scaling
                // blends neighbouring pixels at the edge.
                const QRectF shown = mapRect.intersected(visibleMap.adjusted(-pixel, -pixel, pixel, pixel));
                if (!shown.isEmpty()) {
                    // Source and target are the same map rectangle, in picture pixels and on
                    // screen. With the picture's origin at 100 and 0.5 map units per pixel, a left
                    // edge at 120 is pixel 40; at scale 2 without offset it lands at 240.
                    const QRectF source((shown.topLeft() - haze.mapOrigin) / pixel, shown.size() / pixel);
                    const QRectF target(frame.transform.toScreen(shown.topLeft()),
                                        shown.size() * frame.transform.scale);
                    painter.drawImage(target, haze.image, source);
                }
            }
        }
        if (!names)
            continue;
        const auto at = nebulaNamePosition(nebula, frame.transform, hexRadius);
        // Names are limited to twice kNameReach, so half a name spans at most the 300 points
        // allowed here. Change the two together, or names will be cut where separately painted
        // pieces meet.
        if (!at || !nameReach.contains(*at))
            continue;
        QColor color = nebulaColor(nebula.type);
        color.setAlphaF(float(kNameOpacity));
        painter.setPen(color);
        // A name is drawn by every piece of the map within its reach: a longer one is cut with "…".
        m_texts.drawCentered(painter, font, *at, nebulaName(nebula), 2 * kNameReach);
    }
}

} // namespace kelvara
