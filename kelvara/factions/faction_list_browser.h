// The faction-list browser's texts and deletions, apart from its widgets.
#pragma once

#include "model/faction_list.h"
#include "model/list_texts.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace kelvara {

class ZozuvuzezUniverse;

// The rows follow the universe's stored order; a row counts every stored identifier, also one
// whose faction no longer exists.
class FactionListBrowser {
public:
    // The universe must outlive the browser.
    explicit FactionListBrowser(ZozuvuzezUniverse& universe) : m_universe(universe) {}

    // The list screen's section header, empty-list line, creation row and empty state.
    static const ListTexts texts;

    // The name as stored, or "Unnamed List" when it has no characters at all.
    static QString rowTitle(const FactionList& list);
    // "0 factions", "1 faction", "2 factions" …
    static QString rowDetail(const FactionList& list);

    // Removes every list with this identifier, keeping the others in order, and saves the universe.
    void deleteList(const QUuid& id);
    // Removes the lists at these positions of the universe's lists and saves the universe;
    // positions outside the lists are passed over.
    void deleteLists(const QList<int>& positions);

private:
    ZozuvuzezUniverse& m_universe;
};

} // namespace kelvara
