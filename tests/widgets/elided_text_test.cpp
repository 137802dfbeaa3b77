#include "widgets/elided_text.h"
#include "widgets/elided_text_cache.h"

#include "support/ellipsis_side.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using namespace kelvara;
using kelvara::test::InkEnd;

namespace {

QFont notoFont()
{
    QFont font(QStringLiteral("Noto Sans"));
    font.setPointSize(11);
    return font;
}

const QString kArabic = QStringLiteral("مجموعة النجوم البعيدة في أطراف المجرة الشمالية الكبرى");
const QString kHebrew = QStringLiteral("מערכת הכוכבים הרחוקה בקצה הגלקסיה הצפונית הגדולה");
const QString kLatin = QStringLiteral("The Extraordinarily Long Name of a Distant Star System");

// `text` drawn as a delegate draws it: at the left of a white row, in the painter's direction.
QImage drawn(const QString& text, const QFont& font, int width, Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QImage image(width + 20, QFontMetrics(font).height() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(10, 4, width, QFontMetrics(font).height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

// The tooltip as a tooltip reads it: rich text or plain.
void readToolTip(QTextDocument& document, const QString& tip)
{
    if (Qt::mightBeRichText(tip))
        document.setHtml(tip);
    else
        document.setPlainText(tip);
}

} // namespace

// A text that fits comes back as it is, with no tooltip; a cut one ends in "…", fits its width and
// gives the whole text as tooltip. A left-to-right text is cut as QFontMetrics cuts it.
TEST(ElidedText, AFittingTextIsWholeAndACutOneFitsItsWidthWithTheWholeTextAsTooltip)
{
    const QFontMetrics metrics(notoFont());
    for (const QString& text : {kLatin, kArabic, kHebrew, QStringLiteral("abc\u202Edef ghi jkl mno pqr stu vwx"),
                                QStringLiteral("abc\u2067def ghi jkl mno pqr stu vwx yz"), QString(20000, QLatin1Char('W'))}) {
        SCOPED_TRACE(text.left(40).toStdString());
        const ElidedText whole = elidedText(text, metrics, metrics.horizontalAdvance(text) + 1);
        EXPECT_EQ(whole.shown, text);
        EXPECT_TRUE(whole.toolTip.isEmpty());
        EXPECT_FALSE(whole.elided);

        const ElidedText cut = elidedText(text, metrics, 150);
        EXPECT_TRUE(cut.elided);
        EXPECT_TRUE(cut.shown.contains(QChar(0x2026)));
        EXPECT_LE(metrics.horizontalAdvance(cut.shown), 150);
        EXPECT_EQ(cut.toolTip, plainToolTip(text));
        EXPECT_FALSE(cut.toolTip.isEmpty());
    }
    EXPECT_EQ(elidedText(kLatin, QFontMetrics(notoFont()), 150).shown,
              QFontMetrics(notoFont()).elidedText(kLatin, Qt::ElideRight, 150));
}

// The "…" ends the text in its own direction: on the left of a cut Arabic or Hebrew name, on the
// right of a Latin one in a left-to-right row, and a text holding anything right-to-left in a row of
// either direction. Overrides and isolates left open in a name reach
// neither the "…" nor what follows it.
TEST(ElidedText, TheEllipsisEndsTheTextInItsOwnDirection)
{
    const QFont font = notoFont();
    const QFontMetrics metrics(font);
    struct Case {
        QString text;
        InkEnd end;
    };
    for (const Case& c : {Case{kArabic, InkEnd::left}, Case{kHebrew, InkEnd::left}, Case{kLatin, InkEnd::right},
                          Case{QStringLiteral("Spinward \u202Eoverridden to the end of the name"), InkEnd::right},
                          Case{QStringLiteral("Spinward \u2067open isolate to the end of the name"), InkEnd::right},
                          Case{QStringLiteral("\u2069\u2069Stray closing isolates before a long name"), InkEnd::right},
                          Case{kHebrew + QStringLiteral("\u202D left to right override until the end"), InkEnd::left}}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            if (c.text == kLatin && direction == Qt::RightToLeft)
                continue;
            SCOPED_TRACE(c.text.toStdString() + (direction == Qt::LeftToRight ? " ltr" : " rtl"));
            const ElidedText cut = elidedText(c.text, metrics, 160);
            ASSERT_TRUE(cut.elided);
            const QImage image = drawn(cut.shown, font, 160, direction);
            EXPECT_EQ(test::ellipsisEnd(image, image.rect(), metrics), c.end);
        }
    }
}

// A record's text in a tooltip shows as typed: markup stays text, and a long word or a huge text
// gives a tooltip no wider than the screen, holding only the text's beginning.
TEST(ElidedText, ATooltipShowsTheTextAsTypedAndNoWiderThanTheScreen)
{
    EXPECT_EQ(plainToolTip(QStringLiteral("Tom & Jerry's Rest")), QStringLiteral("Tom & Jerry's Rest"));
    EXPECT_EQ(plainToolTip(QStringLiteral("Line one\nline two")), QStringLiteral("Line one\nline two"));

    const QString image = QStringLiteral("<img src='/etc/hostname' width=4000 height=4000> & &lt;b&gt;");
    struct Case {
        QString text;
        QString startsAs; // of the text the tooltip shows
    };
    const QScreen* screen = QGuiApplication::primaryScreen();
    for (const Case& c : {Case{image, image}, Case{QStringLiteral("&lt;b&gt;bold"), QStringLiteral("&lt;b&gt;bold")},
                          Case{QStringLiteral("<b>Bold</b>"), QStringLiteral("<b>Bold</b>")},
                          Case{QString(20000, QLatin1Char('W')), QString(40, QLatin1Char('W'))},
                          Case{QString(100000, QLatin1Char('a')).replace(7, 1, QLatin1Char(' ')), QStringLiteral("aaaaaaa aaa")},
                          Case{QStringLiteral("line\n").repeated(5000), QStringLiteral("line\nline\n")}}) {
        SCOPED_TRACE(c.text.left(60).toStdString());
        const QString tip = plainToolTip(c.text);
        QTextDocument document;
        readToolTip(document, tip);
        QString plain = document.toPlainText();
        plain.remove(QChar(0x200B));
        EXPECT_TRUE(plain.startsWith(c.startsAs)) << plain.left(80).toStdString();
        EXPECT_LE(plain.size(), 1100);
        EXPECT_EQ(document.toHtml().contains(QStringLiteral("<img")), false);

        QToolTip::showText(screen->geometry().center(), tip);
        QWidget* label = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible())
                label = widget;
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->width(), screen->geometry().width());
        EXPECT_LE(label->height(), screen->geometry().height());
        QToolTip::hideText();
    }
}

// Runs of up to 30 combining marks are drawn as they are; a longer run is drawn by its first 30,
// however many follow, in a line, a tooltip and notes alike; a text whose marks are cut shows whole
// in its tooltip.
TEST(ElidedText, ARunOfMoreThanThirtyMarksIsDrawnByItsFirstThirty)
{
    const QString acute(1, QChar(0x0301));
    const QString musical = QString::fromUcs4(U"\U0001D167");
    struct Case {
        const char* name;
        QString text;
        QString drawn;
    };
    const Case cases[] = {
        {"empty", QString(), QString()},
        {"Latin", kLatin, kLatin},
        {"Arabic", kArabic, kArabic},
        {"Hebrew", kHebrew, kHebrew},
        {"decomposed accents", QStringLiteral("Cafe\u0301 Ve\u0302\u0323t"), QStringLiteral("Cafe\u0301 Ve\u0302\u0323t")},
        {"Devanagari", QStringLiteral("\u0915\u093F\u0930\u0923"), QStringLiteral("\u0915\u093F\u0930\u0923")},
        {"emoji", QStringLiteral("\U0001F680\U0001F30C"), QStringLiteral("\U0001F680\U0001F30C")},
        {"thirty marks", QStringLiteral("A") + acute.repeated(30), QStringLiteral("A") + acute.repeated(30)},
        {"thirty-one marks", QStringLiteral("A") + acute.repeated(31) + QStringLiteral("B"),
         QStringLiteral("A") + acute.repeated(30) + QStringLiteral("B")},
        {"20,000 marks", QStringLiteral("A") + acute.repeated(20000), QStringLiteral("A") + acute.repeated(30)},
        {"enclosing and spacing marks", QStringLiteral("A") + QString(20, QChar(0x20DD)) + QString(20, QChar(0x093E)),
         QStringLiteral("A") + QString(20, QChar(0x20DD)) + QString(10, QChar(0x093E))},
        {"marks of two units", QStringLiteral("A") + musical.repeated(40) + QStringLiteral("B"),
         QStringLiteral("A") + musical.repeated(30) + QStringLiteral("B")},
        {"two piles", QStringLiteral("A") + acute.repeated(40) + QStringLiteral(" B") + acute.repeated(50),
         QStringLiteral("A") + acute.repeated(30) + QStringLiteral(" B") + acute.repeated(30)},
    };
    const QFontMetrics metrics(notoFont());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withMarkRunsCut(c.text), c.drawn);
        const ElidedText wide = elidedText(c.text, metrics, 2000);
        // A text thousands of characters longer than the width holds is shaped by its beginning,
        // which ends in "…".
        EXPECT_EQ(wide.shown, c.text.size() > 5000 ? c.drawn + QStringLiteral("…") : c.drawn);
        EXPECT_EQ(wide.elided, c.drawn != c.text);
        EXPECT_EQ(wide.toolTip, c.drawn == c.text ? QString() : plainToolTip(c.text));
        // Cut to a narrow width: no more marks drawn than in the text as drawn whole.
        const ElidedText narrow = elidedText(c.text + QString(300, QLatin1Char('W')), metrics, 60);
        EXPECT_TRUE(narrow.elided);
        EXPECT_LE(narrow.shown.count(acute), c.drawn.count(acute));
        EXPECT_EQ(narrow.toolTip, plainToolTip(c.text + QString(300, QLatin1Char('W'))));
        QTextDocument shownTip;
        readToolTip(shownTip, plainToolTip(c.text));
        EXPECT_EQ(shownTip.toPlainText().remove(QChar(0x200B)), c.drawn);
        EXPECT_EQ(shownNotes(c.text), c.text.size() > kShownNotesLength ? c.drawn + QStringLiteral("…") : c.drawn);
    }
}

// The cuts and widths kept for painting are what elidedText and boundedAdvance give for the text,
// font and width asked for now, whatever was asked before and however many were kept.
TEST(ElidedText, ACutKeptForPaintingIsTheCutOfTheTextFontAndWidthAskedFor)
{
    ElidedTextCache cache;
    QFont plain = QApplication::font();
    QFont bold = plain;
    bold.setBold(true);
    const QString name = QStringLiteral("The Extraordinarily Long Name of a Distant Star System");
    const QString renamed = QStringLiteral("Regina, the Subsector Capital of the Spinward Marches");
    auto expected = [](const QString& text, const QFont& font, int width) {
        return elidedText(text, QFontMetrics(font), width);
    };
    auto same = [](const ElidedText& a, const ElidedText& b) {
        return a.shown == b.shown && a.toolTip == b.toolTip && a.elided == b.elided;
    };
    struct Ask {
        const QString* text;
        const QFont* font;
        int width;
    };
    for (int round = 0; round < 2; ++round) {
        for (const Ask& ask : {Ask{&name, &plain, 120}, Ask{&renamed, &plain, 120}, Ask{&name, &bold, 120},
                               Ask{&name, &plain, 200}, Ask{&name, &plain, 2000}}) {
            SCOPED_TRACE(QStringLiteral("%1 in %2").arg(*ask.text).arg(ask.width).toStdString());
            EXPECT_TRUE(same(cache.cut(*ask.text, *ask.font, ask.width), expected(*ask.text, *ask.font, ask.width)));
        }
    }
    EXPECT_NE(cache.cut(name, plain, 120).shown, cache.cut(renamed, plain, 120).shown);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(cache.advance(name, plain), boundedAdvance(QFontMetrics(plain), name));
        EXPECT_EQ(cache.advance(name, bold), boundedAdvance(QFontMetrics(bold), name));
        EXPECT_EQ(cache.advance(renamed, plain), boundedAdvance(QFontMetrics(plain), renamed));
    }

    // Far more texts than are kept: every answer is still the text's own.
    for (int i = 0; i < 5000; ++i) {
        const QString text = name + QString::number(i);
        ASSERT_TRUE(same(cache.cut(text, plain, 150), expected(text, plain, 150))) << i;
    }
    EXPECT_TRUE(same(cache.cut(name, plain, 120), expected(name, plain, 120)));
    for (int i = 0; i < 5000; ++i) {
        const QString text = name.left(i % 50) + QString::number(i);
        ASSERT_EQ(cache.advance(text, plain), boundedAdvance(QFontMetrics(plain), text)) << i;
    }
    // Texts far longer than kept in all, each made afresh as a row makes its detail line.
    for (int i = 0; i < 60; ++i) {
        const QString text = QString::number(i) + QString(100000, QChar(u'w'));
        ASSERT_TRUE(same(cache.cut(text, plain, 150), expected(text, plain, 150))) << i;
        ASSERT_TRUE(same(cache.cut(QString(text), plain, 150), expected(text, plain, 150))) << i;
    }
}
