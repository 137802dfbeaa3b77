#include "worlds/widgets/density_line.h"

#include "widgets/named_color.h"
#include "widgets/symbol_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace kelvara {

DensityLine::DensityLine(int viewWidth, QWidget* parent) : QWidget(parent), m_number(new QLabel)
{
    auto* title = new QLabel(QStringLiteral("Density:"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_number->setTextFormat(Qt::PlainText);

    // As high as the line, so that the letter in the ring stays readable.
    const int side = QFontMetrics(font()).height();
    auto* earth = new QLabel;
    earth->setPixmap(symbolIcon(QStringLiteral("e.circle")).pixmap(QSize(side, side)));
    earth->setAccessibleName(QStringLiteral("Relative to Earth"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 2, 5, 2);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addWidget(m_number);
    layout->addSpacing(QFontMetrics(font()).horizontalAdvance(QLatin1Char(' ')));
    layout->addWidget(earth);
    layout->addWidget(new QLabel(QStringLiteral("ρ")));
    layout->addStretch(1);
    setFixedWidth(viewWidth + 10);
    setFixedHeight(20 + 4);
}

QString DensityLine::densityText() const
{
    return m_number->text();
}

void DensityLine::setDensityText(const QString& number)
{
    if (m_number->text() != number)
        m_number->setText(number);
}

void DensityLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(shape, namedColor(NamedColor::parameterBackground));
}

} // namespace kelvara
