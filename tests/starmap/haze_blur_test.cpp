// The blur behind the nebula haze: it keeps the amount of coverage, spreads it evenly and about
// as far as a Gaussian of the asked standard deviation.
#include "starmap/haze_blur.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

using namespace kelvara;

namespace {

// A 201 × 201 image, empty but for a square of full coverage at the middle.
QImage squareInTheMiddle(int half)
{
    QImage image(201, 201, QImage::Format_Alpha8);
    image.fill(0);
    for (int y = 100 - half; y <= 100 + half; ++y)
        for (int x = 100 - half; x <= 100 + half; ++x)
            image.scanLine(y)[x] = 255;
    return image;
}

double total(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += image.constScanLine(y)[x];
    return sum;
}

} // namespace

TEST(HazeBlur, SpreadsLikeAGaussianAndKeepsTheCoverage)
{
    for (double sigma : {2.0, 5.0, 12.0}) {
        QImage image = squareInTheMiddle(5);
        const double before = total(image);
        blurCoverage(image, sigma);
        EXPECT_NEAR(total(image), before, before * 0.03) << sigma;

        // Symmetric about the middle, and the spread of the middle row close to sigma² plus the
        // square's own (11² − 1) / 12.
        double weight = 0;
        double moment = 0;
        for (int x = 0; x < 201; ++x) {
            const int value = image.constScanLine(100)[x];
            EXPECT_NEAR(value, image.constScanLine(100)[200 - x], 1) << sigma << " at " << x;
            EXPECT_NEAR(value, image.constScanLine(x)[100], 1) << sigma << " at " << x;
            weight += value;
            moment += value * (x - 100.0) * (x - 100.0);
        }
        EXPECT_NEAR(std::sqrt(moment / weight), std::sqrt(sigma * sigma + 10), 0.15 * sigma) << sigma;
    }
}

TEST(HazeBlur, LeavesOtherFormatsAndBadRadiiAlone)
{
    QImage argb(10, 10, QImage::Format_ARGB32_Premultiplied);
    argb.fill(Qt::white);
    const QImage argbBefore = argb;
    blurCoverage(argb, 3);
    EXPECT_EQ(argb, argbBefore);

    for (double sigma : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        QImage image = squareInTheMiddle(3);
        const QImage before = image;
        blurCoverage(image, sigma);
        EXPECT_EQ(image, before) << sigma;
    }
    QImage empty;
    blurCoverage(empty, 3);
    EXPECT_TRUE(empty.isNull());
}
