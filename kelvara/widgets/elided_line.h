// A one-line text shortened to a width, at a cost bounded whatever the text's length.
#pragma once

#include <QString>

class QFontMetrics;

namespace kelvara {

// What QFontMetrics::elidedText(text, Qt::ElideRight, width) gives, but measuring only the start of
// a text far longer than any line holds (a file may hold a word of 20,000 letters, or a letter under
// thousands of combining marks, which Qt lays out at a cost that grows faster than their number):
// such a text ends in "…" wherever it is cut.
QString elidedLine(const QFontMetrics& metrics, const QString& text, int width);

} // namespace kelvara
