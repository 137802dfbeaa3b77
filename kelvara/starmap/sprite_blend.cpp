/*
 * Places pictures on device pixels, either through the painter with its transform replaced, or by
 * writing into its image directly. The direct way depends on a check of the painter first; a
 * caller with many sprites takes a target once and passes it to each blend, which cuts the sprite
 * to the image and lays it over pixel by pixel.
 */
#include "starmap/sprite_blend.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace kelvara {

namespace {

constexpr int kLargestSide = 64;

} // namespace

void useDevicePixels(QPainter& painter)
{
    painter.resetTransform();
    // The device's pixel ratio scales whatever the painter draws.
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // At a ratio of 2 the scale is 0.5, so one unit of the painter covers one device pixel.
    if (ratio != 1)
        painter.scale(1 / ratio, 1 / ratio);
}

void drawDevicePixels(QPainter& painter, QPointF at, const QImage& image, const QRectF& source)
{
    painter.save();
    useDevicePixels(painter);
    if (source.isNull())
        painter.drawImage(at, image);
    else
        painter.drawImage(at, image, source);
    painter.restore();
}

bool canBlendSprites(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    // The device type must be known before the cast below, which does not check it itself.
    if (!device || device->devType() != QInternal::Image)
        return false;
    const auto* image = static_cast<const QImage*>(device);
    return image->format() == QImage::Format_ARGB32_Premultiplied && image->isDetached() && !painter.hasClipping()
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0;
}

void blendSprite(QPainter& painter, QPoint at, const QImage& sprite)
{
    if (sprite.format() != QImage::Format_ARGB32_Premultiplied || sprite.width() > kLargestSide
        || sprite.height() > kLargestSide) {
        painter.save();
        painter.resetTransform();
        // Without a transform a point still spans the ratio's pixels, so the position is divided:
        // pixel (30, 10) at a ratio of 2 is point (15, 5).
        painter.drawImage(QPointF(at) / painter.device()->devicePixelRatioF(), sprite);
        painter.restore();
        return;
    }
    auto* image = static_cast<QImage*>(painter.device());
    // The painter holds the only reference to the image's pixels (canBlendSprites), so bits() does
    // not detach them from it.
    blendSprite(BlendTarget{image->bits(), image->bytesPerLine(), image->width(), image->height(), 1, 1, {}}, at,
                sprite);
}

std::optional<BlendTarget> blendTarget(QPainter& painter)
{
    if (!canBlendSprites(painter))
        return std::nullopt;
    const QTransform& device = painter.deviceTransform();
    // Transform types are ordered by complexity, so anything above a scale is refused; the second
    // test leaves one factor that serves both axes.
    if (device.type() > QTransform::TxScale || device.m11() != device.m22())
        return std::nullopt;
    auto* image = static_cast<QImage*>(painter.device());
    return BlendTarget{image->bits(),     image->bytesPerLine(), image->width(), image->height(),
                       image->devicePixelRatio(), device.m11(), QPointF(device.dx(), device.dy())};
}

void blendSprite(const BlendTarget& target, QPoint at, const QImage& sprite)
{
    // A sprite 10 wide at x = -3 covers columns 0 to 6 of the image, and its rows are then read
    // from their fourth pixel on.
    const int left = std::max(at.x(), 0);
    const int top = std::max(at.y(), 0);
    const int right = std::min(at.x() + sprite.width(), target.width);
    const int bottom = std::min(at.y() + sprite.height(), target.height);
    if (left >= right || top >= bottom)
        return;
    const uchar* spritePixels = sprite.constBits();
    const qsizetype spriteStride = sprite.bytesPerLine();
    for (int y = top; y < bottom; ++y) {
        // Strides are in bytes, so the row is found on the byte pointer before the cast, and the
        // column is added in whole pixels after it.
        const auto* from =
            reinterpret_cast<const quint32*>(spritePixels + (y - at.y()) * spriteStride) + (left - at.x());
        auto* to = reinterpret_cast<quint32*>(target.pixels + y * target.stride) + left;
        for (int x = 0; x < right - left; ++x) {
            layOver(to[x], from[x]);
        }
    }
}

} // namespace kelvara
