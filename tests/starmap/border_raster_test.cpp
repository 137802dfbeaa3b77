// A border drawn pixel by pixel looks like the one the painter strokes: the same lines, joins and
// fill, within a shade of smoothing at the edges.
#include "starmap/border_raster.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <limits>

using namespace kelvara;

namespace {

// The painter's picture of the same border, over the same pixels.
QImage painted(const QPolygonF& points, bool closed, const BorderStyle& style, const BorderPicture& like)
{
    // Taking the size here and the origin in the translation below makes pixel (x, y) the same
    // place in both images, so they can be compared without an offset.
    QImage image(like.image.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(-QPointF(like.origin));
    QPainterPath path;
    path.addPolygon(points);
    // The fill has to depend on `closed`: fillPath closes an open path by itself and would fill
    // the open border too.
    if (closed) {
        path.closeSubpath();
        QColor fill = style.color;
        fill.setAlphaF(float(style.fillOpacity));
        painter.fillPath(path, fill);
    }
    // The half-black shadow goes first. Stroked after the coloured line, it would darken the line
    // instead of showing only as a rim beside it.
    painter.strokePath(path, QPen(QColor::fromRgbF(0, 0, 0, 0.5f), style.shadowWidth, Qt::SolidLine, Qt::RoundCap,
                                  Qt::RoundJoin));
    painter.strokePath(path, QPen(style.color, style.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return image;
}

// Takes the worst of the four channels rather than their sum or mean, so an error in a single
// channel is not diluted by the others.
int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

TEST(BorderRaster, LooksLikeThePaintersStrokeAndFill)
{
    struct Case {
        const char* what;
        QPolygonF points;
        bool closed;
        double ratio;
    };
    const QPolygonF hexagon{QPointF(40.3, 10.1), QPointF(70.6, 27.4), QPointF(70.6, 62.2),
                            QPointF(40.3, 79.6), QPointF(10.2, 62.2), QPointF(10.2, 27.4)};
    // About four pixels each way, so the strokes of opposite sides nearly meet and little but line
    // and shadow is left.
    const QPolygonF tiny{QPointF(5.25, 5.5), QPointF(8.75, 6.25), QPointF(9.5, 9.75), QPointF(5.5, 9.25)};
    const std::vector<Case> cases{
        {"closed hexagon", hexagon, true, 1},
        {"open hexagon", hexagon, false, 1},
        {"closed hexagon, two device pixels a point", hexagon, true, 2},
        {"a border a few pixels across", tiny, true, 1},
        {"a sharp turn", QPolygonF{QPointF(10, 10), QPointF(60, 14), QPointF(12, 20)}, false, 1},
    };
    for (const Case& c : cases) {
        // Only the widths grow with the ratio, not the points: at 2 the same hexagon is stroked
        // with widths of 8 and 5.
        const BorderStyle style{QColor(60, 140, 230), 0.25, 4 * c.ratio, 2.5 * c.ratio};
        const BorderPicture picture = rasterizeBorder(c.points, c.closed, style, 1e6);
        ASSERT_FALSE(picture.image.isNull()) << c.what;
        const QImage reference = painted(c.points, c.closed, style, picture);
        int visible = 0;
        int covered = 0;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x) {
                const QRgb ours = picture.image.pixel(x, y);
                const QRgb theirs = reference.pixel(x, y);
                // Counts the pixels the painter touched at all, which sets how many differences
                // are tolerated below.
                covered += qAlpha(theirs) > 0 ? 1 : 0;
                // Edges are smoothed a little differently; nothing else may differ.
                visible += channelDifference(ours, theirs) > 48 ? 1 : 0;
            }
        // Two empty pictures would agree everywhere; this keeps such a match from passing.
        EXPECT_GT(covered, 0) << c.what;
        // Tolerates 2 % of the covered pixels plus two: 1000 covered pixels allow 22. The two
        // extra matter for the tiny border, whose 2 % comes to hardly any pixels.
        EXPECT_LE(visible, covered / 50 + 2) << c.what;
        // The picture holds the whole border: its edges are clear.
        for (int x = 0; x < picture.image.width(); ++x) {
            // A stroke cut off by the picture's top or bottom would leave colour in the first or
            // last row.
            EXPECT_EQ(qAlpha(picture.image.pixel(x, 0)), 0) << c.what;
            EXPECT_EQ(qAlpha(picture.image.pixel(x, picture.image.height() - 1)), 0) << c.what;
        }
    }
}

TEST(BorderRaster, FillsOnlyAClosedBorder)
{
    // The point (30, 30) is 20 away from every side, out of reach of line and shadow, so it shows
    // the fill alone. The point (30, 10) lies on the top side, which the open border has as well.
    const QPolygonF square{QPointF(10, 10), QPointF(50, 10), QPointF(50, 50), QPointF(10, 50)};
    const QColor color(200, 40, 40);
    for (bool closed : {true, false}) {
        const BorderPicture picture = rasterizeBorder(square, closed, BorderStyle{color, 0.25, 4, 2.5}, 1e6);
        // Subtracting the origin turns a point in the border's coordinates into a pixel of the
        // picture.
        const QColor middle = QColor::fromRgba(picture.image.pixel(QPoint(30, 30) - picture.origin));
        if (closed) {
            EXPECT_NEAR(middle.alphaF(), 0.25, 0.01);
            // The stored colour is premultiplied by its opacity, so red reads 200 * 0.25 = 50 and
            // not 200.
            EXPECT_EQ(qRed(picture.image.pixel(QPoint(30, 30) - picture.origin)), qRound(200 * 0.25));
        } else {
            EXPECT_EQ(middle.alpha(), 0);
        }
        // On the line itself: the colour, opaque.
        EXPECT_EQ(picture.image.pixel(QPoint(30, 10) - picture.origin), color.rgba());
    }
}

TEST(BorderRaster, GivesNothingForBordersItCannotDraw)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const BorderStyle style{Qt::red, 0.25, 4, 2.5};
    struct Case {
        const char* what;
        QPolygonF points;
        double largestArea;
    };
    // The limit is on area: 5000 by 5000 is 25 million pixels against a million. The last border
    // is finite, so a test for infinity alone would let it through, yet its width of 2e300 fits no
    // integer.
    for (const Case& c : std::vector<Case>{
             {"one point", QPolygonF{QPointF(1, 1)}, 1e6},
             {"not a number", QPolygonF{QPointF(1, 1), QPointF(nan, 4)}, 1e6},
             {"infinite", QPolygonF{QPointF(1, 1), QPointF(4, inf)}, 1e6},
             {"too large", QPolygonF{QPointF(0, 0), QPointF(5000, 5000)}, 1e6},
             {"far beyond any picture", QPolygonF{QPointF(-1e300, 0), QPointF(1e300, 1)}, 1e6},
         })
        EXPECT_TRUE(rasterizeBorder(c.points, true, style, c.largestArea).image.isNull()) << c.what;
}

TEST(BorderRaster, AWindowGivesTheWholePicturesPixelsThere)
{
    const QPolygonF hexagon{QPointF(40.3, 10.1), QPointF(70.6, 27.4), QPointF(70.6, 62.2),
                            QPointF(40.3, 79.6), QPointF(10.2, 62.2), QPointF(10.2, 27.4)};
    const BorderStyle style{QColor(80, 200, 120), 0.25, 4, 2.5};
    const BorderPicture whole = rasterizeBorder(hexagon, true, style, 1e6);
    ASSERT_FALSE(whole.image.isNull());
    struct Case {
        QRectF window;
        // The last is too small for the whole picture but large enough for the window's part.
        double largestArea;
    };
    // The first window lies wholly in the fill, the second reaches past the left and bottom of the
    // border, and the third covers its upper right corner. The third window's 30 by 30 is 900
    // pixels, under its limit of 2000, while the whole hexagon needs more than 60 by 69.
    for (const Case& c : {Case{QRectF(20.5, 30.25, 17.5, 9.5), 1e6}, Case{QRectF(-50, 50, 80, 400), 1e6},
                          Case{QRectF(60, 0, 30, 30), 2000}}) {
        SCOPED_TRACE(c.window.left());
        const BorderPicture part = rasterizeBorder(hexagon, true, style, c.largestArea, c.window);
        ASSERT_FALSE(part.image.isNull());
        // The part covers the window where the border reaches, and no more than a pixel beyond.
        const QRect covered(part.origin, part.image.size());
        // The window is first cut down to the whole picture, because a part need not cover ground
        // the border never reaches, such as most of the second window's height of 400.
        EXPECT_TRUE(QRectF(covered).adjusted(-1, -1, 1, 1).contains(
            c.window.intersected(QRectF(whole.origin, whole.image.size()))));
        // Shows that the window really narrows the picture: 17.5 wide allows 18 + 2 = 20 columns,
        // the extra two for edges that fall inside a pixel.
        EXPECT_LE(covered.width(), std::ceil(c.window.width()) + 2);
        int compared = 0;
        for (int y = 0; y < part.image.height(); ++y)
            for (int x = 0; x < part.image.width(); ++x) {
                // Goes from a pixel of the part to the border's coordinates and on to the whole
                // picture's pixel, as the two origins differ.
                const QPoint at = part.origin + QPoint(x, y) - whole.origin;
                if (!whole.image.rect().contains(at))
                    continue;
                // Within rounding: distances are worked out from the picture's own origin.
                ASSERT_LE(channelDifference(part.image.pixel(x, y), whole.image.pixel(at)), 2) << x << "," << y;
                ++compared;
            }
        // Pixels outside the whole picture are skipped, so this makes sure enough were left to
        // compare. The first window, the smallest, still holds about 150.
        EXPECT_GT(compared, 100);
    }
    // A window beside the border, or too large a part, gives nothing.
    EXPECT_TRUE(rasterizeBorder(hexagon, true, style, 1e6, QRectF(200, 200, 50, 50)).image.isNull());
    // This window takes in the entire hexagon, so the part is thousands of pixels against a limit
    // of 100.
    EXPECT_TRUE(rasterizeBorder(hexagon, true, style, 100, QRectF(0, 0, 90, 90)).image.isNull());
}
