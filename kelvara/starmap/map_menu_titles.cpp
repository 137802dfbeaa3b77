/*
 * Words both menu titles by trying the special cases first and falling back to a count. Each "All"
 * title depends on its filter set being empty, so entries that match nothing any more still rule
 * it out.
 */
#include "starmap/map_menu_titles.h"

#include "model/one_line_text.h"
#include "starmap/map_controls.h"

namespace kelvara {

QString categoryMenuTitle(const QStringList& labelCategories, const QSet<QString>& hiddenCategories)
{
    if (hiddenCategories.isEmpty())
        return QStringLiteral("All categories");
    // With labels A, B and C and hidden A and D, B and C remain: "2 categories".
    QStringList shown;
    for (const QString& category : labelCategories) {
        if (!hiddenCategories.contains(category))
            shown.append(category);
    }
    if (shown.size() == 1)
        return MapControls::categoryItemTitle(shown.front());
    return QStringLiteral("%1 categories").arg(shown.size());
}

QString factionMenuTitle(const QSet<QUuid>& selectedFactionIDs, const std::vector<FactionList>& factionLists,
                         const std::vector<const Faction*>& selectedFactions)
{
    if (selectedFactionIDs.isEmpty())
        return QStringLiteral("All factions");
    for (const FactionList& list : factionLists) {
        if (list.factionIDs.empty())
            continue;
        // Compared as sets, so order and repeats do not matter: a list of A, B, A matches the
        // selection of B and A.
        const QSet<QUuid> members(list.factionIDs.begin(), list.factionIDs.end());
        if (members == selectedFactionIDs)
            return MapControls::factionListItemTitle(list);
    }
    if (selectedFactions.size() == 1)
        return oneLineText(selectedFactions.front()->name, QStringLiteral("Unnamed Faction"));
    return QStringLiteral("%1 factions").arg(selectedFactions.size());
}

} // namespace kelvara
