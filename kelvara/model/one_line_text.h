// A name or text of the user's as every place that shows it draws it: on one line, with nothing
// drawn as a box.
#pragma once

#include <QString>

namespace kelvara {

// Each line break (CR LF, CR, LF, vertical tab, form feed, next line, line and paragraph
// separators) and each tab becomes one space; every other control character is left out. The
// stored text stays as typed; only what is shown, and what a search of shown names matches, goes
// through here. A text without any of them comes back unchanged, as the same shared string, and
// costs no allocation.
QString oneLineText(const QString& text);
// The text on one line, or `whenEmpty` ("Unnamed System") when nothing is left of it.
QString oneLineText(const QString& text, const QString& whenEmpty);

// The most combining marks drawn on one character: a longer run of them is drawn by its first
// kDrawnMarkRun marks, as Unicode's stream-safe text format bounds a run of non-starters.
constexpr qsizetype kDrawnMarkRun = 30;

// `text` as drawn: each run of more than kDrawnMarkRun combining marks (non-spacing, enclosing or
// spacing) cut to its first kDrawnMarkRun. Any other text comes back unchanged. Shaping a pile of
// thousands of marks on one letter took tens of milliseconds for a few pixels of ink.
QString withMarkRunsCut(const QString& text);

} // namespace kelvara
