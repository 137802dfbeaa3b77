/*
 * Makes and adjusts the plain text widgets of form sections; each function works only on the
 * widget at hand and keeps no state.
 */
#include "factions/widgets/form_fields.h"

#include <QLabel>
#include <QLineEdit>

namespace kelvara {

QLineEdit* textField(const QString& placeholder)
{
    // Made without a parent: the layout or widget that takes it in must become its owner.
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    return field;
}

void setTextKeepingCursor(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

void makeSecondary(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
}

} // namespace kelvara
