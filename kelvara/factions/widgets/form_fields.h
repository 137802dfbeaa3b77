// Small makers and setters that the faction editor's form sections share.
#pragma once

#include "model/code_table.h"
#include "model/text_case.h"

#include <QComboBox>
#include <QString>

class QLabel;
class QLineEdit;

namespace kelvara {

// A one-line text field whose placeholder names it.
QLineEdit* textField(const QString& placeholder);
// Sets the text only when it differs, so the cursor of a field being typed in stays where it is.
void setTextKeepingCursor(QLineEdit* field, const QString& text);
// Draws a label in the secondary text colour, for hints and summaries.
void makeSecondary(QLabel* label);

// A menu-style picker of every case of a code table, in case order, each shown as its raw value
// capitalised word by word; the item data is the case.
template <typename E>
QComboBox* codePicker()
{
    auto* picker = new QComboBox;
    for (E value : allCases<E>())
        picker->addItem(capitalizedWords(rawValue(value)), int(value));
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return picker;
}

template <typename E>
E pickedCode(const QComboBox* picker)
{
    return E(picker->currentData().toInt());
}

template <typename E>
void showCode(QComboBox* picker, E value)
{
    picker->setCurrentIndex(picker->findData(int(value)));
}

} // namespace kelvara
