// The texts of a message box as typed: a message that quotes a record's name shows the name, not
// markup read from it.
#pragma once

#include <QString>

class QMessageBox;

namespace kelvara {

// Sets the box's text and informative text, both shown as plain text (QMessageBox::setTextFormat
// leaves the informative text to guess rich text from a "<"), their marks as withMarkRunsCut draws them.
void setPlainMessageTexts(QMessageBox& box, const QString& text, const QString& informativeText);

} // namespace kelvara
