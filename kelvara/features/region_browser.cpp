/*
 * Builds the title and detail text of a region's list row, and deletes regions from the shared
 * universe. The texts depend on the given region alone; deletion by identifier or by position is
 * passed to the universe and followed by a save.
 */
#include "features/region_browser.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

namespace kelvara {

const ListTexts RegionBrowser::texts{
    QStringLiteral("Regions"),
    QStringLiteral("No regions yet"),
    QStringLiteral("New Region"),
    QStringLiteral("point.topleft.down.to.point.bottomright.curvepath"),
    QStringLiteral("No Region Selected"),
    QStringLiteral("Choose a region or create a new one.")
};

QString RegionBrowser::rowTitle(const Region& region)
{
    return oneLineText(region.name, QStringLiteral("Unnamed Region"));
}

QString RegionBrowser::rowDetail(const Region& region)
{
    const qsizetype count = qsizetype(region.anchors.size());
    return QString::number(count) + (count == 1 ? QStringLiteral(" anchor") : QStringLiteral(" anchors"))
           + QStringLiteral(" · ") + (region.closed ? QStringLiteral("closed") : QStringLiteral("open"));
}

void RegionBrowser::deleteRegion(const QUuid& id)
{
    m_universe.remove<Region>(id);
    m_universe.save();
}

void RegionBrowser::deleteRegions(const QList<int>& positions)
{
    // All positions go in one call because they refer to the order before the deletion; removing
    // one at a time would shift the later ones.
    m_universe.removeAt<Region>(positions);
    m_universe.save();
}

} // namespace kelvara
