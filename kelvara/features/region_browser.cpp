#include "features/region_browser.h"

#include "model/zozuvuzez_universe.h"

namespace kelvara {

QString RegionBrowser::sectionHeader()
{
    return QStringLiteral("Regions");
}

QString RegionBrowser::emptyListText()
{
    return QStringLiteral("No regions yet");
}

QString RegionBrowser::creationRowText()
{
    return QStringLiteral("New Region");
}

QString RegionBrowser::placeholderSymbol()
{
    return QStringLiteral("point.topleft.down.to.point.bottomright.curvepath");
}

QString RegionBrowser::placeholderTitle()
{
    return QStringLiteral("No Region Selected");
}

QString RegionBrowser::placeholderDescription()
{
    return QStringLiteral("Choose a region or create a new one.");
}

QString RegionBrowser::rowTitle(const Region& region)
{
    return region.name.isEmpty() ? QStringLiteral("Unnamed Region") : region.name;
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
    m_universe.removeAt<Region>(positions);
    m_universe.save();
}

} // namespace kelvara
