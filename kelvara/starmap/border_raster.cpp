#include "starmap/border_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvara {

namespace {

struct Segment {
    QPointF a;
    QPointF b;
};

// The squared distance from each pixel centre to the nearest segment, for the pixels within
// `reach` of one (a little more where rounding decides); the others keep infinity. Row by row,
// only the pixels whose centres may lie within reach of the segment.
void nearestDistances(std::vector<float>& nearest, int width, int height, const Segment& segment, double reach)
{
    const QPointF a = segment.a;
    const QPointF d = segment.b - segment.a;
    const double length2 = d.x() * d.x() + d.y() * d.y();
    // Pixel y's centre is y + 0.5.
    const int firstRow = std::max(0, int(std::ceil(std::min(a.y(), segment.b.y()) - reach - 0.5)));
    const int lastRow = std::min(height - 1, int(std::floor(std::max(a.y(), segment.b.y()) + reach - 0.5)));
    const float dx = float(d.x());
    const float dy = float(d.y());
    const float inverse = length2 > 0 ? float(1 / length2) : 0.0f;
    const float left = float(0.5 - a.x());
    const double inverseY = d.y() != 0 ? 1 / d.y() : 0;
    for (int y = firstRow; y <= lastRow; ++y) {
        const double py = y + 0.5;
        // The part of the segment within reach of this row, and the columns it spans.
        double low = 0;
        double high = 1;
        if (d.y() != 0) {
            const double t0 = (py - reach - a.y()) * inverseY;
            const double t1 = (py + reach - a.y()) * inverseY;
            low = std::max(0.0, std::min(t0, t1));
            high = std::min(1.0, std::max(t0, t1));
            if (low > high)
                continue;
        }
        const double x0 = a.x() + low * d.x();
        const double x1 = a.x() + high * d.x();
        const int firstColumn = std::max(0, int(std::ceil(std::min(x0, x1) - reach - 0.5)));
        const int lastColumn = std::min(width - 1, int(std::floor(std::max(x0, x1) + reach - 0.5)));
        float* row = nearest.data() + size_t(y) * size_t(width);
        const float qy = float(py - a.y());
        for (int x = firstColumn; x <= lastColumn; ++x) {
            const float px = float(x) + left;
            const float t = std::clamp((px * dx + qy * dy) * inverse, 0.0f, 1.0f);
            const float ex = px - t * dx;
            const float ey = qy - t * dy;
            row[x] = std::min(row[x], ex * ex + ey * ey);
        }
    }
}

// Marks the pixels whose centres lie inside the polygon by the even–odd rule. Each row looks only
// at the edges whose rows span it.
void fillInside(std::vector<unsigned char>& inside, int width, int height, const std::vector<Segment>& edges)
{
    // Edges by the first row whose centre they may cross, with the last such row (one row more
    // either way, for rounding: the crossing itself is decided exactly below).
    struct Span {
        int first;
        int last;
        const Segment* edge;
    };
    std::vector<Span> spans;
    spans.reserve(edges.size());
    for (const Segment& edge : edges) {
        const double top = std::min(edge.a.y(), edge.b.y());
        const double bottom = std::max(edge.a.y(), edge.b.y());
        if (top == bottom)
            continue;
        const double first = std::max(0.0, std::floor(top - 0.5));
        const double last = std::min(double(height - 1), std::ceil(bottom - 0.5));
        if (first <= last)
            spans.push_back({int(first), int(last), &edge});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
    std::vector<Span> active;
    std::vector<double> crossings;
    size_t next = 0;
    for (int y = 0; y < height; ++y) {
        const double py = y + 0.5;
        std::erase_if(active, [y](const Span& span) { return span.last < y; });
        for (; next < spans.size() && spans[next].first <= y; ++next)
            active.push_back(spans[next]);
        crossings.clear();
        for (const Span& span : active) {
            const Segment& edge = *span.edge;
            if ((edge.a.y() <= py) != (edge.b.y() <= py))
                crossings.push_back(edge.a.x()
                                    + (py - edge.a.y()) * (edge.b.x() - edge.a.x()) / (edge.b.y() - edge.a.y()));
        }
        std::sort(crossings.begin(), crossings.end());
        unsigned char* row = inside.data() + size_t(y) * size_t(width);
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int first = std::max(0, int(std::ceil(crossings[i] - 0.5)));
            const int end = std::min(width, int(std::ceil(crossings[i + 1] - 0.5)));
            for (int x = first; x < end; ++x)
                row[x] = 1;
        }
    }
}

// How much of a pixel a line of half-width `half` covers at distance `distance` from its middle.
float coverage(float half, float distance)
{
    return std::clamp(half - distance + 0.5f, 0.0f, 1.0f);
}

} // namespace

BorderPicture rasterizeBorder(const QPolygonF& points, bool closed, const BorderStyle& style, double largestArea,
                              const std::optional<QRectF>& window)
{
    const qsizetype count = points.size();
    if (count < 2)
        return {};
    for (const QPointF& p : points)
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return {};
    const double shadowHalf = std::max(0.0, style.shadowWidth / 2);
    const double lineHalf = std::max(0.0, style.lineWidth / 2);
    const double reach = std::max(shadowHalf, lineHalf) + 1;
    if (!std::isfinite(reach))
        return {};
    QRectF bounds = points.boundingRect().adjusted(-reach, -reach, reach, reach);
    if (window) {
        // Whole pixels of the window, so that each pixel's centre is where it is in the whole
        // picture.
        const QRectF pixels(QPointF(std::floor(window->left()), std::floor(window->top())),
                            QPointF(std::ceil(window->right()), std::ceil(window->bottom())));
        bounds = bounds.intersected(pixels);
        if (bounds.isEmpty())
            return {};
    }
    if (!((bounds.width() + 2) * (bounds.height() + 2) <= largestArea))
        return {};
    const QPoint origin(int(std::floor(bounds.left())), int(std::floor(bounds.top())));
    const int width = int(std::ceil(bounds.right())) - origin.x() + 1;
    const int height = int(std::ceil(bounds.bottom())) - origin.y() + 1;

    std::vector<Segment> segments;
    segments.reserve(size_t(count));
    const QPointF shift(origin);
    for (qsizetype i = 0; i + 1 < count; ++i)
        segments.push_back({points[i] - shift, points[i + 1] - shift});
    const bool filled = closed && count > 2;
    if (filled)
        segments.push_back({points[count - 1] - shift, points[0] - shift});

    // A pixel farther than half a pixel beyond the wider line is covered by neither line, so its
    // distance is not needed; a thousandth of a pixel more keeps rounding from cutting one off.
    const double covered = std::max(shadowHalf, lineHalf) + 0.5 + 1.0 / 1024;
    std::vector<float> nearest(size_t(width) * size_t(height), std::numeric_limits<float>::infinity());
    // A side that lies beyond the picture by more than that has no pixel in it (a window of a
    // long border leaves most sides out).
    const double beyond = covered + 1;
    for (const Segment& segment : segments) {
        if (std::max(segment.a.x(), segment.b.x()) < -beyond || std::min(segment.a.x(), segment.b.x()) > width + beyond
            || std::max(segment.a.y(), segment.b.y()) < -beyond
            || std::min(segment.a.y(), segment.b.y()) > height + beyond)
            continue;
        nearestDistances(nearest, width, height, segment, covered);
    }
    std::vector<unsigned char> inside;
    if (filled) {
        inside.assign(size_t(width) * size_t(height), 0);
        fillInside(inside, width, height, segments);
    }

    BorderPicture picture{QImage(width, height, QImage::Format_ARGB32_Premultiplied), origin};
    picture.image.fill(Qt::transparent);
    const float red = float(style.color.redF());
    const float green = float(style.color.greenF());
    const float blue = float(style.color.blueF());
    const float alpha = float(style.color.alphaF());
    const float fillAlpha = float(std::clamp(style.fillOpacity, 0.0, 1.0)) * alpha;
    const float outer = float(reach) * float(reach);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.image.scanLine(y));
        const float* distances = nearest.data() + size_t(y) * size_t(width);
        const unsigned char* in = filled ? inside.data() + size_t(y) * size_t(width) : nullptr;
        for (int x = 0; x < width; ++x) {
            const bool isInside = in && in[x];
            if (!isInside && !(distances[x] < outer))
                continue;
            // Premultiplied, each layer over what is below it.
            float r = 0, g = 0, b = 0, a = 0;
            if (isInside) {
                r = red * fillAlpha;
                g = green * fillAlpha;
                b = blue * fillAlpha;
                a = fillAlpha;
            }
            if (distances[x] < outer) {
                const float distance = std::sqrt(distances[x]);
                const float shadow = 0.5f * coverage(float(shadowHalf), distance);
                r *= 1 - shadow;
                g *= 1 - shadow;
                b *= 1 - shadow;
                a = shadow + a * (1 - shadow);
                const float line = alpha * coverage(float(lineHalf), distance);
                r = red * line + r * (1 - line);
                g = green * line + g * (1 - line);
                b = blue * line + b * (1 - line);
                a = line + a * (1 - line);
            }
            const auto channel = [](float value) { return int(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); };
            out[x] = qRgba(channel(r), channel(g), channel(b), channel(a));
        }
    }
    return picture;
}

} // namespace kelvara
