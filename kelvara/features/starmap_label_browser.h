// The map label list's texts and deletions, apart from its widgets.
#pragma once

#include "model/list_texts.h"
#include "model/starmap_label.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace kelvara {

class ZozuvuzezUniverse;

// Rows follow the universe's stored order of labels.
class StarmapLabelBrowser {
public:
    // The universe must outlive the browser.
    explicit StarmapLabelBrowser(ZozuvuzezUniverse& universe) : m_universe(universe) {}

    // The list screen's section header, empty-list line, creation row and empty state.
    static const ListTexts texts;

    // The text as stored, or "Unnamed Label" when it has no characters at all.
    static QString rowTitle(const StarmapLabel& label);
    // "00-0101 · 18 pt · Ports": the address, the size without its fraction (bounded, see
    // truncatedWholeNumber), and the category when there is one.
    static QString rowDetail(const StarmapLabel& label);

    // Removes every label with this identifier and saves the universe, also when none had it.
    void deleteLabel(const QUuid& id);
    // Removes the labels at these positions and saves the universe; positions outside the list
    // are passed over.
    void deleteLabels(const QList<int>& positions);

private:
    ZozuvuzezUniverse& m_universe;
};

} // namespace kelvara
