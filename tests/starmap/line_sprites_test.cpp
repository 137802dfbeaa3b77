// Copied short lines look as the painter's own antialiased lines of the same pen.
#include "map_fixtures.h"
#include "starmap/line_sprites.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <cmath>

using namespace kelvara;
using namespace kelvara::test;


TEST(LineSprites, LookAsStrokedLinesInEveryDirectionWidthAndColour)
{
    const QColor background = QColor::fromRgbF(0.05f, 0.06f, 0.1f);
    LineSprites sprites;
    int copied = 0;
    for (const double width : {1.8, 3.0})
        for (const QColor& color : {QColor(Qt::red), QColor(40, 200, 90), QColor(250, 250, 120, 160)})
            for (int turn = 0; turn < 16; ++turn) {
                const double angle = turn * M_PI / 8 + 0.1;
                // A quarter-pixel start, and one a little off it: the copy moves by less than a
                // quarter of a pixel.
                for (const QPointF start : {QPointF(20.25, 20.5), QPointF(20.37, 19.91)}) {
                    const QLineF line(start, start + 14 * QPointF(std::cos(angle), std::sin(angle)));
                    ASSERT_TRUE(LineSprites::fits(line, width));
                    QImage stroked(40, 40, QImage::Format_ARGB32_Premultiplied);
                    stroked.fill(background);
                    QImage copy = stroked;
                    {
                        QPainter painter(&stroked);
                        painter.setRenderHint(QPainter::Antialiasing, true);
                        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
                        painter.drawLine(line);
                    }
                    {
                        QPainter painter(&copy);
                        painter.setRenderHint(QPainter::Antialiasing, true);
                        ASSERT_TRUE(LineSprites::canDraw(painter));
                        sprites.draw(painter, line, width, color.rgba());
                    }
                    const int largest = largestDifference(stroked, copy);
                    // On the quarter pixel the same pixels but for a faint shade (the direction is
                    // kept to a 64th of a pixel); off it, the smoothed edges shift a little.
                    const bool onQuarter = start == QPointF(20.25, 20.5);
                    EXPECT_LE(largest, onQuarter ? 8 : 80) << width << " " << turn << " " << color.name().toStdString();
                    ++copied;
                }
            }
    EXPECT_EQ(copied, 2 * 3 * 16 * 2);
    // The masks do not depend on the colour.
    EXPECT_EQ(sprites.maskCount(), size_t(2 * 16 * 2));
}

TEST(LineSprites, AreOnlyForShortLinesOnPlainImages)
{
    EXPECT_FALSE(LineSprites::fits(QLineF(0, 0, 60, 0), 2));
    EXPECT_FALSE(LineSprites::fits(QLineF(0, 0, 10, 0), 12));
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    QPainter painter(&image);
    EXPECT_FALSE(LineSprites::canDraw(painter));
}
