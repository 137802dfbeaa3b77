// The kept tiles give the picture the renderer draws directly, before and after a pan, and are
// dropped on a zoom.
#include "map_fixtures.h"
#include "starmap/map_colors.h"
#include "starmap/map_frame.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/map_tile_cache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

using namespace kelvara;
using namespace kelvara::test;

namespace {

struct Pictures {
    QImage direct;
    QImage tiled;
};

Pictures paintBoth(ZozuvuzezUniverse& universe, const MapState& state, const MapScene& scene,
                   const MapRenderer& renderer, MapTileCache& tiles, const MapTransform& transform)
{
    const QSize size(700, 500);
    const MapFrame frame{&universe, &state, &scene, transform, QRectF(QPointF(0, 0), size),
                         QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans")};
    Pictures pictures{QImage(size, QImage::Format_ARGB32_Premultiplied),
                      QImage(size, QImage::Format_ARGB32_Premultiplied)};
    pictures.direct.fill(mapBackground());
    {
        QPainter painter(&pictures.direct);
        renderer.render(painter, frame);
    }
    pictures.tiled.fill(Qt::magenta);
    {
        QPainter painter(&pictures.tiled);
        tiles.draw(painter, frame, renderer, mapBackground());
    }
    return pictures;
}

// How far two pictures differ: pixels that differ by more than a faint shade, and by any amount.
struct Difference {
    int visible = 0;
    int any = 0;
};

Difference difference(const QImage& a, const QImage& b)
{
    Difference result;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            result.visible += d > 16 ? 1 : 0;
            result.any += d > 0 ? 1 : 0;
        }
    return result;
}

// The same picture: the dashes of a subsector frame that runs out of a tile may start a pixel or
// two apart in the painter's own clipping, a faint shade on well under a percent of the pixels.
void expectSamePicture(const Pictures& pictures, const char* what)
{
    const Difference d = difference(pictures.direct, pictures.tiled);
    EXPECT_EQ(d.visible, 0) << what;
    EXPECT_LT(d.any, pictures.direct.width() * pictures.direct.height() / 200) << what;
}

} // namespace

TEST(MapTileCache, GivesTheDirectPictureBeforeAndAfterPansAndZooms)
{
    std::vector<HexData> hexes;
    for (int i = 0; i < 40; ++i)
        hexes.push_back(makeHex({i % 3 - 1, -(i % 2), 1 + (i * 7) % 32, 1 + (i * 11) % 40},
                                QStringLiteral("System %1").arg(i), {}, i % 12));
    TestUniverse universe(hexes);
    const MapState state;
    const MapScene scene(*universe, state);
    const MapRenderer renderer;
    MapTileCache tiles;

    // A fractional offset, names and numbers on, frames and texts across tile borders.
    MapTransform transform{0.55, QPointF(413.3, 266.7)};
    Pictures first = paintBoth(*universe, state, scene, renderer, tiles, transform);
    expectSamePicture(first, "first");
    const size_t kept = tiles.tileCount();
    EXPECT_GT(kept, 0u);

    // Whole-point pans reuse tiles and still give the direct picture.
    for (QPointF step : {QPointF(37, -12), QPointF(-150, 90), QPointF(300, 0)}) {
        transform = transform.panned(step.x(), step.y());
        const Pictures panned = paintBoth(*universe, state, scene, renderer, tiles, transform);
        expectSamePicture(panned, "panned");
    }
    EXPECT_GT(tiles.tileCount(), kept);

    // A zoom starts afresh.
    transform = *transform.zoomed(1.3, QPointF(200, 200), ScaleBounds{0.01, 10});
    const Pictures zoomed = paintBoth(*universe, state, scene, renderer, tiles, transform);
    expectSamePicture(zoomed, "zoomed");

    // Invalidated, the tiles go.
    tiles.invalidate();
    EXPECT_EQ(tiles.tileCount(), 0u);
}
