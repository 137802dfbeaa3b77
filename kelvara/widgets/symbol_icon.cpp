/*
 * Draws vector icons by name. symbolIcon() looks the name up in a table of drawing functions and
 * wraps the match, or a fallback, in an icon engine. When Qt asks for painting or a pixmap, the
 * engine picks the colour, maps the 24-unit box onto the largest centred square of the target and
 * calls the function. The functions build paths and pass them to stroke() or fill(), which switch
 * off the brush or the pen. A function that changes the painter for one part restores it before
 * the next, because the later parts count on the state the engine set.
 */
#include "widgets/symbol_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <map>

namespace kelvara {
namespace {

// Every symbol is drawn in a 24 × 24 box; the painter arrives scaled to the target rectangle with
// a round pen of the symbol's colour and a solid brush of the same colour.
constexpr qreal kBox = 24.0;
// Measured in box units, so lines thin out with the icon: at 10 pixels a stroke is 1.8 × 10 / 24 =
// 0.75 pixels wide.
constexpr qreal kStroke = 1.8;

using Drawer = void (*)(QPainter&);

// Draws the line alone. The painter arrives with a solid brush, and drawPath() would use it to
// fill even an open path, as if its ends were joined.
void stroke(QPainter& p, const QPainterPath& path)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

// Draws the area alone. With the pen left on, the shape would grow by half a stroke, 0.9 units, on
// each side, and cut-out holes would shrink by as much.
void fill(QPainter& p, const QPainterPath& path)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.drawPath(path);
    p.restore();
}

// Joins the points in order and leaves the path open; a caller that wants a closed outline repeats
// the first point. An empty list gives an empty path.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath roundedRect(QRectF rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A four-pointed star with concave sides, as in a sparkle.
QPainterPath sparkle(QPointF c, qreal r)
{
    // The control points sit close to the centre and pull the sides inwards. At half the radius
    // they would lie on the straight line between two tips and the sides would be flat; for r =
    // 8.5 they are 1.53 away from the centre on each axis.
    const qreal k = r * 0.18;
    QPainterPath path(QPointF(c.x(), c.y() - r));
    path.quadTo(QPointF(c.x() + k, c.y() - k), QPointF(c.x() + r, c.y()));
    path.quadTo(QPointF(c.x() + k, c.y() + k), QPointF(c.x(), c.y() + r));
    path.quadTo(QPointF(c.x() - k, c.y() + k), QPointF(c.x() - r, c.y()));
    path.quadTo(QPointF(c.x() - k, c.y() - k), QPointF(c.x(), c.y() - r));
    path.closeSubpath();
    return path;
}

// A five-pointed star, point up.
QPainterPath star(QPointF c, qreal outer)
{
    const qreal inner = outer * 0.42;
    QPolygonF polygon;
    // Ten corners, 36 degrees apart, alternate between the outer and the inner radius. The first
    // is at −90 degrees, which is up because y grows downwards; the next, an inner one, is at −54.
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        polygon << QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

// A regular hexagon with a corner at the top.
QPainterPath hexagon(QPointF c, qreal r)
{
    QPolygonF polygon;
    for (int i = 0; i < 6; ++i) {
        // Starts at the top and goes round in steps of 60 degrees; the distance between
        // neighbouring corners equals r.
        const qreal angle = -M_PI / 2 + i * M_PI / 3;
        polygon << QPointF(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

// A waving flag with straight vertical ends. The bottom edge is traced from right to left, but its
// control points have the same offsets at the same x as those of the top edge, so both waves run
// parallel and the height stays constant.
QPainterPath flagShape(qreal x, qreal top, qreal width, qreal height)
{
    QPainterPath path(QPointF(x, top));
    path.cubicTo(QPointF(x + width * 0.35, top - 1.2), QPointF(x + width * 0.65, top + 1.2),
                 QPointF(x + width, top));
    path.lineTo(x + width, top + height);
    path.cubicTo(QPointF(x + width * 0.65, top + height + 1.2),
                 QPointF(x + width * 0.35, top + height - 1.2), QPointF(x, top + height));
    path.closeSubpath();
    return path;
}

void drawSparkles(QPainter& p)
{
    fill(p, sparkle(QPointF(10, 13.5), 8.5));
    fill(p, sparkle(QPointF(18.5, 5.5), 4));
    fill(p, sparkle(QPointF(19, 18.5), 2.8));
}

void drawListStar(QPainter& p)
{
    for (int i = 0; i < 3; ++i) {
        // The rows lie at 5.5, 12 and 18.5, which centres the middle one in the box.
        const qreal y = 5.5 + i * 6.5;
        fill(p, star(QPointF(4.5, y), 3.2));
        stroke(p, polyline({QPointF(10, y), QPointF(21, y)}));
    }
}

void drawHexagon(QPainter& p)
{
    stroke(p, hexagon(QPointF(12, 12), 9.5));
}

void drawCurvePath(QPainter& p)
{
    stroke(p, circle(QPointF(4.5, 4.5), 2.5));
    fill(p, circle(QPointF(19.5, 19.5), 2.8));
    QPainterPath path(QPointF(7, 6));
    // The control points lie far to the right and then far to the left, which bends the line into
    // an S between the two circles.
    path.cubicTo(QPointF(22, 6), QPointF(2, 18), QPointF(17, 18.5));
    p.save();
    // Works on a copy of the current pen, so the colour, width and round caps set by the engine
    // carry over.
    QPen pen = p.pen();
    // Dash lengths count in pen widths: 1.2 × 1.8 = 2.16 units drawn and 2.88 left out. The round
    // caps add 0.9 at both ends of a dash, so the visible gap is about 1.1 units.
    pen.setDashPattern({1.2, 1.6});
    p.setPen(pen);
    stroke(p, path);
    p.restore();
}

void drawCirclesHexagonGrid(QPainter& p)
{
    fill(p, circle(QPointF(12, 12), 3.2));
    // The outer centres are 7.6 from the middle and therefore also 7.6 from each other. With a
    // diameter of 6.4 per dot, the same gap of 1.2 units remains between all neighbours.
    for (int i = 0; i < 6; ++i) {
        const qreal angle = i * M_PI / 3;
        fill(p, circle(QPointF(12 + 7.6 * std::cos(angle), 12 + 7.6 * std::sin(angle)), 3.2));
    }
}

void drawSkew(QPainter& p)
{
    // A parallelogram: top and bottom are both 13.5 units long, with the top shifted 5.5 to the
    // right.
    QPainterPath path(QPointF(8, 5));
    path.lineTo(21.5, 5);
    path.lineTo(16, 19);
    path.lineTo(2.5, 19);
    path.closeSubpath();
    stroke(p, path);
}

void drawTextFormat(QPainter& p)
{
    // A large and a small letter A, drawn as strokes so no font is needed.
    stroke(p, polyline({QPointF(1.5, 20), QPointF(7.5, 4), QPointF(13.5, 20)}));
    stroke(p, polyline({QPointF(4, 14), QPointF(11, 14)}));
    QPainterPath small;
    small.addEllipse(QRectF(14.5, 12, 6, 8));
    stroke(p, small);
    // The stem runs along x = 20.5, the right edge of the oval, so the two touch and read as one
    // letter.
    stroke(p, polyline({QPointF(20.5, 11.5), QPointF(20.5, 20)}));
}

void drawSquareAndArrowDown(QPainter& p)
{
    // The top of the box stays open between x = 8 and x = 16 to let the arrow through.
    stroke(p, polyline({QPointF(8, 9), QPointF(4.5, 9), QPointF(4.5, 21.5), QPointF(19.5, 21.5),
                        QPointF(19.5, 9), QPointF(16, 9)}));
    stroke(p, polyline({QPointF(12, 2), QPointF(12, 15.5)}));
    stroke(p, polyline({QPointF(8, 11.5), QPointF(12, 15.5), QPointF(16, 11.5)}));
}

void drawBuildings(QPainter& p)
{
    QPainterPath tall = roundedRect(QRectF(3, 3, 10, 19), 1);
    QPainterPath low = roundedRect(QRectF(14, 9, 7, 13), 1);
    QPainterPath windows;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column)
            windows.addRect(QRectF(5 + column * 4, 5.5 + row * 3.8, 2, 2));
    for (int row = 0; row < 3; ++row)
        windows.addRect(QRectF(16.5, 11.5 + row * 3.4, 2, 1.8));
    // The windows are subtracted from the walls, not painted over them, so whatever lies behind
    // the icon shows through and no background colour has to be known.
    fill(p, tall.united(low).subtracted(windows));
}

// The parts are placed relative to the head's centre and sized by scale, so the whole reaches from
// headY − 2.3 × scale down to headY + 15.5 × scale. Check both ends against the 24-unit box when
// changing the arguments.
QPainterPath figure(qreal x, qreal headY, qreal scale)
{
    QPainterPath path = circle(QPointF(x, headY), 2.3 * scale);
    path.addRoundedRect(QRectF(x - 3 * scale, headY + 3.3 * scale, 6 * scale, 7.5 * scale),
                        2 * scale, 2 * scale);
    path.addRoundedRect(QRectF(x - 2.2 * scale, headY + 9.5 * scale, 1.9 * scale, 6 * scale),
                        0.9 * scale, 0.9 * scale);
    path.addRoundedRect(QRectF(x + 0.3 * scale, headY + 9.5 * scale, 1.9 * scale, 6 * scale),
                        0.9 * scale, 0.9 * scale);
    return path;
}

void drawFigures(QPainter& p)
{
    // The head heights are chosen together with the scales: the feet end at 3.5 + 17.05 = 20.55
    // and 7.5 + 13.18 = 20.68, so both figures stand on nearly the same ground.
    fill(p, figure(7.5, 3.5, 1.1));
    fill(p, figure(17.5, 7.5, 0.85));
}

void drawPersonTextRectangle(QPainter& p)
{
    QPainterPath card = roundedRect(QRectF(1.5, 4, 21, 16), 3);
    // Head, shoulders and three text lines are collected in one path without overlapping, then cut
    // out of the card in a single step.
    QPainterPath cutout = circle(QPointF(7.5, 10), 2.4);
    QPainterPath shoulders;
    shoulders.addRoundedRect(QRectF(3.5, 13.5, 8, 4), 2, 2);
    cutout.addPath(shoulders);
    cutout.addRect(QRectF(13.5, 8.5, 6.5, 1.6));
    cutout.addRect(QRectF(13.5, 12, 6.5, 1.6));
    cutout.addRect(QRectF(13.5, 15.5, 4.5, 1.6));
    fill(p, card.subtracted(cutout));
}

void drawCubeTransparent(QPainter& p)
{
    const QPointF top(12, 2.5), left(3.5, 7.2), right(20.5, 7.2), centre(12, 12),
        bottomLeft(3.5, 16.8), bottomRight(20.5, 16.8), bottom(12, 21.5);
    QPainterPath faces;
    faces.addPolygon(QPolygonF({top, right, centre, left}));
    faces.closeSubpath();
    p.save();
    // Multiplies the opacity instead of setting it, so one already in force on the painter still
    // counts. The restore below brings the edges back to full strength.
    p.setOpacity(p.opacity() * 0.45);
    fill(p, faces);
    p.restore();
    QPainterPath outline;
    // Repeats the top corner at the end, since the polygon is not closed by itself.
    outline.addPolygon(QPolygonF({top, right, bottomRight, bottom, bottomLeft, left, top}));
    stroke(p, outline);
    stroke(p, polyline({left, centre, right}));
    stroke(p, polyline({centre, bottom}));
}

void drawScroll(QPainter& p)
{
    QPainterPath sheet = roundedRect(QRectF(5, 3, 13, 17), 1.5);
    sheet.addEllipse(QRectF(15, 2, 5, 5));
    sheet.addEllipse(QRectF(3, 17, 5, 5));
    sheet.addRect(QRectF(5.5, 17, 13, 4.5));
    // The bars end at y = 16 and at x = 15, so they cut the plain sheet and stay clear of the
    // rounded ends.
    QPainterPath lines;
    lines.addRect(QRectF(8, 7.5, 7, 1.5));
    lines.addRect(QRectF(8, 11, 7, 1.5));
    lines.addRect(QRectF(8, 14.5, 5, 1.5));
    fill(p, sheet.subtracted(lines));
}

void drawInsetDashedSquare(QPainter& p)
{
    p.save();
    QPen pen = p.pen();
    pen.setDashPattern({1.5, 1.5});
    // Flat caps keep dashes and gaps equal, 1.5 × 1.8 = 2.7 units each. The round caps of the
    // incoming pen would lengthen each dash by 1.8 and nearly close the gaps.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    stroke(p, roundedRect(QRectF(2.5, 2.5, 19, 19), 3));
    p.restore();
    fill(p, roundedRect(QRectF(7, 7, 10, 10), 1.5));
}

void drawFlagsCrossed(QPainter& p)
{
    stroke(p, polyline({QPointF(3, 22), QPointF(12, 3)}));
    stroke(p, polyline({QPointF(21, 22), QPointF(12, 3)}));
    p.save();
    // Moving the origin to the point where the poles meet and turning by 25 degrees lays the y
    // axis along the pole to (3, 22), which leans by about 25.3 degrees. The flag can then be
    // given in upright coordinates.
    p.translate(12, 3);
    p.rotate(25);
    fill(p, flagShape(0.5, 1, 8, 6));
    // Without this restore the second move and turn would be added to the first.
    p.restore();
    p.save();
    p.translate(12, 3);
    p.rotate(-25);
    fill(p, flagShape(-8.5, 1, 8, 6));
    p.restore();
}

void drawPlus(QPainter& p)
{
    stroke(p, polyline({QPointF(12, 3), QPointF(12, 21)}));
    stroke(p, polyline({QPointF(3, 12), QPointF(21, 12)}));
}

void drawChevronDown(QPainter& p)
{
    stroke(p, polyline({QPointF(5, 9), QPointF(12, 16), QPointF(19, 9)}));
}

void drawChevronRight(QPainter& p)
{
    stroke(p, polyline({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
}

void drawChevronUpDown(QPainter& p)
{
    stroke(p, polyline({QPointF(7, 9), QPointF(12, 4), QPointF(17, 9)}));
    stroke(p, polyline({QPointF(7, 15), QPointF(12, 20), QPointF(17, 15)}));
}

void drawFlagFill(QPainter& p)
{
    stroke(p, polyline({QPointF(5, 2.5), QPointF(5, 22)}));
    fill(p, flagShape(6, 3.5, 14, 10));
}

void drawSidebarLeft(QPainter& p)
{
    stroke(p, roundedRect(QRectF(2, 4, 20, 16), 3));
    stroke(p, polyline({QPointF(9, 4), QPointF(9, 20)}));
    // Three short rows at y = 8, 11 and 14, within the narrow part left of the divider.
    for (int i = 0; i < 3; ++i)
        stroke(p, polyline({QPointF(4.5, 8 + i * 3), QPointF(6.5, 8 + i * 3)}));
}

void drawStarSquareOnSquare(QPainter& p)
{
    // The rear square is drawn as an open line that stops short of the front one. Both have the
    // same colour, so an overlap would merge them; with the round caps counted, a gap of 1.1 units
    // remains at both ends.
    stroke(p, polyline({QPointF(6, 5.5), QPointF(6, 4), QPointF(20, 4), QPointF(20, 18),
                        QPointF(18.5, 18)}));
    QPainterPath front = roundedRect(QRectF(2.5, 7.5, 14, 14), 2.5);
    fill(p, front.subtracted(star(QPointF(9.5, 14.8), 5)));
}

void drawCheckmark(QPainter& p)
{
    stroke(p, polyline({QPointF(4, 12.5), QPointF(9.5, 18), QPointF(20, 5.5)}));
}

void drawWarningTriangle(QPainter& p)
{
    QPainterPath triangle(QPointF(12, 2.5));
    triangle.lineTo(22.5, 21);
    triangle.lineTo(1.5, 21);
    triangle.closeSubpath();
    QPainterPath mark;
    mark.addRoundedRect(QRectF(10.8, 8, 2.4, 7.5), 1.2, 1.2);
    // The dot begins at y = 16.6, 1.1 units below the end of the bar, which keeps the two parts of
    // the mark apart.
    mark.addEllipse(QPointF(12, 18), 1.4, 1.4);
    fill(p, triangle.subtracted(mark));
}

void drawMinus(QPainter& p)
{
    // Lies exactly where the horizontal bar of drawPlus() does, so the two icons line up side by
    // side.
    stroke(p, polyline({QPointF(3, 12), QPointF(21, 12)}));
}

void drawPencilCircleFill(QPainter& p)
{
    // A pencil cut out of a filled disc, its tip towards the lower left.
    QPainterPath pencil;
    pencil.moveTo(15.2, 5.6);
    pencil.lineTo(18.4, 8.8);
    pencil.lineTo(9.6, 17.6);
    pencil.lineTo(5.4, 18.6);
    pencil.lineTo(6.4, 14.4);
    pencil.closeSubpath();
    QPainterPath band;
    band.moveTo(13.4, 7.4);
    band.lineTo(16.6, 10.6);
    band.lineTo(16.0, 11.2);
    band.lineTo(12.8, 8.0);
    band.closeSubpath();
    // The band is taken out of the pencil before the pencil is taken out of the disc. It therefore
    // stays filled and separates the pencil's blunt end from its shaft.
    fill(p, circle(QPointF(12, 12), 11).subtracted(pencil.subtracted(band)));
}

void drawDiceFill(QPainter& p)
{
    QPainterPath die = roundedRect(QRectF(2.5, 2.5, 19, 19), 4.5);
    QPainterPath pips;
    for (const QPointF& centre : {QPointF(7.5, 7.5), QPointF(16.5, 7.5), QPointF(12, 12),
                                  QPointF(7.5, 16.5), QPointF(16.5, 16.5)})
        pips.addEllipse(centre, 1.8, 1.8);
    fill(p, die.subtracted(pips));
}

void drawDeleteBackward(QPainter& p)
{
    QPainterPath key(QPointF(8.5, 5));
    key.lineTo(20, 5);
    // The right corners are rounded by curves whose control point is the square corner, here (22,
    // 5); the left side runs to a point at (1.5, 12).
    key.quadTo(22, 5, 22, 7);
    key.lineTo(22, 17);
    key.quadTo(22, 19, 20, 19);
    key.lineTo(8.5, 19);
    key.lineTo(1.5, 12);
    key.closeSubpath();
    stroke(p, key);
    stroke(p, polyline({QPointF(11.5, 9), QPointF(17.5, 15)}));
    stroke(p, polyline({QPointF(17.5, 9), QPointF(11.5, 15)}));
}

// A lower-case "e" that fills most of the ring, its bar and bowl drawn heavier than the ring: at
// the size of a line of text a thin capital E in a ring reads as a copyright sign.
void drawECircle(QPainter& p)
{
    stroke(p, circle(QPointF(12, 12), 10.5));
    QPainterPath letter;
    letter.moveTo(6.5, 12.5);
    letter.lineTo(17.5, 12.5);
    // The arc starts at 0 degrees, which is (17.5, 12.5), the point where the bar ends, so arcTo()
    // adds no extra connecting line. A positive sweep runs counterclockwise over the top; stopping
    // at 305 leaves the 55-degree opening at the lower right.
    letter.arcTo(QRectF(6.5, 6.5, 11, 12), 0, 305);
    p.save();
    QPen heavy = p.pen();
    heavy.setWidthF(kStroke * 1.5);
    p.setPen(heavy);
    stroke(p, letter);
    p.restore();
}

void drawTrash(QPainter& p)
{
    stroke(p, polyline({QPointF(3, 6), QPointF(21, 6)}));
    stroke(p, polyline({QPointF(9, 6), QPointF(9.5, 3), QPointF(14.5, 3), QPointF(15, 6)}));
    stroke(p, polyline({QPointF(5, 6), QPointF(6.2, 21), QPointF(17.8, 21), QPointF(19, 6)}));
    stroke(p, polyline({QPointF(10, 10), QPointF(10, 17.5)}));
    stroke(p, polyline({QPointF(14, 10), QPointF(14, 17.5)}));
}

void drawMagnifyingGlass(QPainter& p)
{
    stroke(p, circle(QPointF(10, 10), 6.5));
    // The handle starts about 6.8 units from the lens's centre, within the width of the ring's
    // stroke, so no gap shows between them.
    stroke(p, polyline({QPointF(14.8, 14.8), QPointF(21, 21)}));
}

void drawChevronDownCircle(QPainter& p)
{
    stroke(p, circle(QPointF(12, 12), 9.5));
    stroke(p, polyline({QPointF(7.5, 10), QPointF(12, 14.5), QPointF(16.5, 10)}));
}

void drawChevronForwardCircle(QPainter& p)
{
    stroke(p, circle(QPointF(12, 12), 9.5));
    stroke(p, polyline({QPointF(10, 7.5), QPointF(14.5, 12), QPointF(10, 16.5)}));
}

void drawSmallCircleFillCircle(QPainter& p)
{
    stroke(p, circle(QPointF(12, 12), 9));
    fill(p, circle(QPointF(12, 12), 4));
}

void drawFigureStand(QPainter& p)
{
    fill(p, figure(12, 3.5, 1.2));
}

void drawLockFill(QPainter& p)
{
    QPainterPath shackle(QPointF(7.5, 11));
    shackle.lineTo(QPointF(7.5, 7.5));
    // The control points at y = 1.5 are not reached: the arch peaks at (7.5 + 3 × 1.5 + 3 × 1.5 +
    // 7.5) / 8 = 3.
    shackle.cubicTo(QPointF(7.5, 1.5), QPointF(16.5, 1.5), QPointF(16.5, 7.5));
    shackle.lineTo(QPointF(16.5, 11));
    stroke(p, shackle);
    // The body begins at y = 10.5, above the shackle's ends at 11, and so hides their round caps.
    fill(p, roundedRect(QRectF(4.5, 10.5, 15, 11), 2.5));
}

void drawQuestionMarkCircle(QPainter& p)
{
    stroke(p, circle(QPointF(12, 12), 10));
    QPainterPath hook(QPointF(8.8, 9.6));
    // The first curve forms the bowl; the second leads from its right end back to the middle,
    // above the dot.
    hook.cubicTo(QPointF(8.8, 5.6), QPointF(15.2, 5.6), QPointF(15.2, 9.6));
    hook.cubicTo(QPointF(15.2, 11.8), QPointF(12, 12), QPointF(12, 14.4));
    stroke(p, hook);
    fill(p, circle(QPointF(12, 17.6), 1.2));
}

// The symbols of the star map's controls and of its system card.
void drawTagFill(QPainter& p)
{
    QPainterPath tag(QPointF(3, 4.5));
    tag.lineTo(QPointF(11, 3));
    tag.lineTo(QPointF(21, 13));
    tag.lineTo(QPointF(13, 21));
    tag.lineTo(QPointF(3, 11));
    tag.closeSubpath();
    fill(p, tag.subtracted(circle(QPointF(7.5, 7.5), 1.8)));
}

void drawXmarkCircleFill(QPainter& p)
{
    QPainterPath cross;
    cross.addPolygon(QPolygonF({QPointF(7, 8.4), QPointF(8.4, 7), QPointF(17, 15.6), QPointF(15.6, 17)}));
    cross.closeSubpath();
    QPainterPath other;
    other.addPolygon(QPolygonF({QPointF(15.6, 7), QPointF(17, 8.4), QPointF(8.4, 17), QPointF(7, 15.6)}));
    other.closeSubpath();
    // The bars are merged with united() because two overlapping pieces in one path follow the
    // odd-even rule by default: their crossing would count as outside, and the middle of the cross
    // would stay filled.
    fill(p, circle(QPointF(12, 12), 11).subtracted(cross.united(other)));
}

void drawQuestionMarkCircleFill(QPainter& p)
{
    QPainterPath hook(QPointF(8.8, 9.6));
    hook.cubicTo(QPointF(8.8, 5.6), QPointF(15.2, 5.6), QPointF(15.2, 9.6));
    hook.cubicTo(QPointF(15.2, 11.8), QPointF(12, 12), QPointF(12, 14.4));
    QPainterPathStroker stroker;
    stroker.setWidth(2.2);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath mark = stroker.createStroke(hook).united(circle(QPointF(12, 17.6), 1.4));
    fill(p, circle(QPointF(12, 12), 11).subtracted(mark));
}

void drawDocOnDoc(QPainter& p)
{
    // Just the uncovered edges of the rear page are drawn, because the front page is an outline
    // and would not hide the rest.
    stroke(p, polyline({QPointF(5, 16.5), QPointF(3.5, 16.5), QPointF(3.5, 2.5), QPointF(14.5, 2.5),
                        QPointF(14.5, 5)}));
    stroke(p, roundedRect(QRectF(8.5, 7, 12, 15), 2));
}

void drawArrowCounterclockwiseCircle(QPainter& p)
{
    stroke(p, circle(QPointF(12, 12), 10.5));
    QPainterPath arc;
    // Puts the start on the arc itself, at 150 degrees or about (7.2, 9.25), with no line leading
    // there. The negative sweep runs clockwise away from the arrowhead and leaves a gap of 80
    // degrees.
    arc.arcMoveTo(QRectF(6.5, 6.5, 11, 11), 150);
    arc.arcTo(QRectF(6.5, 6.5, 11, 11), 150, -280);
    stroke(p, arc);
    stroke(p, polyline({QPointF(5.6, 7.4), QPointF(7.2, 10.6), QPointF(10.4, 9.2)}));
}

void drawUnknown(QPainter& p)
{
    stroke(p, roundedRect(QRectF(2.5, 2.5, 19, 19), 3));
    QPainterPath hook(QPointF(8.5, 9.5));
    hook.cubicTo(QPointF(8.5, 5), QPointF(15.5, 5), QPointF(15.5, 9.5));
    hook.cubicTo(QPointF(15.5, 12), QPointF(12, 12), QPointF(12, 14.5));
    stroke(p, hook);
    fill(p, circle(QPointF(12, 18), 1.2));
}

// A magnifying glass with two arrows pointing out of its lens to the corners.
void drawMagnifyingGlassFit(QPainter& p)
{
    stroke(p, circle(QPointF(10, 10), 7));
    stroke(p, polyline({QPointF(15, 15), QPointF(21.5, 21.5)}));
    stroke(p, polyline({QPointF(7, 7), QPointF(13, 13)}));
    stroke(p, polyline({QPointF(7, 10), QPointF(7, 7), QPointF(10, 7)}));
    stroke(p, polyline({QPointF(13, 10), QPointF(13, 13), QPointF(10, 13)}));
}

void drawTray(QPainter& p)
{
    stroke(p, polyline({QPointF(3, 13), QPointF(6, 5), QPointF(18, 5), QPointF(21, 13)}));
    stroke(p, polyline({QPointF(3, 13), QPointF(3, 19), QPointF(21, 19), QPointF(21, 13), QPointF(15.5, 13),
                        QPointF(14.5, 15.5), QPointF(9.5, 15.5), QPointF(8.5, 13), QPointF(3, 13)}));
}

void drawArrowUpArrowDown(QPainter& p)
{
    stroke(p, polyline({QPointF(8, 19), QPointF(8, 4)}));
    stroke(p, polyline({QPointF(4, 8), QPointF(8, 4), QPointF(12, 8)}));
    stroke(p, polyline({QPointF(16, 5), QPointF(16, 20)}));
    stroke(p, polyline({QPointF(12, 16), QPointF(16, 20), QPointF(20, 16)}));
}

void drawLinesDecreaseCircle(QPainter& p)
{
    stroke(p, circle(QPointF(12, 12), 10));
    // The lines are 10, 6 and 2 units long, all centred on x = 12.
    stroke(p, polyline({QPointF(7, 8.5), QPointF(17, 8.5)}));
    stroke(p, polyline({QPointF(9, 12), QPointF(15, 12)}));
    stroke(p, polyline({QPointF(11, 15.5), QPointF(13, 15.5)}));
}

void drawChevronBackward(QPainter& p)
{
    stroke(p, polyline({QPointF(15, 5), QPointF(8, 12), QPointF(15, 19)}));
}

void drawFlagSlash(QPainter& p)
{
    stroke(p, polyline({QPointF(5, 2.5), QPointF(5, 22)}));
    // Outlined, unlike the flag in drawFlagFill(), so that the slash in the same colour stays
    // visible across it.
    stroke(p, flagShape(6, 3.5, 14, 10));
    stroke(p, polyline({QPointF(2.5, 2.5), QPointF(21.5, 21.5)}));
}

// The one list that lookup, isKnownSymbol() and knownSymbols() share; a new symbol needs a drawing
// function and a row here. Names must be unique, since the map keeps one entry per key and drops a
// repeated one without an error.
const std::map<QString, Drawer>& drawers()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::map<QString, Drawer> table{
        {QStringLiteral("arrow.up.left.and.down.right.magnifyingglass"), drawMagnifyingGlassFit},
        {QStringLiteral("building.2.fill"), drawBuildings},
        {QStringLiteral("checkmark"), drawCheckmark},
        {QStringLiteral("chevron.down"), drawChevronDown},
        {QStringLiteral("chevron.down.circle"), drawChevronDownCircle},
        {QStringLiteral("chevron.forward.circle"), drawChevronForwardCircle},
        {QStringLiteral("chevron.right"), drawChevronRight},
        {QStringLiteral("chevron.up.chevron.down"), drawChevronUpDown},
        {QStringLiteral("circles.hexagongrid.fill"), drawCirclesHexagonGrid},
        {QStringLiteral("cube.transparent.fill"), drawCubeTransparent},
        {QStringLiteral("delete.backward"), drawDeleteBackward},
        {QStringLiteral("dice.fill"), drawDiceFill},
        {QStringLiteral("e.circle"), drawECircle},
        {QStringLiteral("exclamationmark.triangle.fill"), drawWarningTriangle},
        {QStringLiteral("figure.stand.and.figure.teen"), drawFigures},
        {QStringLiteral("flag.2.crossed"), drawFlagsCrossed},
        {QStringLiteral("flag.fill"), drawFlagFill},
        {QStringLiteral("flag.slash"), drawFlagSlash},
        {QStringLiteral("hexagon"), drawHexagon},
        {QStringLiteral("inset.filled.square.dashed.micro"), drawInsetDashedSquare},
        {QStringLiteral("list.star"), drawListStar},
        {QStringLiteral("figure.stand"), drawFigureStand},
        {QStringLiteral("lock.fill"), drawLockFill},
        {QStringLiteral("magnifyingglass"), drawMagnifyingGlass},
        {QStringLiteral("smallcircle.fill.circle"), drawSmallCircleFillCircle},
        {QStringLiteral("minus"), drawMinus},
        {QStringLiteral("pencil.circle.fill"), drawPencilCircleFill},
        {QStringLiteral("person.text.rectangle.fill"), drawPersonTextRectangle},
        {QStringLiteral("plus"), drawPlus},
        {QStringLiteral("point.topleft.down.to.point.bottomright.curvepath"), drawCurvePath},
        {QStringLiteral("questionmark.circle"), drawQuestionMarkCircle},
        {QStringLiteral("scroll.fill"), drawScroll},
        {QStringLiteral("sidebar.left"), drawSidebarLeft},
        {QStringLiteral("skew"), drawSkew},
        {QStringLiteral("sparkles"), drawSparkles},
        {QStringLiteral("square.and.arrow.down"), drawSquareAndArrowDown},
        {QStringLiteral("star.square.on.square.fill"), drawStarSquareOnSquare},
        {QStringLiteral("textformat"), drawTextFormat},
        {QStringLiteral("trash"), drawTrash},
        {QStringLiteral("tray"), drawTray},
        {QStringLiteral("arrow.up.arrow.down"), drawArrowUpArrowDown},
        {QStringLiteral("line.3.horizontal.decrease.circle"), drawLinesDecreaseCircle},
        {QStringLiteral("chevron.backward"), drawChevronBackward},
        {QStringLiteral("tag.fill"), drawTagFill},
        {QStringLiteral("xmark.circle.fill"), drawXmarkCircleFill},
        {QStringLiteral("questionmark.circle.fill"), drawQuestionMarkCircleFill},
        {QStringLiteral("doc.on.doc"), drawDocOnDoc},
        {QStringLiteral("arrow.counterclockwise.circle"), drawArrowCounterclockwiseCircle},
    };
    return table;
}

// Paints the symbol afresh for the size asked for, so it stays sharp at any size and no bitmap has
// to be stretched.
class SymbolIconEngine : public QIconEngine {
public:
    SymbolIconEngine(Drawer drawer, QColor color) : m_drawer(drawer), m_color(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // An invalid colour stands for the application's text colour. It is looked up at each
        // paint, so a changed palette takes effect the next time the icon is painted.
        QColor color = m_color.isValid() ? m_color : QGuiApplication::palette().color(QPalette::WindowText);
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.4);
        // The shorter side decides, which keeps the symbol square. In a 30 × 20 rectangle the side
        // is 20, the drawing moves 5 to the right, and the scale is 20 / 24.
        const qreal side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
        // Must follow the translation: in the other order the offsets would be scaled as well and
        // the symbol would sit off centre.
        painter->scale(side / kBox, side / kBox);
        painter->setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(color);
        m_drawer(*painter);
        // The painter belongs to the caller, so its transform, pen, brush and hints are put back.
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // A squeezed button may ask for nothing; there is nothing to paint into then.
        if (size.isEmpty())
            return {};
        // For a size of 10 × 10 and a scale of 2 this allocates 20 × 20 pixels. With the ratio set
        // below, the painter still works in 10 × 10 units.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        // A new pixmap has undefined contents, so it is cleared before the symbol is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        // Passes the size asked for and not the pixmap's pixel size; with a ratio of 2 the latter
        // would draw the symbol twice too large.
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // QIcon calls this when it needs an engine of its own; the caller owns the copy.
    QIconEngine* clone() const override { return new SymbolIconEngine(m_drawer, m_color); }

private:
    // Called without a null check: symbolIcon() passes either a table entry or drawUnknown.
    Drawer m_drawer;
    QColor m_color;
};

} // namespace

QIcon symbolIcon(const QString& name, const QColor& color)
{
    const auto& table = drawers();
    const auto found = table.find(name);
    // The icon takes ownership of the engine. An unknown name still yields a usable icon, so
    // callers that need to tell the difference ask isKnownSymbol().
    return QIcon(new SymbolIconEngine(found == table.end() ? drawUnknown : found->second, color));
}

bool isKnownSymbol(const QString& name)
{
    return drawers().count(name) > 0;
}

// The names come in the map's ascending key order, not in the order of the table's rows; the
// fallback has no name and is left out.
QStringList knownSymbols()
{
    QStringList names;
    for (const auto& entry : drawers())
        names << entry.first;
    return names;
}

} // namespace kelvara
