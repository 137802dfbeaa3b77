#include "worlds/widgets/editable_parameter_row.h"

#include "widgets/pencil_menu_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kelvara {

EditableParameterRow::EditableParameterRow(const QString& title, int viewWidth, QWidget* parent)
    : ParameterBand(parent), m_title(title), m_value(new QLabel), m_button(new PencilMenuButton)
{
    QLabel* titleLabel = makeTitle(title);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    titleLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    m_value->setTextFormat(Qt::PlainText);
    m_value->setWordWrap(true);
    m_value->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_button->setFixedSize(22, 22);
    m_button->setAccessibleName(title);
    m_button->setToolTip(title);

    QHBoxLayout* layout = makePaddedRow();
    layout->addWidget(titleLabel, 0, Qt::AlignTop);
    layout->addWidget(m_value, 1, Qt::AlignTop);
    layout->addWidget(m_button, 0, Qt::AlignTop);
    setFixedWidth(viewWidth + 10);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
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
