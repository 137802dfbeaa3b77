// What the system list works out once per change of the hex records, so that a keystroke, a change
// of order or of subsector only walks the records once.
#pragma once

#include "model/hex_data.h"
#include "systems/subsector_key.h"
#include "systems/system_sort.h"

#include <QCollator>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace kelvara {

// Built over one vector of hex records, which must outlive the index and stay unchanged. The
// subsectors, the coordinate order and the search texts are worked out at once, the name orders
// the first time they are asked for.
class SystemListIndex {
public:
    explicit SystemListIndex(const std::vector<HexData>& hexes);

    const std::vector<HexData>& hexes() const { return *m_hexes; }
    // The distinct subsectors of the records, sorted.
    const std::vector<SubsectorKey>& subsectorKeys() const { return m_keys; }

    // The positions in hexes() of the records in the subsector (all without one) that pass the
    // trimmed search text, in the given order.
    std::vector<int> filter(SystemSort sort, const std::optional<SubsectorKey>& subsector,
                            const QString& trimmedText) const;

    // The positions of all records in the given order.
    const std::vector<int>& order(SystemSort sort) const;

private:
    void buildSearchTexts() const;
    bool matches(int position, QStringView foldedText, bool joinedSearch, const QString& trimmedText) const;

    const std::vector<HexData>* m_hexes;
    std::vector<SubsectorKey> m_keys;
    // The index in m_keys of each record's subsector.
    std::vector<int> m_keyOfHex;
    mutable std::array<std::optional<std::vector<int>>, 3> m_orders;
    // Per record, the address text, the system name and the world names, case-folded and joined
    // by a separator character that names rarely hold.
    mutable std::vector<QString> m_searchTexts;
    mutable bool m_searchTextsBuilt = false;
};

// The text with every character replaced by its simple case folding, as case-insensitive
// comparison folds it.
QString simpleCaseFolded(QStringView text);

} // namespace kelvara
