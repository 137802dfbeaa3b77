/*
 * Turns a stored nebula into the texts and colour of its list row, and carries out deletions on
 * the shared universe. The row helpers are static and work from their argument alone, while both
 * delete methods change the universe first and save it afterwards, so the saved state already
 * lacks the removed nebulae.
 */
#include "features/nebula_browser.h"

#include "model/one_line_text.h"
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
    return oneLineText(nebula.name, QStringLiteral("Unnamed Nebula"));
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
    // Leaves the switch for the red below, which also answers for a value outside the listed
    // types. There is no default label, so a type added later shows red until it gets its own
    // case.
    case NebulaType::supernovaRemnant:
        break;
    }
    return {1.0, 0.231, 0.188};
}

void NebulaBrowser::deleteNebula(const QUuid& id)
{
    m_universe.remove<Nebula>(id);
    m_universe.save();
}

void NebulaBrowser::deleteNebulae(const QList<int>& positions)
{
    m_universe.removeAt<Nebula>(positions);
    m_universe.save();
}

} // namespace kelvara
