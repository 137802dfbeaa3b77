// Draws the items of a system list's row, or only measures them.
#pragma once

#include "systems/widgets/system_list_chip_lines.h"
#include "systems/widgets/system_list_text_cache.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace kelvara {

// A one-line text of a row, or a chip: where it is, what is drawn (ending in "…" when cut) and its
// tooltip (the whole text when cut; the name of a faction; the list of every chip of a line for the
// chip that counts those left out).
struct SystemListShownText {
    QRect area;
    QString text;
    QString toolTip;
    bool chip = false;
};

// Draws, or only measures, the items of a row from top to bottom; lists what it shows when asked.
// Texts are shaped through `texts` when given, so that texts drawn before are not shaped again.
class SystemListRowPainter {
public:
    SystemListRowPainter(const QPalette& palette, QPainter* painter,
                         std::vector<SystemListShownText>* shown = nullptr, SystemListTextCache* texts = nullptr);

    QColor primary() const { return m_palette.color(QPalette::Text); }
    QColor secondary() const;

    // One line of text, ending in "…" where it is wider than the width; returns its height.
    int line(const QString& text, const QFont& font, const QColor& color, QPoint at, int width) const;

    // Text that wraps at the width (notes); returns its height. Only the lines in the painter's
    // clip are drawn, however long the text. Notes longer than kShownNotesLength show their
    // beginning ending in "…", and whole as the tooltip of their lines.
    int wrapped(const QString& text, const QFont& font, const QColor& color, QPoint at, int width) const;

    // A text, then a gap, then a second text on the same line; returns the line's height.
    int pair(const QString& first, const QFont& firstFont, const QColor& firstColor, int gap,
             const QString& second, const QFont& secondFont, const QColor& secondColor, QPoint at, int width) const;

    // One chip: an optional symbol and a text on a rounded rectangle, its own width or narrower
    // with its text ending in "…"; returns its size. Its tooltip, when it has one, is `toolTip`,
    // or else the whole text when it is cut. `shaped`, when given, holds the chip's width and its
    // text as measured and laid out before in the same font.
    QSize chip(const QString& symbol, const QString& chipText, const QColor& fill, const QColor& textColor,
               const QFont& font, QPoint at, int narrowedTo = -1, const QString& toolTip = QString(),
               const SystemListShapedChip* shaped = nullptr) const;

private:
    const QPalette& m_palette;
    QPainter* m_painter;
    std::vector<SystemListShownText>* m_shown;
    SystemListTextCache* m_texts;
};

} // namespace kelvara
