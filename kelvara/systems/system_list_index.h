// What the system list works out over the hex records, so that a keystroke, a change of order or of
// subsector only walks the records once, and a changed record updates only its own entries.
#pragma once

#include "model/collection_change.h"
#include "model/hex_data.h"
#include "systems/subsector_key.h"
#include "systems/system_sort.h"

#include <QCollator>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kelvara {

// Built over one vector of hex records, which must outlive the index; after every change of the
// records follow() must be told what changed before the index is asked again. The subsectors, the
// coordinate order and the search texts are worked out at once, the name orders the first time they
// are asked for.
class SystemListIndex {
public:
    explicit SystemListIndex(const std::vector<HexData>& hexes);
    ~SystemListIndex();
    SystemListIndex(SystemListIndex&&) noexcept;
    SystemListIndex& operator=(SystemListIndex&&) noexcept;

    // Updates the entries of the changed rows only; a reset works everything out again.
    void follow(const CollectionChange& change);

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
    struct Order;

    // Whether record a comes before record b in the order.
    bool before(SystemSort sort, const Order& order, int a, int b) const;
    // Puts the record at the position into the order (its name and key included).
    void place(SystemSort sort, Order& order, int position);
    // Counts the record's subsector in, adding the subsector when it is new.
    void addKeyOf(int position);
    // Counts the record's subsector out, dropping the subsector when no other record has it.
    void dropKeyOf(int position);
    bool matches(int position, QStringView foldedText, bool joinedSearch, const QString& trimmedText) const;

    const std::vector<HexData>* m_hexes;
    std::vector<SubsectorKey> m_keys;
    // How many records each subsector of m_keys holds.
    std::vector<int> m_keyCounts;
    // The index in m_keys of each record's subsector.
    std::vector<int> m_keyOfHex;
    mutable std::array<std::unique_ptr<Order>, 3> m_orders;
    // Per record, the address text, the system name and the world names, case-folded and joined
    // by a control character, which no name as shown holds (oneLineText leaves them out): a search
    // that holds it is matched text by text instead.
    std::vector<QString> m_searchTexts;
};

// The text with every character replaced by its simple case folding, as case-insensitive
// comparison folds it.
QString simpleCaseFolded(QStringView text);

} // namespace kelvara
