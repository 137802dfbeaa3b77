/*
 * Shows one titled value; the label itself holds the value's text, so reading and setting it go
 * straight there.
 */
#include "widgets/parameter_label.h"

#include <QLabel>

#include <utility>

namespace kelvara {

ParameterLabel::ParameterLabel(QString title, QString parameter, int viewWidth, QWidget* parent)
    : ParameterBand(parent), m_title(std::move(title)), m_value(new QLabel(parameter))
{
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Adding the value label to the band's layout makes the band its parent, which then deletes
    // it.
    layOutTitledValue(m_title, m_value, viewWidth);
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
