/*
 * Draws a short line by rounding its direction, width and start to a key, fetching or rendering
 * the coverage mask for that key, and blending the colour through the mask straight into the
 * target's pixels. Callers check canDraw for the painter and fits for the line first. The colour
 * is not part of the key, so lines of different colours share masks.
 */
#include "starmap/line_sprites.h"

#include "starmap/sprite_blend.h"

#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace kelvara {

namespace {

constexpr int kPhases = 4;
constexpr int kSteps = 64;
constexpr size_t kMaxMasks = 8192;

} // namespace

size_t LineSprites::KeyHash::operator()(const Key& key) const noexcept
{
    return qHashMulti(0, key.dx, key.dy, key.width, key.phaseX, key.phaseY);
}

bool LineSprites::canDraw(const QPainter& painter)
{
    const QTransform& device = painter.deviceTransform();
    return canBlendSprites(painter) && painter.device()->devicePixelRatioF() == 1.0
        && device.type() <= QTransform::TxTranslate;
}

bool LineSprites::fits(const QLineF& line, double width)
{
    // A length or width that is not a number fails these comparisons. The limits also keep the key
    // small: a width of 8 is stored as 512.
    return std::abs(line.dx()) <= longestLine && std::abs(line.dy()) <= longestLine && width > 0
        && width <= widestLine;
}

void LineSprites::draw(QPainter& painter, const QLineF& line, double width, QRgb color)
{
    if (const auto target = blendTarget(painter))
        draw(*target, line, width, color);
}

void LineSprites::draw(const BlendTarget& target, const QLineF& line, double width, QRgb color)
{
    // Only the start is scaled and moved. The direction and width are used as they are, which
    // needs one painter unit to be one device pixel, as canDraw demands.
    const QPointF start = line.p1() * target.scale + target.translation;
    if (!std::isfinite(start.x()) || !std::isfinite(start.y()) || std::abs(start.x()) > 1e7
        || std::abs(start.y()) > 1e7 || !std::isfinite(line.dx()) || !std::isfinite(line.dy()))
        return;
    // Flooring moves the start left and up by less than a quarter: 7.9 becomes 7.75, pixel 7 and
    // phase 3.
    const double fx = std::floor(spritePosition(start.x()) * kPhases) / kPhases;
    const double fy = std::floor(spritePosition(start.y()) * kPhases) / kPhases;
    const int ix = int(std::floor(fx));
    const int iy = int(std::floor(fy));
    // The mask is rendered from these rounded values, so it does not depend on which line came
    // first: a dx of 10.01 is stored as 641 and drawn as 10.016.
    const Key key{qint32(std::lround(line.dx() * kSteps)), qint32(std::lround(line.dy() * kSteps)),
                  quint16(std::lround(width * kSteps)), quint8((fx - ix) * kPhases), quint8((fy - iy) * kPhases)};
    const Mask& made = mask(key);

    const QImage& coverage = made.coverage;
    const int atX = ix - made.startX;
    const int atY = iy - made.startY;
    // The loops write to memory directly, without the painter's clipping, so the mask's rectangle
    // is cut to the target here.
    const int left = std::max(atX, 0);
    const int top = std::max(atY, 0);
    const int right = std::min(atX + coverage.width(), target.width);
    const int bottom = std::min(atY + coverage.height(), target.height);
    if (left >= right || top >= bottom)
        return;
    const quint32 solid = qPremultiply(color);
    uchar* pixels = target.pixels;
    const qsizetype stride = target.stride;
    const uchar* coverPixels = coverage.constBits();
    const qsizetype coverStride = coverage.bytesPerLine();
    for (int y = top; y < bottom; ++y) {
        // Skips the part of the mask cut off: with atX at −3, left is 0 and reading starts at the
        // mask's column 3.
        const uchar* cover = coverPixels + (y - atY) * coverStride + (left - atX);
        auto* to = reinterpret_cast<quint32*>(pixels + y * stride) + left;
        for (int x = 0; x < right - left; ++x) {
            const quint32 a = cover[x];
            if (a == 0)
                continue;
            // As the painter fills a solid colour over a pixel the shape covers by a.
            layOver(to[x], a == 255 ? solid : multiplyPixel(solid, a));
        }
    }
}

const LineSprites::Mask& LineSprites::mask(const Key& key)
{
    const auto found = m_masks.find(key);
    if (found != m_masks.end())
        return found->second;
    if (m_masks.size() >= kMaxMasks)
        m_masks.clear();
    const double dx = double(key.dx) / kSteps;
    const double dy = double(key.dy) / kSteps;
    const double width = double(key.width) / kSteps;
    const int margin = int(std::ceil(width / 2)) + 2;
    // A line running left starts further right in its mask. With dx −10.5 and width 3 the margin
    // is 4 and the start 4 + 11 = 15, so the end lies at 4.5, inside the mask.
    const int startX = margin + int(std::ceil(std::max(0.0, -dx)));
    const int startY = margin + int(std::ceil(std::max(0.0, -dy)));
    Mask made;
    made.startX = startX;
    made.startY = startY;
    made.coverage = QImage(int(std::ceil(std::abs(dx))) + 2 * margin + 1, int(std::ceil(std::abs(dy))) + 2 * margin + 1,
                           QImage::Format_Alpha8);
    made.coverage.fill(0);
    {
        QPainter painter(&made.coverage);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Opaque, so that the alpha written is the coverage alone; the line's own alpha comes in
        // when blending.
        painter.setPen(QPen(QColor(0, 0, 0, 255), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        const QPointF from(startX + double(key.phaseX) / kPhases, startY + double(key.phaseY) / kPhases);
        painter.drawLine(QLineF(from, from + QPointF(dx, dy)));
    }
    return m_masks.emplace(key, std::move(made)).first->second;
}

} // namespace kelvara
