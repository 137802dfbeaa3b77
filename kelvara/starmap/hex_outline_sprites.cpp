/*
 * Draws a hex outline by splitting its centre into a whole device pixel and a quarter-pixel phase,
 * then copying an image kept for that radius, colour and phase. Call canDraw first: draw takes the
 * radius as device pixels, which holds only where the painter does no more than translate. The
 * images are shared by all calls and dropped together when there are too many.
 */
#include "starmap/hex_outline_sprites.h"

#include "starmap/sprite_blend.h"

#include <QHashFunctions>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <array>
#include <cmath>

namespace kelvara {

namespace {

constexpr int kPhases = 4;
constexpr size_t kMaxSprites = 1024;

} // namespace

size_t HexOutlineSprites::KeyHash::operator()(const Key& key) const noexcept
{
    return qHashMulti(0, key.radius, key.color, key.phaseX, key.phaseY);
}

bool HexOutlineSprites::canDraw(const QPainter& painter, double radius)
{
    // Only on devices of one pixel per point, where the outline's sides are one pixel wide.
    const QTransform& device = painter.deviceTransform();
    return painter.device() && painter.device()->devicePixelRatioF() == 1.0
        && device.type() <= QTransform::TxTranslate && radius > 0 && radius <= largestRadius;
}

void HexOutlineSprites::draw(QPainter& painter, QPointF center, double radius, const QColor& color)
{
    const QPointF at = painter.deviceTransform().map(center);
    // The bound keeps the conversions to int below in range; a centre beyond it draws nothing.
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || std::abs(at.x()) > 1e7 || std::abs(at.y()) > 1e7)
        return;
    // From a position of 10.6, 42.4 quarters floor to 42, giving 10.5: pixel 10, phase 2. Flooring
    // also keeps phases within 0 to 3 left of zero: −0.3 becomes −0.5, so pixel −1, phase 2.
    const double fx = std::floor(spritePosition(at.x()) * kPhases) / kPhases;
    const double fy = std::floor(spritePosition(at.y()) * kPhases) / kPhases;
    const int ix = int(std::floor(fx));
    const int iy = int(std::floor(fy));
    const Key key{quint32(std::lround(radius * 256)), color.rgba(), quint8((fx - ix) * kPhases),
                  quint8((fy - iy) * kPhases)};
    const QImage& image = sprite(key);
    const int margin = (image.width() - 1) / 2;
    // drawImage maps its point through the painter again, so the whole device pixel is mapped back
    // first.
    const QPointF topLeft = painter.deviceTransform().inverted().map(QPointF(ix - margin, iy - margin));
    painter.drawImage(topLeft, image);
}

const QImage& HexOutlineSprites::sprite(const Key& key)
{
    const auto found = m_sprites.find(key);
    if (found != m_sprites.end())
        return found->second;
    // Clearing ends every reference handed out before, so a caller must finish with one image
    // before asking for the next.
    if (m_sprites.size() >= kMaxSprites)
        m_sprites.clear();
    const double radius = key.radius / 256.0;
    // The two spare pixels hold the phase, at most 0.75, and half the pen's width.
    const int margin = int(std::ceil(radius)) + 2;
    QImage image(2 * margin + 1, 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(QColor::fromRgba(key.color), 1, Qt::SolidLine, Qt::FlatCap);
        pen.setCosmetic(true);
        painter.setPen(pen);
        const QPointF c(margin + double(key.phaseX) / kPhases, margin + double(key.phaseY) / kPhases);
        std::array<QLineF, 6> sides;
        for (int i = 0; i < 6; ++i) {
            const double a0 = i * M_PI / 3;
            const double a1 = (i + 1) * M_PI / 3;
            sides[size_t(i)] = QLineF(c + radius * QPointF(std::cos(a0), std::sin(a0)),
                                      c + radius * QPointF(std::cos(a1), std::sin(a1)));
        }
        painter.drawLines(sides.data(), 6);
    }
    return m_sprites.emplace(key, std::move(image)).first->second;
}

} // namespace kelvara
