/*
 * Lays out a one-line band from separate labels: a title, a number, a symbol drawn as a pixmap and
 * a fixed "ρ". Only the number's label is kept as a member, and it holds the text itself, so the
 * getter and the setter both work on the label.
 */
#include "worlds/widgets/density_line.h"

#include "widgets/symbol_icon.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kelvara {

DensityLine::DensityLine(int viewWidth, QWidget* parent) : ParameterBand(parent), m_number(new QLabel)
{
    QLabel* title = makeTitle(QStringLiteral("Density"));
    m_number->setTextFormat(Qt::PlainText);

    // As high as the line, so that the letter in the ring stays readable.
    const int side = QFontMetrics(font()).height();
    auto* earth = new QLabel;
    earth->setPixmap(symbolIcon(QStringLiteral("e.circle")).pixmap(QSize(side, side)));
    earth->setAccessibleName(QStringLiteral("Relative to Earth"));

    QHBoxLayout* layout = makePaddedRow();
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addSpacing(6);
    layout->addWidget(m_number);
    // The layout's own spacing is zero, so this gap is one blank wide in the band's font.
    layout->addSpacing(QFontMetrics(font()).horizontalAdvance(QLatin1Char(' ')));
    layout->addWidget(earth);
    layout->addWidget(new QLabel(QStringLiteral("ρ")));
    layout->addStretch(1);
    setFixedWidth(viewWidth + 10);
    // Padding is added to the content: a viewWidth of 300 gives a band 310 wide and 24 high.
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

} // namespace kelvara
