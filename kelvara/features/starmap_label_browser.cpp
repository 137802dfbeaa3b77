#include "features/starmap_label_browser.h"

#include "features/record_collection.h"
#include "features/whole_number.h"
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
    return label.text.isEmpty() ? QStringLiteral("Unnamed Label") : label.text;
}

QString StarmapLabelBrowser::rowDetail(const StarmapLabel& label)
{
    QString detail = label.position.description() + QStringLiteral(" · ")
                     + QString::number(truncatedWholeNumber(label.size)) + QStringLiteral(" pt");
    if (!label.category.isEmpty())
        detail += QStringLiteral(" · ") + label.category;
    return detail;
}

void StarmapLabelBrowser::deleteLabel(const QUuid& id)
{
    m_universe.modifyStarmapLabels([&id](std::vector<StarmapLabel>& labels) { removeRecordsWithId(labels, id); });
    m_universe.save();
}

void StarmapLabelBrowser::deleteLabels(const QList<int>& positions)
{
    m_universe.modifyStarmapLabels(
        [&positions](std::vector<StarmapLabel>& labels) { removePositions(labels, positions); });
    m_universe.save();
}

} // namespace kelvara
