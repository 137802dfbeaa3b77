#include "features/widgets/label_preview.h"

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

// `text` laid out in lines of at most `width`, broken between words where it can and anywhere
// in a word wider than the line; the line breaks it holds stay. No more than `maxLines` lines:
// the last one shown ends in "…" when text is left over.
QStringList wrappedLines(const QString& text, const QFont& font, double width, int maxLines)
{
    QString laidOut = text;
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();

    const QFontMetricsF metrics(font);
    const QString ellipsis = QStringLiteral("…");
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString shown = text.mid(line.textStart(), line.textLength());
        shown.remove(QLatin1Char('\n'));
        const bool last = i + 1 == layout.lineCount();
        if (!last && lines.size() + 1 == maxLines) {
            // The rest of the text does not fit: this line ends in "…".
            QString rest = text.mid(line.textStart());
            rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
            shown = rest;
            while (!shown.isEmpty() && metrics.horizontalAdvance(shown + ellipsis) > width)
                shown.chop(1);
            lines << shown + ellipsis;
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
    const QFont font = mapFont(m_pointSize);
    const int maxLines = std::max(1, int(kHeight / QFontMetricsF(font).lineSpacing()));
    m_lines = wrappedLines(m_text, font, kWidth - 2 * kTextMargin, maxLines);
    const bool cut = !m_lines.isEmpty() && m_lines.constLast().endsWith(QStringLiteral("…")) &&
                     !m_text.endsWith(QStringLiteral("…"));
    setToolTip(cut ? m_text : QString());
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
    painter.setFont(mapFont(m_pointSize));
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
