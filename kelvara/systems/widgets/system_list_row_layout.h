// Where the items of a system list's row go: the main column, the tag and faction columns beside
// it and the rutters under them, in the width the row has.
#pragma once

#include "systems/system_list_row_content.h"
#include "systems/widgets/system_list_chip_lines.h"
#include "systems/widgets/system_list_row_painter.h"
#include "systems/widgets/system_list_text_cache.h"

#include <QFont>
#include <QPalette>
#include <QPoint>
#include <QSize>

#include <vector>

class QPainter;

namespace kelvara {

class SystemListRowLayout {
public:
    // The chip lines and texts laid out before, which laying the same rows out again reuses.
    class Caches : public SystemListChipLines, public SystemListTextCache {};

    // The widths of a row's columns: the tag and faction columns (0 without factions) give way, in
    // that order, where the row is narrower than all of them at their own widths.
    struct Columns {
        int main = 0;
        int tags = 0;
        int factions = 0;

        friend bool operator==(const Columns&, const Columns&) = default;
    };
    // The columns of the row in `width` from its left edge: the main column at its width, the tag
    // column at its width and the faction column as wide as its chips where they fit; where they
    // don't, the tag column narrows down to its first chip beside the chip counting the rest, then
    // the faction column down to its heading or the chip counting all of its chips, then the tag
    // column down to the same. Narrower still, the faction column runs past the width.
    static Columns columns(const SystemListRowContent& content, const QFont& body, int width, Caches* caches = nullptr);

    // Lays the row out from the font of the view in `width` from the origin; paints when a
    // painter is given, and lists the one-line texts and chips it shows in `shown` when given.
    // Returns the row's size.
    static QSize layoutRow(const SystemListRowContent& content, bool rutterSection, const QFont& body,
                           const QPalette& palette, QPainter* painter, QPoint origin, int width,
                           std::vector<SystemListShownText>* shown = nullptr, Caches* caches = nullptr);

    // The widths of the row's first two columns and the space after the first.
    static constexpr int mainColumnWidth = 465;
    static constexpr int mainColumnSpacing = 20;
    static constexpr int tagColumnWidth = 350;
};

} // namespace kelvara
