// The spacing and the fonts of the system list's rows.
#pragma once

#include "systems/widgets/summary_text_styles.h"

#include <QFont>
#include <QMargins>
#include <QPoint>

namespace kelvara::systemlistrow {

inline constexpr int kItemSpacing = 2;
inline constexpr int kRowMargin = 2;
inline constexpr int kNameGap = 8;
inline constexpr int kProfileGap = 6;
inline constexpr int kChipSpacing = 5;
inline constexpr int kSectionSpacing = 5;
inline constexpr QMargins kChipPadding{5, 3, 5, 3};
// Where a row's layout starts in its item's rectangle; as much space is kept on its right.
inline constexpr QPoint kRowOrigin{6, 0};

// The fonts of a row, from the font of its view.
struct RowFonts {
    QFont body;
    QFont bold;
    QFont callout;
    QFont caption;
    QFont monospaced;
    QFont monospacedCallout;
    QFont monospacedCaption;

    explicit RowFonts(const QFont& base)
        : body(base), bold(summarystyle::bold(base)), callout(summarystyle::subheadline(base)),
          caption(summarystyle::caption(base)), monospaced(summarystyle::monospaced(base)),
          monospacedCallout(summarystyle::monospacedSubheadline(base)),
          monospacedCaption(summarystyle::caption(summarystyle::monospaced(base)))
    {
    }
};

} // namespace kelvara::systemlistrow
