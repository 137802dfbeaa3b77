/*
 * Checks symbol icons by counting the pixels they paint, the map font against the fonts installed,
 * and the texts an empty state screen reports. Icons are drawn to an image and judged by coverage
 * and colour, not by shape. The test for pictures of no size also swaps in a message handler to
 * catch what Qt complains about while painting.
 */
#include "widgets/empty_state.h"
#include "widgets/map_font.h"
#include "widgets/symbol_icon.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QLabel>

using namespace kelvara;

namespace {

int paintedPixels(const QIcon& icon, QRgb* someColour = nullptr)
{
    // ARGB32 is not premultiplied, so the red and green of a pixel read as the colour drawn,
    // whatever its alpha.
    const QImage image = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 200) {
                ++count;
                // The last solid pixel wins; with none, the caller's value stays as it was.
                if (someColour)
                    *someColour = image.pixel(x, y);
            }
    return count;
}

} // namespace

TEST(SymbolIcon, EveryKnownSymbolDrawsInItsColour)
{
    const QStringList names = knownSymbols();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(isKnownSymbol(name));
        // Starts as black, so an icon that paints nothing solid fails the check for red too.
        QRgb colour = 0;
        EXPECT_GT(paintedPixels(symbolIcon(name, QColor(255, 0, 0)), &colour), 10);
        EXPECT_EQ(qRed(colour), 255);
        EXPECT_EQ(qGreen(colour), 0);
    }
}

namespace {
// Kept outside the test because a Qt message handler is a plain function and can capture nothing.
QStringList warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Warnings, critical and fatal messages are kept; debug and info output is let go.
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.append(message);
}
} // namespace

// A button squeezed to nothing asks its icon for a picture of no size: it gets none, and the
// painter is not started on it.
TEST(SymbolIcon, APictureOfNoSizeIsNoneAndPaintsNothing)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    const QPixmap none = symbolIcon(QStringLiteral("xmark")).pixmap(QSize(0, 0));
    // One side of zero is enough to make the picture empty.
    const QPixmap flat = symbolIcon(QStringLiteral("xmark")).pixmap(QSize(16, 0));
    // The former handler is back before the first expectation, so nothing reported later ends up
    // in the list.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(none.isNull());
    EXPECT_TRUE(flat.isNull());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST(SymbolIcon, UnknownNameStillDrawsAMark)
{
    EXPECT_FALSE(isKnownSymbol(QStringLiteral("no.such.symbol")));
    EXPECT_GT(paintedPixels(symbolIcon(QStringLiteral("no.such.symbol"))), 10);
}

TEST(MapFont, UsesNasalizationOnlyWhenInstalled)
{
    const bool installed = QFontDatabase::hasFamily(QStringLiteral("Nasalization"));
    // What is expected depends on the machine: one run checks either the installed family or the
    // fallback.
    EXPECT_EQ(mapFontFamily(), installed ? QStringLiteral("Nasalization") : mapFontFallbackFamily());
    const QFont font = mapFont(15);
    EXPECT_EQ(font.family(), mapFontFamily());
    EXPECT_EQ(font.pointSizeF(), 15);
}

TEST(EmptyState, ShowsTitleAndDescription)
{
    EmptyState screen(QStringLiteral("hexagon"), QStringLiteral("Star Map"), QStringLiteral("Not here yet."));
    EXPECT_EQ(screen.symbol(), "hexagon");
    EXPECT_EQ(screen.title(), "Star Map");
    EXPECT_EQ(screen.description(), "Not here yet.");
    // The label is found by its object name, so renaming it in the widget leaves nothing here to
    // read.
    EXPECT_EQ(screen.findChild<QLabel*>(QStringLiteral("placeholderTitle"))->text(), "Star Map");
}
