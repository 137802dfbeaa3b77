#include "features/nebula_browser.h"

#include "features/record_collection.h"
#include "model/zozuvuzez_universe.h"

namespace kelvara {

const ListTexts NebulaBrowser::texts{
    QStringLiteral("Nebulae"),
    QStringLiteral("No nebulae yet"),
    QStringLiteral("New Nebula"),
    QStringLiteral("point.topleft.down.to.point.bottomright.curvepath"),
    QStringLiteral("No Nebula Selected"),
    QStringLiteral("Choose a nebula or create a new one.")
};

QString NebulaBrowser::rowTitle(const Nebula& nebula)
{
    return nebula.name.isEmpty() ? QStringLiteral("Unnamed Nebula") : nebula.name;
}

QString NebulaBrowser::rowTypeLine(const Nebula& nebula)
{
    return description(nebula.type);
}

QString NebulaBrowser::rowHexCountLine(const Nebula& nebula)
{
    const qsizetype count = qsizetype(nebula.hexes.size());
    return QString::number(count) + (count == 1 ? QStringLiteral(" hex") : QStringLiteral(" hexes"));
}

ColorComponents NebulaBrowser::swatchColor(NebulaType type)
{
    switch (type) {
    case NebulaType::emission:
        return {1.0, 0.8, 0.0};
    case NebulaType::reflection:
        return {0.204, 0.78, 0.349};
    case NebulaType::dark:
        return {0.94, 0.94, 0.94};
    case NebulaType::planetary:
        return {0.0, 0.478, 1.0};
    case NebulaType::supernovaRemnant:
        break;
    }
    return {1.0, 0.231, 0.188};
}

void NebulaBrowser::deleteNebula(const QUuid& id)
{
    m_universe.modifyNebulae([&id](std::vector<Nebula>& nebulae) { removeRecordsWithId(nebulae, id); });
    m_universe.save();
}

void NebulaBrowser::deleteNebulae(const QList<int>& positions)
{
    m_universe.modifyNebulae([&positions](std::vector<Nebula>& nebulae) { removePositions(nebulae, positions); });
    m_universe.save();
}

} // namespace kelvara
