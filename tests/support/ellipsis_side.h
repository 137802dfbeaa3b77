// Which end of a drawn one-line text holds its "…", read from the pixels.
#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <optional>

namespace kelvara::test {

enum class InkEnd { left, right, neither, both };

// In `area` of `image`, a pixel is ink when it differs from the area's most common colour of its
// first column. The strip at each end of the ink, as wide as "…" in `metrics`, holds only the
// ellipsis' dots when its ink is no taller than a dot; a letter is taller.
inline InkEnd ellipsisEnd(const QImage& image, const QRect& area, const QFontMetrics& metrics)
{
    const QRect inside = area.intersected(image.rect());
    const QRgb background = image.pixel(inside.left(), inside.top());
    auto isInk = [&](int x, int y) {
        const QColor a(image.pixel(x, y));
        const QColor b(background);
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 120;
    };
    int first = -1;
    int last = -1;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (isInk(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    if (first < 0)
        return InkEnd::neither;
    const int strip = std::max(3, metrics.horizontalAdvance(QStringLiteral("…")) * 3 / 4);
    auto inkHeight = [&](int from, int to) {
        int top = inside.bottom() + 1;
        int bottom = inside.top() - 1;
        for (int x = std::max(from, inside.left()); x <= std::min(to, inside.right()); ++x) {
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                if (isInk(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return bottom < top ? 0 : bottom - top + 1;
    };
    const int dot = std::max(3, metrics.height() / 5);
    const bool left = inkHeight(first, first + strip - 1) <= dot;
    const bool right = inkHeight(last - strip + 1, last) <= dot;
    if (left && right)
        return InkEnd::both;
    return left ? InkEnd::left : right ? InkEnd::right : InkEnd::neither;
}

} // namespace kelvara::test
