// The fixed texts of a screen that lists one collection beside the editor of a record.
#pragma once

#include <QString>

namespace kelvara {

struct ListTexts {
    QString sectionHeader;
    // The one line shown instead of rows when none is listed.
    QString emptyList;
    // The label of the last row, after the "plus" symbol.
    QString creationRow;
    // The empty state shown while nothing is selected.
    QString placeholderSymbol;
    QString placeholderTitle;
    QString placeholderDescription;
};

} // namespace kelvara
