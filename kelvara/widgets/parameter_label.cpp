#include "widgets/parameter_label.h"

#include <QHBoxLayout>
#include <QLabel>

#include <utility>

namespace kelvara {

ParameterLabel::ParameterLabel(QString title, QString parameter, int viewWidth, QWidget* parent)
    : ParameterBand(parent), m_title(std::move(title)), m_value(new QLabel(parameter))
{
    QLabel* titleLabel = makeTitle(m_title);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    titleLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    m_value->setTextFormat(Qt::PlainText);
    m_value->setWordWrap(true);
    m_value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);

    QHBoxLayout* layout = makePaddedRow();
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

} // namespace kelvara
