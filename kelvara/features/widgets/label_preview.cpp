#include "features/widgets/label_preview.h"

#include "widgets/elided_text.h"
#include "widgets/map_font.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace kelvara {

namespace {

constexpr double kCornerRadius = 8;
// The room kept between the text and the card's sides.
constexpr double kTextMargin = 8;

QColor cardColor()
{
    return QColor::fromRgbF(0.05f, 0.06f, 0.1f);
}

bool isBlank(const QString& text)
{
    return std::ranges::all_of(text, [](QChar c) { return c.isSpace(); });
}

// No line of the card shows more than this many characters: the card at the smallest size holds a
// few dozen letters, so only a pile of marks drawn over one another could reach it.
constexpr qsizetype kMaxLineLength = 512;

// The longest start of `text` that fits `width` with "…" after it, never splitting a character
// made of two UTF-16 units. Lengths are tried doubling, then halving between the last that fit and
// the first that did not, so a text of any length costs a few measurements of about one line.
QString elidedStart(const QString& text, const QFontMetricsF& metrics, double width)
{
    const QString ellipsis = QStringLiteral("…");
    const auto fits = [&](qsizetype length) {
        return metrics.horizontalAdvance(text.left(length) + ellipsis) <= width;
    };
    const qsizetype limit = std::min(text.size(), kMaxLineLength);
    qsizetype fitting = 0;
    qsizetype tooLong = limit + 1;
    for (qsizetype tried = 1; fitting < limit; tried = std::min(2 * tried, limit)) {
        if (!fits(tried)) {
            tooLong = tried;
            break;
        }
        fitting = tried;
    }
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        (fits(middle) ? fitting : tooLong) = middle;
    }
    if (fitting > 0 && text.at(fitting - 1).isHighSurrogate())
        --fitting;
    return text.left(fitting) + ellipsis;
}

// `text` laid out in lines of at most `width`, broken between words where it can and anywhere
// in a word wider than the line; the line breaks it holds stay. No more than `maxLines` lines:
// the last one shown ends in "…" when text is left over.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines)
{
    // The lines shown and the one after them hold no more than this; the rest is never laid out.
    const qsizetype laidOutLength = (qsizetype(maxLines) + 1) * kMaxLineLength;
    const bool leftOut = text.size() > laidOutLength;
    QString laidOut = text.left(laidOutLength);
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // One line past those shown tells whether text is left over.
    layout.beginLayout();
    for (int made = 0; made <= maxLines; ++made) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
    }
    layout.endLayout();

    const QFontMetricsF metrics(font);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString shown = text.mid(line.textStart(), line.textLength());
        shown.remove(QLatin1Char('\n'));
        const bool last = i + 1 == layout.lineCount() && !leftOut;
        if (!last && (lines.size() + 1 == maxLines || i + 1 == layout.lineCount())) {
            // The rest of the text does not fit: this line ends in "…".
            QString rest = text.mid(line.textStart(), kMaxLineLength + 1);
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            lines << elidedStart(rest, metrics, width);
            break;
        }
        if (!last && !isBlank(shown)) {
            while (shown.endsWith(QLatin1Char(' ')))
                shown.chop(1);
        }
        lines << shown;
    }
    if (lines.isEmpty())
        lines << text;
    return lines;
}

} // namespace

LabelPreview::LabelPreview(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    show(m_text, m_pointSize, m_color, m_angleDegrees);
}

void LabelPreview::show(const QString& text, double pointSize, const QColor& color, double angleDegrees)
{
    m_text = text;
    m_pointSize = pointSize;
    m_color = color;
    m_angleDegrees = angleDegrees;
    m_font = mapFont(m_pointSize);
    const int maxLines = std::max(1, int(kHeight / QFontMetricsF(m_font).lineSpacing()));
    const QString drawn = withMarkRunsCut(m_text);
    m_lines = wrappedLines(drawn, m_font, kWidth - 2 * kTextMargin, maxLines);
    const bool cut = drawn.size() != m_text.size()
                     || (!m_lines.isEmpty() && m_lines.constLast().endsWith(QStringLiteral("…"))
                         && !m_text.endsWith(QStringLiteral("…")));
    setToolTip(cut ? plainToolTip(m_text) : QString());
    update();
}

void LabelPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(card, cardColor());

    painter.setClipPath(card);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_angleDegrees);
    painter.setFont(m_font);
    painter.setPen(m_color);
    // The lines as one block, centred on the card's middle.
    const double lineHeight = QFontMetricsF(painter.font()).lineSpacing();
    const double lineWidth = kWidth - 2 * kTextMargin;
    double top = -lineHeight * double(m_lines.size()) / 2;
    for (const QString& line : m_lines) {
        painter.drawText(QRectF(-lineWidth / 2, top, lineWidth, lineHeight), Qt::AlignCenter, line);
        top += lineHeight;
    }
}

} // namespace kelvara
