// A text of the user's fitted to one line of a given width, and the tooltip that shows it whole:
// every place that cuts a one-line text with "…" goes through here.
#pragma once

#include "model/one_line_text.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringView>

class QFontMetrics;
class QHelpEvent;
class QPainter;
class QWidget;

namespace kelvara {

struct ElidedText {
    // What to draw. The text itself when it fits. Otherwise its beginning with "…" at its end in
    // the text's own direction (on the left of a cut Arabic or Hebrew name), the cut text isolated
    // so that bidi controls it holds (an override, an isolate left open) reach neither the "…" nor
    // what is drawn after it. A text with nothing right-to-left in it is cut as QFontMetrics cuts
    // it, for a left-to-right row; any other is drawn right whatever the row's direction.
    QString shown;
    // Empty when the text fits; otherwise the whole text as plainToolTip gives it.
    QString toolTip;
    bool elided = false;
};

// `text` in `width` pixels of `metrics`' font. Pass one-line text (oneLineText): line breaks are
// not drawn as such. Marks are drawn as withMarkRunsCut gives them; a text whose marks are cut
// has the whole text as its tooltip. A text of any length costs about as much as one that fills the width.
ElidedText elidedText(const QString& text, const QFontMetrics& metrics, int width);

// Whether the text holds a right-to-left letter or digit or a direction control: such a text,
// drawn beside others, is set apart from them in an isolate.
bool hasBidiContent(QStringView text);

// A line of text that a delegate paints in a row, cut to its rectangle.
struct ElidedLine {
    QRect rect;
    QFont font;
    QString text;
    // Drawn in the row's dimmer colour.
    bool secondary = false;
};

// Draws the line's text as elidedText gives it, left-aligned, in the painter's pen.
void drawElidedLine(QPainter& painter, const ElidedLine& line);

// For a tooltip event over a row painted as `lines` in `widget`: shows the whole text of the cut
// line under the event, or takes any tooltip down when the text there shows whole.
void showCutLineToolTip(const QHelpEvent& event, QWidget* widget, const QList<ElidedLine>& lines);

// `text`'s advance in `metrics`' font, as QFontMetrics::horizontalAdvance gives it for the text
// as drawn (withMarkRunsCut); a text far longer than any screen is wide is measured by its
// beginning alone, and its width is then only known to lie beyond any screen. Costs no more than a
// few thousand characters in any font, unless 16,000 of them are narrower than a screen.
int boundedAdvance(const QFontMetrics& metrics, const QString& text);

// For a tooltip event over `line` of `widget`, where `text` is drawn cut to the line's width: shows
// the text's tooltip and returns true when it is cut, returns false when it shows whole.
bool showCutTextToolTip(const QHelpEvent& event, QWidget* widget, const QRect& line, const QString& text,
                        const QFontMetrics& metrics);

// A text of the user's as a tooltip: shown as typed, never read as markup, and never wider than
// the screen. A text that a tooltip would show as typed comes back unchanged; any other comes back
// as escaped rich text that breaks long words anywhere. Marks are shown as withMarkRunsCut gives
// them. Beyond a few hundred words or a few lines it is cut with "…", so that showing the tooltip
// costs no more than a short text.
QString plainToolTip(const QString& text);

// Notes are shown whole up to this length, in UTF-16 units; a longer note shows its beginning,
// ending in "…", and whole in its tooltip and its editor. Laying out 100,000 characters to show
// them took a good part of a second; a few thousand take a frame.
constexpr qsizetype kShownNotesLength = 4000;

// The notes as shown: whole up to kShownNotesLength, else their first kShownNotesLength units (one
// fewer where the last would split a character) followed by "…"; marks as withMarkRunsCut gives them.
QString shownNotes(const QString& notes);

} // namespace kelvara
