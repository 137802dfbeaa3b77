// Small premultiplied pictures laid onto the painter's image at whole device pixels, as
// QPainter::drawImage lays them, without the painter's cost per call.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QtGlobal>

#include <cmath>
#include <optional>

class QImage;
class QPainter;

namespace kelvara {

// x × a / 255 for each channel of a premultiplied pixel, rounded as the painter's blending rounds.
inline quint32 multiplyPixel(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// Lays the premultiplied pixel s over d, as the painter lays it (source over); d is read only
// where s lets some of it through.
inline void layOver(quint32& d, quint32 s)
{
    if (s >= 0xff000000)
        d = s;
    else if (s != 0)
        d = s + multiplyPixel(d, 255 - (s >> 24));
}

// A device position as a sprite is placed at it, to 1/1024 of a pixel. A tile drawn in a piece of
// another size works out its positions with other last bits, and positions on the map's lattice
// often fall exactly on a quarter of a pixel: rounded first, they place every sprite alike.
inline double spritePosition(double v)
{
    return std::round(v * 1024) / 1024;
}

// Makes the painter's points the device's pixels, whatever its transform and its device's pixel
// ratio (resetTransform alone leaves points of the ratio's size).
void useDevicePixels(QPainter& painter);
// Draws the image (or its `source` part) pixel for pixel with its top-left at the device pixel
// `at`, whatever the painter's transform and its device's pixel ratio: for pictures made in
// device pixels.
void drawDevicePixels(QPainter& painter, QPointF at, const QImage& image, const QRectF& source = QRectF());

// Whether the painter draws plainly onto a premultiplied ARGB32 image: no clip, source over, full
// opacity. Check once before many blends; the painter's state must not change in between.
bool canBlendSprites(const QPainter& painter);

// Lays `sprite` (premultiplied ARGB32, at most 64 × 64 pixels) over the painter's image with its
// top-left pixel at device pixel `at`, source over, cut to the image: pixel for pixel what
// QPainter::drawImage gives at that whole pixel. For a painter canBlendSprites accepts; a larger
// or other sprite is handed to drawImage.
void blendSprite(QPainter& painter, QPoint at, const QImage& sprite);

// The painter's image as sprites are laid onto it, looked up once for many sprites: for a painter
// canBlendSprites accepts, whose state (and the image's size) does not change while it is used.
struct BlendTarget {
    uchar* pixels = nullptr;
    qsizetype stride = 0;
    int width = 0;
    int height = 0;
    double pixelRatio = 1;
    // The painter's transform to device pixels: a translation and a scale (m11 = m22).
    double scale = 1;
    QPointF translation;
};
// None for a painter canBlendSprites refuses, or one that rotates, shears or scales unevenly.
std::optional<BlendTarget> blendTarget(QPainter& painter);
// The same as blendSprite with the painter; the sprite at most 64 × 64 pixels.
void blendSprite(const BlendTarget& target, QPoint at, const QImage& sprite);

} // namespace kelvara
