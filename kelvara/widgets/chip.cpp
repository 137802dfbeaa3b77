#include "widgets/chip.h"

#include "widgets/named_color.h"
#include "widgets/symbol_icon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace kelvara {

namespace {

constexpr qreal kRadius = 5;
constexpr int kSymbolGap = 3;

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
    m_text = text;
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

void Chip::setSymbol(const QString& symbolName)
{
    m_symbol = symbolName;
    updateGeometry();
    update();
}

void Chip::setPadding(const QMargins& padding)
{
    m_padding = padding;
    updateGeometry();
    update();
}

int Chip::symbolSide() const
{
    return fontMetrics().height();
}

QSize Chip::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    if (!m_symbol.isEmpty())
        width += symbolSide();
    if (!m_text.isEmpty())
        width += (width > 0 ? kSymbolGap : 0) + metrics.horizontalAdvance(m_text);
    return QSize(width + m_padding.left() + m_padding.right(),
                 metrics.height() + m_padding.top() + m_padding.bottom());
}

void Chip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_fill.alpha() > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        painter.fillPath(shape, m_fill);
    }
    const QRect content = rect().marginsRemoved(m_padding);
    int x = content.left();
    if (!m_symbol.isEmpty()) {
        const int side = symbolSide();
        const QRect symbolRect(x, content.top() + (content.height() - side) / 2, side, side);
        symbolIcon(m_symbol, m_textColor).paint(&painter, symbolRect);
        x += side + kSymbolGap;
    }
    if (!m_text.isEmpty()) {
        painter.setPen(m_textColor);
        painter.drawText(QRect(x, content.top(), content.right() - x + 1, content.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }
}

Chip* worldTagChip(const QString& displayName, QWidget* parent)
{
    return new Chip(displayName, namedColor(NamedColor::worldTag), namedColor(NamedColor::smallTitle), parent);
}

} // namespace kelvara
