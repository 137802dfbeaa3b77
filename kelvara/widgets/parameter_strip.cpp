#include "widgets/parameter_strip.h"

#include "widgets/named_color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace kelvara {

ParameterStrip::ParameterStrip(QStringList titles, QStringList parameters, int viewWidth, QWidget* parent)
    : QWidget(parent), m_titles(std::move(titles))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 2, 5, 2);
    for (qsizetype i = 0; i < m_titles.size(); ++i) {
        auto* title = new QLabel(m_titles.at(i) + QLatin1Char(':'));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setTextFormat(Qt::PlainText);
        auto* value = new QLabel;
        value->setTextFormat(Qt::PlainText);
        m_values << value;
        layout->addWidget(title);
        layout->addWidget(value);
        layout->addStretch(1);
    }
    if (m_titles.isEmpty())
        layout->addStretch(1);
    setParameters(parameters);
    setFixedSize(viewWidth + 10, 20 + 4);
}

QStringList ParameterStrip::parameters() const
{
    QStringList texts;
    for (const QLabel* value : m_values)
        texts << value->text();
    return texts;
}

void ParameterStrip::setParameters(const QStringList& parameters)
{
    for (qsizetype i = 0; i < m_values.size(); ++i)
        m_values.at(i)->setText(i < parameters.size() ? parameters.at(i) : QString());
}

void ParameterStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(shape, namedColor(NamedColor::parameterBackground));
}

} // namespace kelvara
