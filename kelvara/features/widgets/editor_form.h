// Makers of the pieces that the region, nebula and label forms share: titles, headings, notes.
#pragma once

#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace kelvara {

// The form's title in a large font.
QLabel* formTitle();
// A section heading with 5 points of space above it.
QLabel* formHeading(const QString& text);
// A line in the secondary text colour; `caption` makes it the smaller caption size.
QLabel* secondaryLine(bool caption = false);
// A one-line field of the given width.
QLineEdit* formField(const QString& placeholder, int width);
// A row of widgets with the given spacing, ending in a stretch.
QHBoxLayout* formRow(int spacing);
// Sets the text only when it differs, so the cursor of a field being typed in stays where it is.
void setFieldText(QLineEdit* field, const QString& text);
// Puts the column `content` at the top of a scrolling page on the "mainBackground" colour, which
// fills `form`; returns the column's layout.
QVBoxLayout* makeFormPage(QWidget* form, QWidget* content);

} // namespace kelvara
