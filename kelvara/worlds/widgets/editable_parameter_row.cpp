/*
 * Joins a title, a value label and a pencil button in one band; the label itself stores the value
 * text, and callers reach the button through its accessor.
 */
#include "worlds/widgets/editable_parameter_row.h"

#include "widgets/pencil_menu_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kelvara {

EditableParameterRow::EditableParameterRow(const QString& title, int viewWidth, QWidget* parent)
    : ParameterBand(parent), m_title(title), m_value(new QLabel), m_button(new PencilMenuButton)
{
    m_button->setFixedSize(22, 22);
    m_button->setAccessibleName(title);
    m_button->setToolTip(title);
    // The button goes in last, and its top alignment holds it there when the value wraps.
    layOutTitledValue(title, m_value, viewWidth)->addWidget(m_button, 0, Qt::AlignTop);
}

QString EditableParameterRow::valueText() const
{
    return m_value->text();
}

void EditableParameterRow::setValueText(const QString& text)
{
    if (m_value->text() != text)
        m_value->setText(text);
}

} // namespace kelvara
