#include "factions/faction_list_browser.h"

#include "model/zozuvuzez_universe.h"

#include <algorithm>
#include <set>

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
    return list.name.isEmpty() ? QStringLiteral("Unnamed List") : list.name;
}

QString FactionListBrowser::rowDetail(const FactionList& list)
{
    const qsizetype count = qsizetype(list.factionIDs.size());
    return QString::number(count) + (count == 1 ? QStringLiteral(" faction") : QStringLiteral(" factions"));
}

void FactionListBrowser::deleteList(const QUuid& id)
{
    m_universe.modifyFactionLists([&id](std::vector<FactionList>& lists) {
        std::erase_if(lists, [&id](const FactionList& list) { return list.id == id; });
    });
    m_universe.save();
}

void FactionListBrowser::deleteLists(const QList<int>& positions)
{
    const std::set<int> doomed(positions.begin(), positions.end());
    m_universe.modifyFactionLists([&doomed](std::vector<FactionList>& lists) {
        std::vector<FactionList> kept;
        kept.reserve(lists.size());
        for (size_t i = 0; i < lists.size(); ++i) {
            if (!doomed.contains(int(i)))
                kept.push_back(std::move(lists[i]));
        }
        lists = std::move(kept);
    });
    m_universe.save();
}

} // namespace kelvara
