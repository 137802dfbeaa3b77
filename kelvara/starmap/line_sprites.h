// Short straight lines with flat caps drawn fast: the coverage of each is rendered once per
// direction, length, width and quarter-pixel position into a little mask, and later lines of any
// colour are blended through that mask.
#pragma once

#include <QImage>
#include <QLineF>
#include <QRgb>

#include <unordered_map>

class QPainter;

namespace kelvara {

struct BlendTarget;

// A copied line shows the coverage the painter gives a line drawn with an antialiased pen of that
// width and flat caps, moved by less than a quarter of a device pixel, blended as the painter
// blends a solid colour. Each line is laid down on its own, where the painter fills the lines of
// one drawLines call as one shape: where two lines overlap, their smoothed edges may differ by a
// faint shade. Only on painters that blend straight into an image of one pixel per point; holds
// its masks between frames; use it on one thread.
class LineSprites {
public:
    // Lines longer than this many device pixels, or wider, are better stroked.
    static constexpr double longestLine = 40;
    static constexpr double widestLine = 8;

    // Whether lines can be copied with this painter; its state must not change until the lines
    // are drawn.
    static bool canDraw(const QPainter& painter);
    // Whether a line of this length and pen width is copied.
    static bool fits(const QLineF& line, double width);
    // Draws the line in the opaque or translucent colour (not premultiplied).
    void draw(QPainter& painter, const QLineF& line, double width, QRgb color);
    // The same onto a target looked up once for many lines (of a painter canDraw accepts).
    void draw(const BlendTarget& target, const QLineF& line, double width, QRgb color);

    size_t maskCount() const { return m_masks.size(); }

private:
    struct Key {
        qint32 dx; // in 1/64 device pixels
        qint32 dy;
        quint16 width; // in 1/64 device pixels
        quint8 phaseX;
        quint8 phaseY;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };
    struct Mask {
        QImage coverage;
        // Where the line's start lies in the mask, in whole pixels.
        int startX = 0;
        int startY = 0;
    };

    const Mask& mask(const Key& key);

    std::unordered_map<Key, Mask, KeyHash> m_masks;
};

} // namespace kelvara
