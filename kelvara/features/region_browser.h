// The region list's texts and deletions, apart from its widgets.
#pragma once

#include "model/list_texts.h"
#include "model/region.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace kelvara {

class ZozuvuzezUniverse;

// Rows follow the universe's stored order of regions.
class RegionBrowser {
public:
    // The universe must outlive the browser.
    explicit RegionBrowser(ZozuvuzezUniverse& universe) : m_universe(universe) {}

    // The list screen's section header, empty-list line, creation row and empty state.
    static const ListTexts texts;

    // The name as stored, or "Unnamed Region" when it has no characters at all.
    static QString rowTitle(const Region& region);
    // "3 anchors · closed", "1 anchor · open".
    static QString rowDetail(const Region& region);

    // Removes every region with this identifier and saves the universe, also when none had it.
    void deleteRegion(const QUuid& id);
    // Removes the regions at these positions of the universe's regions and saves the universe;
    // positions outside the list are passed over.
    void deleteRegions(const QList<int>& positions);

private:
    ZozuvuzezUniverse& m_universe;
};

} // namespace kelvara
