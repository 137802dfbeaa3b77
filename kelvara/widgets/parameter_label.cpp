#include "widgets/parameter_label.h"

#include "widgets/named_color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace kelvara {

ParameterLabel::ParameterLabel(QString title, QString parameter, int viewWidth, QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_value(new QLabel(parameter))
{
    auto* titleLabel = new QLabel(m_title + QLatin1Char(':'));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    titleLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    m_value->setTextFormat(Qt::PlainText);
    m_value->setWordWrap(true);
    m_value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 2, 5, 2);
    layout->addWidget(titleLabel, 0, Qt::AlignTop);
    layout->addWidget(m_value, 1, Qt::AlignTop);
    setFixedWidth(viewWidth + 10);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QString ParameterLabel::parameter() const
{
    return m_value->text();
}

void ParameterLabel::setParameter(const QString& parameter)
{
    m_value->setText(parameter);
}

void ParameterLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 5, 5);
    painter.fillPath(shape, namedColor(NamedColor::parameterBackground));
}

} // namespace kelvara
