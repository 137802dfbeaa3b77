// Hex outlines drawn fast: each is rendered once into a little image per radius, colour and
// quarter-pixel position, and later outlines copy that image.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include <unordered_map>

class QPainter;

namespace kelvara {

// The copy shows the six antialiased one-pixel sides that drawing the outline's lines gives,
// placed to a quarter of a device pixel; each outline is copied on its own, so a side that two
// hexes share is laid down twice, as when the outlines are stroked one by one. Holds its images
// between frames; use it on one thread.
class HexOutlineSprites {
public:
    // Outlines of a larger radius in device pixels are better stroked.
    static constexpr double largestRadius = 24;

    // Whether outlines of this radius can be copied with this painter.
    static bool canDraw(const QPainter& painter, double radius);
    // Draws the outline of the hex of `radius` (centre to corner, flat top) around `center`.
    void draw(QPainter& painter, QPointF center, double radius, const QColor& color);

private:
    struct Key {
        quint32 radius; // in 1/256 device pixels
        QRgb color;
        quint8 phaseX;
        quint8 phaseY;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };

    const QImage& sprite(const Key& key);

    std::unordered_map<Key, QImage, KeyHash> m_sprites;
};

} // namespace kelvara
