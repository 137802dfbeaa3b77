/*
 * Draws a caption with an optional symbol on a rounded rectangle, and keeps its size hint and
 * tooltip in step with what it shows. The setters store a value, then announce the new size,
 * recheck whether the text is cut and repaint. Being cut is judged by comparing the chip's width
 * with sizeHint(), which rests on a cached text width; a new text or font must therefore reset
 * that cache before anything measures.
 */
#include "widgets/chip.h"

#include "widgets/chip_geometry.h"
#include "widgets/elided_text.h"
#include "widgets/named_color.h"
#include "widgets/symbol_icon.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace kelvara {

namespace {

constexpr qreal kRadius = chipRadius;
constexpr int kSymbolGap = chipSymbolGap;

QFont captionFont(QFont font)
{
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

} // namespace

Chip::Chip(QString text, QColor fill, QColor textColor, QWidget* parent)
    : QWidget(parent), m_text(std::move(text)), m_fill(std::move(fill)), m_textColor(std::move(textColor))
{
    setFont(captionFont(font()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_text);
}

void Chip::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Reset before followElision(), which measures through sizeHint() and would otherwise judge
    // the new text by the old one's width.
    m_textAdvance = -1;
    setAccessibleName(m_text);
    updateGeometry();
    followElision();
    update();
}

void Chip::setSymbol(const QString& symbolName)
{
    m_symbol = symbolName;
    updateGeometry();
    followElision();
    update();
}

void Chip::setPadding(const QMargins& padding)
{
    m_padding = padding;
    updateGeometry();
    followElision();
    update();
}

int Chip::symbolSide() const
{
    return fontMetrics().height();
}

QRect Chip::textRect() const
{
    QRect content = rect().marginsRemoved(m_padding);
    // The symbol and its gap come off the left: in a chip 100 wide with padding 6 and a symbol of
    // 14, the text starts at 6 + 14 + 3 = 23 and has 71 pixels.
    if (!m_symbol.isEmpty())
        content.setLeft(content.left() + symbolSide() + kSymbolGap);
    return content;
}

bool Chip::isElided() const
{
    return !m_text.isEmpty() && width() < sizeHint().width();
}

QString Chip::shownText() const
{
    if (!isElided())
        return withMarkRunsCut(m_text);
    return elidedText(m_text, fontMetrics(), textRect().width()).shown;
}

// m_elisionTip tells the chip's own tooltip from one set by the caller: a tooltip already there
// when the text is first cut stays, while the chip's own is renewed with the text and removed once
// the text fits.
void Chip::followElision()
{
    if (isElided()) {
        if (toolTip().isEmpty() || m_elisionTip) {
            setToolTip(plainToolTip(m_text));
            m_elisionTip = true;
        }
    } else if (m_elisionTip) {
        setToolTip(QString());
        m_elisionTip = false;
    }
}

void Chip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    followElision();
}

void Chip::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_textAdvance = -1;
        followElision();
    }
}

int Chip::textAdvance() const
{
    if (m_textAdvance < 0)
        m_textAdvance = boundedAdvance(fontMetrics(), m_text);
    return m_textAdvance;
}

// The same sum as chipWidth(), which sizeHintFor() uses, but with the cached text width; the two
// must change together, or a size asked for in advance won't match the chip.
QSize Chip::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    int width = m_symbol.isEmpty() ? 0 : metrics.height();
    if (!m_text.isEmpty())
        width += (width > 0 ? kSymbolGap : 0) + textAdvance();
    return QSize(width + m_padding.left() + m_padding.right(), metrics.height() + m_padding.top() + m_padding.bottom());
}

QSize Chip::sizeHintFor(const QString& text) const
{
    const QFontMetrics metrics = fontMetrics();
    return QSize(chipWidth(metrics, !m_symbol.isEmpty(), text, m_padding),
                 metrics.height() + m_padding.top() + m_padding.bottom());
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A fully transparent fill draws no rectangle, leaving the symbol and text on the parent's
    // background.
    if (m_fill.alpha() > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        painter.fillPath(shape, m_fill);
    }
    const QRect content = rect().marginsRemoved(m_padding);
    if (!m_symbol.isEmpty()) {
        const int side = symbolSide();
        // Centred in the height within the padding: with 18 pixels there and a side of 14, it
        // starts 2 lower. At the hinted size both are the font's height and the offset is 0.
        const QRect symbolRect(content.left(), content.top() + (content.height() - side) / 2, side, side);
        symbolIcon(m_symbol, m_textColor).paint(&painter, symbolRect);
    }
    if (!m_text.isEmpty()) {
        painter.setPen(m_textColor);
        painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
    }
}

Chip* worldTagChip(const QString& displayName, QWidget* parent)
{
    return new Chip(displayName, namedColor(NamedColor::worldTag), namedColor(NamedColor::smallTitle), parent);
}

} // namespace kelvara
