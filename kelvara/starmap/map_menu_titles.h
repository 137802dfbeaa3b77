// The titles of the star map's label-category and faction filter menus.
#pragma once

#include "model/faction.h"
#include "model/faction_list.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <vector>

namespace kelvara {

// "All categories" while nothing is hidden; otherwise the one category still shown ("Uncategorized"
// for labels without one), or the count of shown categories, such as "0 categories". Hidden
// entries that no label carries any more still count as something hidden.
QString categoryMenuTitle(const QStringList& labelCategories, const QSet<QString>& hiddenCategories);

// "All factions" without a selection; else the name of the first non-empty faction list whose
// members are exactly the selection; else the one selected faction's name, or the count of the
// selected factions that exist, such as "2 factions".
QString factionMenuTitle(const QSet<QUuid>& selectedFactionIDs, const std::vector<FactionList>& factionLists,
                         const std::vector<const Faction*>& selectedFactions);

} // namespace kelvara
