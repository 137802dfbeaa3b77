#include "starmap/line_clip.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvara {

std::optional<QLineF> clipLine(const QLineF& line, const QRectF& rect)
{
    const double x0 = line.x1();
    const double y0 = line.y1();
    const double dx = line.x2() - x0;
    const double dy = line.y2() - y0;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    // Liang–Barsky: the line's parameter range left inside each of the four edges.
    double from = 0;
    double to = 1;
    // The edge that cut each end (left, right, top, bottom), or −1 for an end left as it was.
    int fromEdge = -1;
    int toEdge = -1;
    const std::array<std::pair<double, double>, 4> edges{{
        {-dx, x0 - rect.left()},
        {dx, rect.right() - x0},
        {-dy, y0 - rect.top()},
        {dy, rect.bottom() - y0},
    }};
    for (int edge = 0; edge < 4; ++edge) {
        const auto [p, q] = edges[size_t(edge)];
        if (p == 0) {
            if (q < 0)
                return std::nullopt;
            continue;
        }
        const double t = q / p;
        if (p < 0 && t > from) {
            from = t;
            fromEdge = edge;
        } else if (p > 0 && t < to) {
            to = t;
            toEdge = edge;
        }
        if (from > to)
            return std::nullopt;
    }
    // With coordinates far larger than the rectangle the products lose their precision: an end
    // cut by an edge lies exactly on it, and every end is held inside the rectangle.
    const auto end = [&](double t, int edge) {
        double x = x0 + t * dx;
        double y = y0 + t * dy;
        if (edge == 0 || edge == 1)
            x = edge == 0 ? rect.left() : rect.right();
        else if (edge == 2 || edge == 3)
            y = edge == 2 ? rect.top() : rect.bottom();
        return QPointF(std::clamp(x, rect.left(), rect.right()), std::clamp(y, rect.top(), rect.bottom()));
    };
    if (fromEdge == -1)
        return QLineF(QPointF(x0, y0), end(to, toEdge));
    return QLineF(end(from, fromEdge), toEdge == -1 ? line.p2() : end(to, toEdge));
}

} // namespace kelvara
