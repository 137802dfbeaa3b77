// The kept tiles give the picture the renderer draws directly, before and after a pan, and are
// dropped on a zoom; with a budget, a new zoom is completed over several frames.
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

// How many pixels of the picture have the colour.
int countOf(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color.rgb() ? 1 : 0;
    return count;
}

// The same picture: where a smoothed edge crosses the border of a tile, the two may differ by a
// faint shade, on well under a percent of the pixels.
void expectSamePicture(const Pictures& pictures, const char* what)
{
    const Difference d = difference(pictures.direct, pictures.tiled);
    EXPECT_EQ(d.visible, 0) << what;
    EXPECT_LT(d.any, pictures.direct.width() * pictures.direct.height() / 200) << what;
}

// Forty systems spread over six sectors, some of them capitals.
std::vector<HexData> scatteredSystems()
{
    std::vector<HexData> hexes;
    for (int i = 0; i < 40; ++i)
        hexes.push_back(makeHex({i % 3 - 1, -(i % 2), 1 + (i * 7) % 32, 1 + (i * 11) % 40},
                                QStringLiteral("System %1").arg(i), {}, i % 12));
    return hexes;
}

} // namespace

TEST(MapTileCache, GivesTheDirectPictureBeforeAndAfterPansAndZooms)
{
    TestUniverse universe(scatteredSystems());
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

TEST(MapTileCache, CompletesANewZoomOverSeveralFramesShowingTheLastPictureMeanwhile)
{
    TestUniverse universe(scatteredSystems());
    const MapState state;
    const MapScene scene(*universe, state);
    const MapRenderer renderer;
    // A view of one piece per row, and one so wide that a row takes several pieces: the middle
    // one is drawn first, and the pieces left and right of it must follow; some of its pieces
    // lie beside the systems, where only the frame of the first sector reaches, and the dashes of
    // the subsector frames run on across its pieces as they do in the whole picture.
    struct Case {
        QSize size;
        MapTransform before;
    };
    for (const Case& c : {Case{QSize(700, 500), MapTransform{0.55, QPointF(413.3, 266.7)}},
                          Case{QSize(6400, 300), MapTransform{0.55, QPointF(3000.3, 150.7)}}}) {
        const QSize size = c.size;
        SCOPED_TRACE(size.width());
        const auto frameAt = [&](const MapTransform& transform) {
            return MapFrame{&*universe, &state, &scene, transform, QRectF(QPointF(0, 0), size),
                            QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans")};
        };
        const auto direct = [&](const MapTransform& transform) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(mapBackground());
            QPainter painter(&image);
            renderer.render(painter, frameAt(transform));
            return image;
        };
        // A budget no frame stays within: every frame after the zoom's own draws one piece.
        const std::chrono::milliseconds budget{0};
        MapTileCache tiles;
        QImage shown(size, QImage::Format_ARGB32_Premultiplied);
        const auto draw = [&](const MapTransform& transform) {
            QPainter painter(&shown);
            return tiles.draw(painter, frameAt(transform), renderer, mapBackground(), budget);
        };

        // Nothing to stand in for the first picture: it is drawn whole at once.
        const MapTransform before = c.before;
        shown.fill(Qt::magenta);
        EXPECT_TRUE(draw(before));
        EXPECT_EQ(difference(direct(before), shown).visible, 0);

        // The zoom's own frame shows the last picture scaled, nothing of the background colour
        // where the grid was; then each frame adds a piece until the picture is the direct one.
        const MapTransform after = *before.zoomed(1.25, QPointF(350, 250), ScaleBounds{0.01, 10});
        shown.fill(Qt::magenta);
        EXPECT_FALSE(draw(after));
        EXPECT_EQ(tiles.tileCount(), 0u);
        EXPECT_GT(difference(direct(after), shown).visible, 0);
        EXPECT_EQ(countOf(shown, Qt::magenta), 0);
        int frames = 1;
        size_t tilesBefore = 0;
        while (!draw(after)) {
            EXPECT_GT(tiles.tileCount(), tilesBefore);
            tilesBefore = tiles.tileCount();
            ASSERT_LT(++frames, 100);
        }
        EXPECT_GT(frames, 2);
        expectSamePicture(Pictures{direct(after), shown}, "completed");

        // A pan of the complete picture needs no placeholder: it is complete at once.
        EXPECT_TRUE(draw(after.panned(40, 0)));

        // Zooming on before the picture is complete: what was shown stands in, still covering
        // the whole view, and the new zoom completes as well.
        const MapTransform further = *after.zoomed(1.25, QPointF(300, 200), ScaleBounds{0.01, 10});
        const MapTransform furthest = *further.zoomed(0.7, QPointF(360, 220), ScaleBounds{0.01, 10});
        EXPECT_FALSE(draw(further));
        EXPECT_FALSE(draw(further));
        shown.fill(Qt::magenta);
        EXPECT_FALSE(draw(furthest));
        EXPECT_EQ(countOf(shown, Qt::magenta), 0);
        for (int frame = 0; !draw(furthest); ++frame)
            ASSERT_LT(frame, 100);
        expectSamePicture(Pictures{direct(furthest), shown}, "completed after zooming on");

        // Notch after notch, each before the last is complete, far beyond the reach of one
        // placeholder: every notch still stands in what the last frame showed.
        MapTransform notched = furthest;
        for (int notch = 0; notch < 20; ++notch) {
            notched = *notched.zoomed(1.25, QPointF(350, 250), ScaleBounds{0.0001, 100});
            shown.fill(Qt::magenta);
            EXPECT_FALSE(draw(notched)) << notch;
            EXPECT_EQ(countOf(shown, Qt::magenta), 0) << notch;
            draw(notched);
        }


        // After a change of the universe there is nothing to stand in either.
        tiles.invalidate();
        EXPECT_TRUE(draw(before));
        expectSamePicture(Pictures{direct(before), shown}, "after invalidating");
    }
}
