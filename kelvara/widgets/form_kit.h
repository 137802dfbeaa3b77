// The pieces that forms are built from: title, heading, secondary text, fields, code pickers and
// the scrolling page.
#pragma once

#include "model/code_table.h"
#include "model/text_case.h"

#include <QComboBox>
#include <QPalette>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace kelvara {

// The colour of texts that stand back: hints, summaries, counts, captions.
QColor secondaryTextColor(const QPalette& palette, QPalette::ColorGroup group = QPalette::Current);
// Draws the label's text in the secondary text colour.
void makeSecondary(QLabel& label);
// A label in the secondary text colour; `caption` makes it the smaller caption size.
QLabel* secondaryLine(bool caption = false);

// A form's title: twice the normal size.
QLabel* formTitle();
// A section heading with 5 points of space above it.
QLabel* formHeading(const QString& text);
// A one-line field whose placeholder names it; a `width` above 0 fixes its width.
QLineEdit* formField(const QString& placeholder, int width = 0);
// A row of widgets with the given spacing, ending in a stretch.
QHBoxLayout* formRow(int spacing);
// Sets the text only when it differs, so the cursor of a field being typed in stays where it is.
void setFieldText(QLineEdit* field, const QString& text);
// Shows the text on one line, ending in "…" where it is wider than `room`; the whole text is then
// the label's tooltip.
void showElided(QLabel& label, const QString& text, int room);
// The column layout of a form's content: 20 points from the edges (16 above), 6 apart.
QVBoxLayout* makeFormColumn(QWidget* content);
// Puts `content` at the top of a scrolling page on the "mainBackground" colour, which fills
// `form`. A `maximumWidth` above 0 keeps the content at most that wide, at the leading edge of the
// page. The page takes its size hint from the content as it is then: fill the column first.
void fillWithFormPage(QWidget* form, QWidget* content, int maximumWidth = 0);
// Both at once, for a form whose window gives it its size; returns the column's layout.
QVBoxLayout* makeFormPage(QWidget* form, QWidget* content);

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
