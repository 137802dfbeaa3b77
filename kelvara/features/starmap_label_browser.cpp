/*
 * Composes the title and detail text of a map label's list row, and removes labels from the shared
 * universe. The row texts are static and come from the label alone, while each deletion is
 * followed by a save of the universe.
 */
#include "features/starmap_label_browser.h"

#include "features/whole_number.h"
#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

namespace kelvara {

const ListTexts StarmapLabelBrowser::texts{
    QStringLiteral("Labels"),
    QStringLiteral("No labels yet"),
    QStringLiteral("New Label"),
    QStringLiteral("textformat"),
    QStringLiteral("No Label Selected"),
    QStringLiteral("Choose a label or create a new one.")
};

QString StarmapLabelBrowser::rowTitle(const StarmapLabel& label)
{
    return oneLineText(label.text, QStringLiteral("Unnamed Label"));
}

QString StarmapLabelBrowser::rowDetail(const StarmapLabel& label)
{
    // The size is a double, so it goes through truncatedWholeNumber rather than a plain cast,
    // which is undefined for values outside the integer's range.
    QString detail = label.position.description() + QStringLiteral(" · ")
                     + QString::number(truncatedWholeNumber(label.size)) + QStringLiteral(" pt");
    // The separator is added together with the category, so a label without one ends at its size,
    // as in "00-0101 · 18 pt".
    if (!label.category.isEmpty())
        detail += QStringLiteral(" · ") + oneLineText(label.category);
    return detail;
}

void StarmapLabelBrowser::deleteLabel(const QUuid& id)
{
    m_universe.remove<StarmapLabel>(id);
    m_universe.save();
}

void StarmapLabelBrowser::deleteLabels(const QList<int>& positions)
{
    m_universe.removeAt<StarmapLabel>(positions);
    m_universe.save();
}

} // namespace kelvara
