#include "starmap/haze_blur.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kelvara {

namespace {

constexpr int kPasses = 3;

// The box radii of three passes whose combined variance is closest to sigma²: the ideal box
// width, rounded to an odd width below it for some passes and the next odd width for the rest.
std::array<int, kPasses> boxRadii(double sigma)
{
    const double ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    lower = std::max(lower, 1);
    const int upper = lower + 2;
    const double m = (12 * sigma * sigma - kPasses * lower * lower - 4.0 * kPasses * lower - 3.0 * kPasses)
        / (-4.0 * lower - 4);
    const int lowerPasses = int(std::lround(std::clamp(m, 0.0, double(kPasses))));
    std::array<int, kPasses> radii{};
    for (int i = 0; i < kPasses; ++i)
        radii[size_t(i)] = ((i < lowerPasses ? lower : upper) - 1) / 2;
    return radii;
}

// One box pass over `count` values, from consecutive values of `source` into values of `target`
// `stride` apart.
void boxLine(const quint8* source, quint8* target, int count, qsizetype stride, int radius)
{
    const int width = 2 * radius + 1;
    // Running sum of the window around each value; values beyond the line are 0.
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i)
        sum += source[i];
    for (int i = 0; i < count; ++i) {
        target[i * stride] = quint8((sum + width / 2) / width);
        const int entering = i + radius + 1;
        const int leaving = i - radius;
        if (entering < count)
            sum += source[entering];
        if (leaving >= 0)
            sum -= source[leaving];
    }
}

} // namespace

void blurCoverage(QImage& image, double sigma)
{
    if (image.format() != QImage::Format_Alpha8 || image.isNull() || !(sigma > 0) || !std::isfinite(sigma))
        return;
    const int w = image.width();
    const int h = image.height();
    const qsizetype stride = image.bytesPerLine();
    quint8* bits = image.bits();
    std::vector<quint8> line(size_t(std::max(w, h)));
    // Beyond the image's size a wider blur only thins the coverage further.
    for (int radius : boxRadii(std::min(sigma, double(std::max(w, h))))) {
        if (radius <= 0)
            continue;
        for (int y = 0; y < h; ++y) {
            quint8* row = bits + y * stride;
            std::copy(row, row + w, line.begin());
            boxLine(line.data(), row, w, 1, radius);
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                line[size_t(y)] = bits[y * stride + x];
            boxLine(line.data(), bits + x, h, stride, radius);
        }
    }
}

} // namespace kelvara
