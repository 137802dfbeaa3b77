/*
 * Supplies the fixed texts and row texts of a faction-list screen and passes deletions on to the
 * universe. Each deletion changes the universe in memory first and saves it second, so that what
 * is saved already lacks the removed lists.
 */
#include "factions/faction_list_browser.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

#include <algorithm>

namespace kelvara {

const ListTexts FactionListBrowser::texts{
    QStringLiteral("Faction Lists"),
    QStringLiteral("No faction lists"),
    QStringLiteral("New Faction List"),
    QStringLiteral("flag.2.crossed"),
    QStringLiteral("No List Selected"),
    QStringLiteral("Choose a faction list or create a new one.")
};

QString FactionListBrowser::rowTitle(const FactionList& list)
{
    return oneLineText(list.name, QStringLiteral("Unnamed List"));
}

QString FactionListBrowser::rowDetail(const FactionList& list)
{
    const qsizetype count = qsizetype(list.factionIDs.size());
    return QString::number(count) + (count == 1 ? QStringLiteral(" faction") : QStringLiteral(" factions"));
}

void FactionListBrowser::deleteList(const QUuid& id)
{
    m_universe.remove<FactionList>(id);
    m_universe.save();
}

void FactionListBrowser::deleteLists(const QList<int>& positions)
{
    // All positions go over in one call; removing list 1 on its own would turn position 2 into 1.
    m_universe.removeAt<FactionList>(positions);
    m_universe.save();
}

} // namespace kelvara
