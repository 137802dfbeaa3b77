#include "systems/system_list_index.h"

#include "systems/system_order.h"
#include "systems/system_search.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace kelvara {

namespace {

constexpr char16_t searchSeparator = u'\x1f';

// The orders by name compare precomputed collation keys instead of calling the collator for each
// of the n log n comparisons.
std::vector<int> nameOrder(const std::vector<HexData>& hexes, const std::vector<QString>& names)
{
    const QCollator collator = nameCollator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.push_back(collator.sortKey(name));
    std::vector<int> positions(hexes.size());
    std::iota(positions.begin(), positions.end(), 0);
    std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
        const bool emptyA = names[size_t(a)].isEmpty();
        const bool emptyB = names[size_t(b)].isEmpty();
        if (emptyA != emptyB)
            return !emptyA;
        const int comparison = keys[size_t(a)].compare(keys[size_t(b)]);
        if (comparison != 0)
            return comparison < 0;
        return coordinateOrder(hexes[size_t(a)], hexes[size_t(b)]);
    });
    return positions;
}

} // namespace

QString simpleCaseFolded(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t codePoint = QChar::surrogateToUcs4(unit, text[i + 1]);
            const char32_t fold = QChar::toCaseFolded(codePoint);
            if (QChar::requiresSurrogates(fold)) {
                folded += QChar(QChar::highSurrogate(fold));
                folded += QChar(QChar::lowSurrogate(fold));
            } else {
                folded += QChar(char16_t(fold));
            }
            ++i;
        } else {
            folded += unit.toCaseFolded();
        }
    }
    return folded;
}

SystemListIndex::SystemListIndex(const std::vector<HexData>& hexes) : m_hexes(&hexes)
{
    // Keys are collected through a hash first: far fewer subsectors than hexes need sorting.
    QHash<SubsectorKey, int> distinct;
    std::vector<int> firstKey;
    firstKey.reserve(hexes.size());
    for (const HexData& hex : hexes) {
        const SubsectorKey key = SubsectorKey::of(hex.coordinates);
        auto found = distinct.constFind(key);
        if (found == distinct.constEnd()) {
            found = distinct.insert(key, int(m_keys.size()));
            m_keys.push_back(key);
        }
        firstKey.push_back(*found);
    }
    std::vector<int> sorted(m_keys.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::sort(sorted.begin(), sorted.end(), [&](int a, int b) { return m_keys[size_t(a)] < m_keys[size_t(b)]; });
    std::vector<int> rank(m_keys.size());
    std::vector<SubsectorKey> keys;
    keys.reserve(m_keys.size());
    for (size_t i = 0; i < sorted.size(); ++i) {
        rank[size_t(sorted[i])] = int(i);
        keys.push_back(m_keys[size_t(sorted[i])]);
    }
    m_keys = std::move(keys);
    m_keyOfHex.reserve(hexes.size());
    for (int key : firstKey)
        m_keyOfHex.push_back(rank[size_t(key)]);
}

const std::vector<int>& SystemListIndex::order(SystemSort sort) const
{
    std::optional<std::vector<int>>& cached = m_orders[size_t(sort)];
    if (cached)
        return *cached;
    const std::vector<HexData>& hexes = *m_hexes;
    switch (sort) {
    case SystemSort::coordinates: {
        std::vector<int> positions(hexes.size());
        std::iota(positions.begin(), positions.end(), 0);
        std::stable_sort(positions.begin(), positions.end(),
                         [&](int a, int b) { return coordinateOrder(hexes[size_t(a)], hexes[size_t(b)]); });
        cached = std::move(positions);
        break;
    }
    case SystemSort::name: {
        std::vector<QString> names;
        names.reserve(hexes.size());
        for (const HexData& hex : hexes)
            names.push_back(hex.starSystem.name);
        cached = nameOrder(hexes, names);
        break;
    }
    case SystemSort::mainWorld: {
        std::vector<QString> names;
        names.reserve(hexes.size());
        for (const HexData& hex : hexes)
            names.push_back(mainWorldName(hex));
        cached = nameOrder(hexes, names);
        break;
    }
    }
    return *cached;
}

void SystemListIndex::buildSearchTexts() const
{
    if (m_searchTextsBuilt)
        return;
    m_searchTexts.reserve(m_hexes->size());
    QString joined;
    for (const HexData& hex : *m_hexes) {
        joined = searchAddressText(hex.coordinates);
        joined += QChar(searchSeparator);
        joined += hex.starSystem.name;
        for (const Star& star : hex.starSystem.stars)
            for (const WorldData& world : star.worlds) {
                joined += QChar(searchSeparator);
                joined += world.name;
            }
        m_searchTexts.push_back(simpleCaseFolded(joined));
    }
    m_searchTextsBuilt = true;
}

bool SystemListIndex::matches(int position, QStringView foldedText, bool joinedSearch,
                              const QString& trimmedText) const
{
    if (joinedSearch)
        return QStringView(m_searchTexts[size_t(position)]).contains(foldedText, Qt::CaseSensitive);
    // A search text that holds the separator could match across two joined texts.
    return matchesSystemSearch((*m_hexes)[size_t(position)], trimmedText);
}

std::vector<int> SystemListIndex::filter(SystemSort sort, const std::optional<SubsectorKey>& subsector,
                                         const QString& trimmedText) const
{
    const std::vector<int>& positions = order(sort);
    int wantedKey = -1;
    if (subsector) {
        const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), *subsector);
        // A subsector without records keeps nothing.
        if (found == m_keys.end() || !(*found == *subsector))
            return {};
        wantedKey = int(found - m_keys.begin());
    }
    const bool searching = !trimmedText.isEmpty();
    const QString folded = searching ? simpleCaseFolded(trimmedText) : QString();
    const bool joinedSearch = !folded.contains(QChar(searchSeparator));
    if (searching && joinedSearch)
        buildSearchTexts();
    std::vector<int> kept;
    kept.reserve(searching ? positions.size() / 8 : positions.size());
    for (int position : positions) {
        if (wantedKey >= 0 && m_keyOfHex[size_t(position)] != wantedKey)
            continue;
        if (searching && !matches(position, folded, joinedSearch, trimmedText))
            continue;
        kept.push_back(position);
    }
    return kept;
}

} // namespace kelvara
