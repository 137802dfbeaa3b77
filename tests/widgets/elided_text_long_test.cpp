#include "widgets/elided_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

using namespace kelvara;

// An ordinary left-to-right text is cut exactly where Qt cuts it; one longer than any line holds is
// cut from its start alone and still ends in "…" within the width, even a pile of marks that
// measures nothing.
TEST(ElidedText, CutsAsQtDoesAndEndsLongTextsInAnEllipsis)
{
    const QFontMetrics metrics(QApplication::font());
    const QString sentence = QStringLiteral("Here be the Duchess's everlasting dragons and their hoards, ");
    for (const int width : {0, 40, 200, 400}) {
        SCOPED_TRACE(width);
        for (const QString& text : {QString(), QStringLiteral("Spinward Main"), sentence,
                                    QStringLiteral("\U0001F680 rocket ").repeated(8)})
            EXPECT_EQ(elidedText(text, metrics, width).shown, metrics.elidedText(text, Qt::ElideRight, width))
                << text.toStdString();

        struct Long {
            const char* name;
            QString text;
        };
        const Long texts[] = {
            {"a word of 20,000 letters", QString(20000, QLatin1Char('m'))},
            {"100,000 characters of words", sentence.repeated(100000 / sentence.size() + 1).left(100000)},
            {"a letter under 20,000 marks", QStringLiteral("A") + QString(20000, QChar(0x0301))},
            {"characters of two units", QStringLiteral("\U0001F680").repeated(20000)},
        };
        for (const Long& t : texts) {
            SCOPED_TRACE(t.name);
            const QString shown = elidedText(t.text, metrics, width).shown;
            if (width == 0) {
                // No room: nothing, or the "…" alone.
                EXPECT_TRUE(shown.isEmpty() || shown == QStringLiteral("…")) << shown.size();
                continue;
            }
            EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.size();
            EXPECT_LE(metrics.horizontalAdvance(shown), width);
            EXPECT_TRUE(t.text.startsWith(shown.chopped(1)));
            EXPECT_LT(shown.size(), 2 * width + 256 + 2);
            // Where Qt's own cut is cheap enough to compare with.
            if (t.text.at(0) != QLatin1Char('A')) {
                EXPECT_EQ(shown, metrics.elidedText(t.text, Qt::ElideRight, width));
            }
        }
    }
}

// A text's advance is Qt's where it is narrower than any screen, and lies beyond any screen where
// the whole text does, in a caption's small font as in the body's: long texts are measured by
// their beginning, a piece at a time, without splitting a character of two units.
TEST(BoundedAdvance, IsQtsAdvanceOrBeyondAnyScreenAsTheWholeTextIs)
{
    constexpr int kBeyondAnyScreen = 1 << 14;
    QFont caption = QApplication::font();
    caption.setPointSizeF(6.5);
    const QString sentence = QStringLiteral("The jump lanes of the marches are long and cold. ");
    const QString texts[] = {
        QString(),
        QStringLiteral("Spinward Main"),
        sentence.repeated(80),                                  // 4,000 characters, measured whole
        QStringLiteral("Supercalifragilistic").repeated(1000),  // 20,000 letters
        sentence.repeated(2041).left(100000),
        QStringLiteral("a") + QStringLiteral("\U0001F680").repeated(3001), // a piece ends before a pair
        QStringLiteral("A") + QString(5000, QChar(0x0301)),      // marks that measure next to nothing
    };
    for (const QFont& font : {QApplication::font(), caption}) {
        const QFontMetrics metrics(font);
        for (const QString& text : texts) {
            SCOPED_TRACE(std::to_string(text.size()) + " units at " + std::to_string(font.pointSizeF()) + " pt");
            const int whole = metrics.horizontalAdvance(text);
            const int bounded = boundedAdvance(metrics, text);
            if (whole < kBeyondAnyScreen)
                EXPECT_EQ(bounded, whole);
            else
                EXPECT_GE(bounded, kBeyondAnyScreen);
        }
    }
}
