/*
 * Draws small discs by copying cached images. Both draw and place find the device position and
 * radius, then ask spriteAt, which rounds the position to a phase and tries the short list of
 * recent images before sprite looks in the full cache or renders a new one. draw puts the image on
 * the painter itself, while place only says where it goes. Images are held by pointer in several
 * places, so emptying the cache is the step to be careful with.
 */
#include "starmap/disc_sprites.h"

#include "starmap/sprite_blend.h"

#include <QHashFunctions>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace kelvara {

namespace {

// Positions are rounded to this fraction of a pixel.
constexpr int kPhases = 4;
// Sprite images kept at most; beyond it the cache starts afresh.
constexpr size_t kMaxSprites = 4096;

} // namespace

size_t DiscSprites::KeyHash::operator()(const Key& key) const noexcept
{
    return qHashMulti(0, key.radius, key.color, key.phaseX, key.phaseY, key.pixelRatio);
}

void DiscSprites::draw(QPainter& painter, QPointF center, double radius, const QColor& color)
{
    const QTransform& device = painter.deviceTransform();
    const double scale = device.m11();
    const double deviceRadius = radius * scale;
    // A mirrored scale gives a negative device radius and a NaN fails the comparison, so both take
    // the direct path, as do unequal scales.
    if (device.type() > QTransform::TxScale || device.m22() != scale || !(deviceRadius > 0)
        || deviceRadius > largestRadius) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(center, radius, radius);
        return;
    }
    const QPointF at = device.map(center);
    // Keeps the later conversions to int within range; a disc that far out is dropped.
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || std::abs(at.x()) > 1e7 || std::abs(at.y()) > 1e7)
        return;
    const double pixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QPoint pixel;
    const QImage& image = spriteAt(at, deviceRadius, color, pixelRatio, pixel);
    if (canBlendSprites(painter)) {
        blendSprite(painter, pixel, image);
        return;
    }
    // From device pixels back to the points of a painter without a world transform.
    const QPointF topLeft = QPointF(pixel) / pixelRatio;
    // The image already has its device size, so a world scale of 2 would draw it twice as large.
    if (painter.worldTransform().isIdentity()) {
        painter.drawImage(topLeft, image);
        return;
    }
    painter.save();
    painter.setWorldTransform(QTransform());
    painter.drawImage(topLeft, image);
    painter.restore();
}

std::optional<DiscSprites::Placed> DiscSprites::place(const BlendTarget& target, QPointF center, double radius,
                                                      const QColor& color)
{
    const double deviceRadius = radius * target.scale;
    if (!(deviceRadius > 0) || deviceRadius > largestRadius)
        return std::nullopt;
    const QPointF at = center * target.scale + target.translation;
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()) || std::abs(at.x()) > 1e7 || std::abs(at.y()) > 1e7)
        return Placed{};
    Placed placed;
    // The pointer stays good until a later draw or place adds an image to a full cache, which
    // destroys them all.
    placed.image = &spriteAt(at, deviceRadius, color, target.pixelRatio, placed.topLeft);
    return placed;
}

const QImage& DiscSprites::spriteAt(QPointF at, double deviceRadius, const QColor& color, double pixelRatio,
                                    QPoint& topLeft)
{
    // The sprite's pixel grid is the device's: the disc's centre lies at the phase inside it.
    const double fx = std::floor(spritePosition(at.x()) * kPhases) / kPhases;
    const double fy = std::floor(spritePosition(at.y()) * kPhases) / kPhases;
    const int ix = int(std::floor(fx));
    const int iy = int(std::floor(fy));
    // A position of 10.6 becomes 10.5, that is pixel 10 and phase 2; -0.3 becomes -0.5, pixel -1
    // and phase 2. Rounding down keeps phases within 0 to 3 on either side of zero.
    const Key key{quint32(std::lround(deviceRadius * 256)), color.rgba(), quint8((fx - ix) * kPhases),
                  quint8((fy - iy) * kPhases), quint16(std::lround(pixelRatio * 16))};
    if (m_recent.radius != key.radius || m_recent.color != key.color || m_recent.pixelRatio != key.pixelRatio)
        m_recent = Recent{key.radius, key.color, key.pixelRatio, {}};
    // The index runs from 0 to 15, so the array's size of 16 must follow kPhases squared.
    const QImage*& recent = m_recent.byPhase[size_t(key.phaseY * kPhases + key.phaseX)];
    if (!recent)
        recent = &sprite(key, pixelRatio);
    // Undoes the width of 2 * margin + 1 chosen in sprite: a 9 pixel image has a margin of 4.
    const int margin = (recent->width() - 1) / 2;
    topLeft = QPoint(ix - margin, iy - margin);
    return *recent;
}

const QImage& DiscSprites::sprite(const Key& key, double pixelRatio)
{
    const auto found = m_sprites.find(key);
    if (found != m_sprites.end())
        return found->second;
    if (m_sprites.size() >= kMaxSprites) {
        m_sprites.clear();
        // The recent pointers refer to images just destroyed, so they must be forgotten together
        // with them.
        m_recent = Recent{};
    }
    // The rounded radius of the key is used, so the image does not depend on which disc asked for
    // it first.
    const double radius = key.radius / 256.0;
    // The extra pixel leaves room for the phase: at radius 6 the image is 15 wide, and a centre at
    // 7.75 puts the right edge at 13.75.
    const int margin = int(std::ceil(radius)) + 1;
    QImage image(2 * margin + 1, 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(key.color));
        painter.drawEllipse(QPointF(margin + double(key.phaseX) / kPhases, margin + double(key.phaseY) / kPhases),
                            radius, radius);
    }
    // Set only after painting, so that the drawing above is measured in device pixels.
    image.setDevicePixelRatio(pixelRatio);
    return m_sprites.emplace(key, std::move(image)).first->second;
}

} // namespace kelvara
