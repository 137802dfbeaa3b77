#include "features/widgets/label_preview.h"

#include "widgets/map_font.h"

#include <QPainter>
#include <QPainterPath>

namespace kelvara {

namespace {

constexpr double kCornerRadius = 8;

QColor cardColor()
{
    return QColor::fromRgbF(0.05f, 0.06f, 0.1f);
}

} // namespace

LabelPreview::LabelPreview(QWidget* parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
}

void LabelPreview::show(const QString& text, double pointSize, const QColor& color, double angleDegrees)
{
    m_text = text;
    m_pointSize = pointSize;
    m_color = color;
    m_angleDegrees = angleDegrees;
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
    const QRectF bounds = painter.fontMetrics().boundingRect(m_text);
    painter.drawText(QRectF(-bounds.width() / 2 - 2, -bounds.height() / 2, bounds.width() + 4, bounds.height()),
                     Qt::AlignCenter, m_text);
}

} // namespace kelvara
