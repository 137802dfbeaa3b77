// Sprites blended straight into the painter's image give the pixels drawImage gives.
#include "starmap/sprite_blend.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <random>

using namespace kelvara;

namespace {

// The engine comes in by reference, so successive calls go on in its sequence and give different
// images, while the fixed seed in the test keeps the draws repeatable.
QImage randomPremultiplied(QSize size, std::mt19937& engine)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // Transparent, opaque and partly covered pixels alike.
            const int kind = int(engine() % 3);
            const int alpha = kind == 0 ? 0 : kind == 1 ? 255 : int(engine() % 256);
            // The premultiplied format needs every colour channel to be at most alpha;
            // qPremultiply scales them, so red 200 at alpha 128 becomes about 100, and alpha 0
            // clears the whole pixel.
            image.setPixel(x, y, qPremultiply(qRgba(int(engine() % 256), int(engine() % 256), int(engine() % 256), alpha)));
        }
    return image;
}

} // namespace

TEST(SpriteBlend, GivesThePixelsOfDrawImageAlsoCutAtTheImageBorder)
{
    std::mt19937 engine(7);
    const QImage background = randomPremultiplied(QSize(40, 30), engine);
    // The image is 40 by 30 and the sprite 9 by 7: the first position fits inside, (-3, -2) cuts
    // left and top, (35, 26) cuts right and bottom, and the last two lie wholly outside, so the
    // background must stay as it was.
    for (const QPoint at : {QPoint(5, 4), QPoint(-3, -2), QPoint(35, 26), QPoint(-20, 0), QPoint(60, 10)}) {
        const QImage sprite = randomPremultiplied(QSize(9, 7), engine);
        QImage expected = background;
        {
            // The inner block destroys the painter, which ends painting before the image is
            // compared.
            QPainter painter(&expected);
            painter.drawImage(at, sprite);
        }
        QImage blended = background;
        {
            QPainter painter(&blended);
            ASSERT_TRUE(canBlendSprites(painter));
            blendSprite(painter, at, sprite);
        }
        EXPECT_EQ(blended, expected) << at.x() << ", " << at.y();
    }
}

TEST(SpriteBlend, RefusesPaintersThatClipOrComposeOtherwise)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    EXPECT_TRUE(canBlendSprites(painter));
    painter.setClipRect(0, 0, 10, 10);
    EXPECT_FALSE(canBlendSprites(painter));
    // Each setting is put back before the next is tried, so every refusal has a single cause.
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    EXPECT_FALSE(canBlendSprites(painter));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(0.5);
    EXPECT_FALSE(canBlendSprites(painter));
    painter.end();

    QImage rgb(20, 20, QImage::Format_RGB32);
    QPainter other(&rgb);
    // This painter has default settings, so only the image's format can be the reason for the
    // refusal.
    EXPECT_FALSE(canBlendSprites(other));
}
