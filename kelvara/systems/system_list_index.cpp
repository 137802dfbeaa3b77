#include "systems/system_list_index.h"

#include "model/one_line_text.h"
#include "systems/system_order.h"
#include "systems/system_search.h"

#include <QHash>
#include <QLocale>

#include <unicode/ucol.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>
#include <string_view>
#include <tuple>

namespace kelvara {

namespace {

constexpr char16_t searchSeparator = u'\x1f';

// Erases the elements at the ascending positions, keeping the order of the others.
template <typename T>
void eraseAt(std::vector<T>& elements, const std::vector<int>& positions)
{
    size_t kept = 0;
    auto next = positions.begin();
    for (size_t i = 0; i < elements.size(); ++i) {
        if (next != positions.end() && size_t(*next) == i) {
            ++next;
            continue;
        }
        if (kept != i)
            elements[kept] = std::move(elements[i]);
        ++kept;
    }
    elements.resize(kept);
}

// The collation keys of names, all in one buffer: comparing two keys byte by byte orders the names
// as nameCollator() does, without calling the collator for each of the n log n comparisons. The
// keys follow the records by position.
class CollationKeys {
public:
    explicit CollationKeys(const std::vector<QString>& names)
    {
        UErrorCode status = U_ZERO_ERROR;
        const QByteArray locale = QLocale().bcp47Name().replace(u'-', u'_').toLatin1();
        m_collator = ucol_open(locale.constData(), &status);
        if (U_SUCCESS(status))
            ucol_setAttribute(m_collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        if (U_FAILURE(status)) {
            ucol_close(m_collator);
            m_collator = nullptr;
            return;
        }
        m_spans.reserve(names.size());
        m_prefixes.reserve(names.size());
        for (size_t i = 0; i < names.size(); ++i)
            set(int(i), names[i]);
    }
    ~CollationKeys() { ucol_close(m_collator); }
    CollationKeys(const CollationKeys&) = delete;
    CollationKeys& operator=(const CollationKeys&) = delete;

    // False when ICU has no collator for the locale; the caller then asks QCollator.
    bool valid() const { return m_collator != nullptr; }
    // The key of the name at the position, which is at most one past the last.
    void set(int position, const QString& name)
    {
        const auto* text = reinterpret_cast<const UChar*>(name.utf16());
        int32_t size = ucol_getSortKey(m_collator, text, int32_t(name.size()), m_buffer.data(), int32_t(m_buffer.size()));
        if (size > int32_t(m_buffer.size())) {
            m_buffer.resize(size_t(size));
            size = ucol_getSortKey(m_collator, text, int32_t(name.size()), m_buffer.data(), int32_t(m_buffer.size()));
        }
        // Without the closing zero byte. The bytes of a replaced key stay unused in the buffer.
        const size_t length = size > 0 ? size_t(size) - 1 : 0;
        const std::pair<size_t, size_t> span(m_bytes.size(), length);
        m_bytes.append(reinterpret_cast<const char*>(m_buffer.data()), length);
        // The first eight bytes as one big-endian number, padded with zeros: keys hold no zero
        // byte, so comparing these numbers orders as comparing the bytes would, until they tie.
        quint64 prefix = 0;
        for (size_t i = 0; i < 8; ++i)
            prefix = (prefix << 8) | (i < length ? m_buffer[i] : 0);
        if (size_t(position) == m_spans.size()) {
            m_spans.push_back(span);
            m_prefixes.push_back(prefix);
        } else {
            m_spans[size_t(position)] = span;
            m_prefixes[size_t(position)] = prefix;
        }
    }
    // Drops the keys at the ascending positions.
    void remove(const std::vector<int>& positions)
    {
        eraseAt(m_spans, positions);
        eraseAt(m_prefixes, positions);
    }
    // Negative, zero or positive as a's key sorts before, with or after b's.
    int compare(int a, int b) const
    {
        const quint64 prefixA = m_prefixes[size_t(a)];
        const quint64 prefixB = m_prefixes[size_t(b)];
        if (prefixA != prefixB)
            return prefixA < prefixB ? -1 : 1;
        return key(a).compare(key(b));
    }

private:
    std::string_view key(int position) const
    {
        const auto& [offset, length] = m_spans[size_t(position)];
        return std::string_view(m_bytes).substr(offset, length);
    }

    UCollator* m_collator = nullptr;
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(256);
    std::string m_bytes;
    std::vector<std::pair<size_t, size_t>> m_spans;
    std::vector<quint64> m_prefixes;
};

QString sortName(SystemSort sort, const HexData& hex)
{
    return sort == SystemSort::name ? hex.starSystem.name : mainWorldName(hex);
}

// Folds the text in place, as simpleCaseFolded does.
void foldInPlace(QString& text);

// The address text, the system name and the world names, case-folded and joined by the separator.
QString searchTextOf(const HexData& hex)
{
    const QString name = oneLineText(hex.starSystem.name);
    qsizetype size = 16 + name.size();
    for (const Star& star : hex.starSystem.stars)
        for (const WorldData& world : star.worlds)
            size += 1 + world.name.size();
    QString joined;
    joined.reserve(size);
    joined += searchAddressText(hex.coordinates);
    joined += QChar(searchSeparator);
    joined += name;
    for (const Star& star : hex.starSystem.stars)
        for (const WorldData& world : star.worlds) {
            joined += QChar(searchSeparator);
            joined += oneLineText(world.name);
        }
    foldInPlace(joined);
    return joined;
}

} // namespace

// The order of one sort over the records, with what it compares by; the name orders keep the
// collation key of every record so that a changed record finds its place without sorting again.
struct SystemListIndex::Order {
    std::vector<int> positions;
    // The name of every record that the order compares, by position; empty for the coordinates.
    std::vector<QString> names;
    std::unique_ptr<CollationKeys> keys;
    // Set for the name orders when ICU has no collator.
    std::optional<QCollator> collator;
};

QString simpleCaseFolded(QStringView text)
{
    QString folded = text.toString();
    foldInPlace(folded);
    return folded;
}

namespace {

void foldInPlace(QString& folded)
{
    // Simple folding keeps every character in its plane, so the text keeps its length.
    char16_t* units = reinterpret_cast<char16_t*>(folded.data());
    const qsizetype size = folded.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            if (unit >= u'A' && unit <= u'Z')
                units[i] = unit + (u'a' - u'A');
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            const char32_t fold = QChar::toCaseFolded(QChar::surrogateToUcs4(unit, units[i + 1]));
            units[i] = QChar::highSurrogate(fold);
            units[i + 1] = QChar::lowSurrogate(fold);
            ++i;
        } else {
            units[i] = QChar::toCaseFolded(unit);
        }
    }
}

} // namespace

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
    m_keyCounts.assign(m_keys.size(), 0);
    m_keyOfHex.reserve(hexes.size());
    for (int key : firstKey) {
        m_keyOfHex.push_back(rank[size_t(key)]);
        ++m_keyCounts[size_t(m_keyOfHex.back())];
    }
    order(SystemSort::coordinates);
    // Folded now rather than at the first keystroke, which should feel as quick as the others.
    m_searchTexts.reserve(hexes.size());
    for (const HexData& hex : hexes)
        m_searchTexts.push_back(searchTextOf(hex));
}

SystemListIndex::~SystemListIndex() = default;

bool SystemListIndex::before(SystemSort sort, const Order& order, int a, int b) const
{
    const std::vector<HexData>& hexes = *m_hexes;
    const HexData& hexA = hexes[size_t(a)];
    const HexData& hexB = hexes[size_t(b)];
    if (sort != SystemSort::coordinates) {
        const QString& nameA = order.names[size_t(a)];
        const QString& nameB = order.names[size_t(b)];
        if (nameA.isEmpty() != nameB.isEmpty())
            return !nameA.isEmpty();
        const int comparison = order.keys ? order.keys->compare(a, b) : order.collator->compare(nameA, nameB);
        if (comparison != 0)
            return comparison < 0;
    }
    if (coordinateOrder(hexA, hexB))
        return true;
    if (coordinateOrder(hexB, hexA))
        return false;
    // The sorts are stable: ties keep the order of the records.
    return a < b;
}

const std::vector<int>& SystemListIndex::order(SystemSort sort) const
{
    std::unique_ptr<Order>& cached = m_orders[size_t(sort)];
    if (cached)
        return cached->positions;
    const std::vector<HexData>& hexes = *m_hexes;
    auto made = std::make_unique<Order>();
    if (sort != SystemSort::coordinates) {
        made->names.reserve(hexes.size());
        for (const HexData& hex : hexes)
            made->names.push_back(sortName(sort, hex));
        made->keys = std::make_unique<CollationKeys>(made->names);
        if (!made->keys->valid()) {
            made->keys.reset();
            made->collator = nameCollator();
        }
    }
    if (sort == SystemSort::coordinates) {
        // Sorted by the coordinates side by side rather than through the records, which lie far
        // apart in memory; the same order as before() gives.
        struct Entry {
            std::array<qint64, 5> key;
            int position;
        };
        std::vector<Entry> entries;
        entries.reserve(hexes.size());
        for (size_t i = 0; i < hexes.size(); ++i) {
            const GalacticCoordinates& c = hexes[i].coordinates;
            entries.push_back(Entry{{c.sectorX, c.sectorY, subsectorIndex(c), c.column, c.row}, int(i)});
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return std::tie(a.key, a.position) < std::tie(b.key, b.position);
        });
        made->positions.reserve(hexes.size());
        for (const Entry& entry : entries)
            made->positions.push_back(entry.position);
    } else {
        made->positions.resize(hexes.size());
        std::iota(made->positions.begin(), made->positions.end(), 0);
        std::sort(made->positions.begin(), made->positions.end(),
                  [&](int a, int b) { return before(sort, *made, a, b); });
    }
    cached = std::move(made);
    return cached->positions;
}

void SystemListIndex::addKeyOf(int position)
{
    const SubsectorKey key = SubsectorKey::of((*m_hexes)[size_t(position)].coordinates);
    const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), key);
    const int rank = int(found - m_keys.begin());
    if (found == m_keys.end() || !(*found == key)) {
        m_keys.insert(found, key);
        m_keyCounts.insert(m_keyCounts.begin() + rank, 0);
        for (int& other : m_keyOfHex)
            if (other >= rank)
                ++other;
    }
    if (size_t(position) == m_keyOfHex.size())
        m_keyOfHex.push_back(rank);
    else
        m_keyOfHex[size_t(position)] = rank;
    ++m_keyCounts[size_t(rank)];
}

void SystemListIndex::dropKeyOf(int position)
{
    const int rank = m_keyOfHex[size_t(position)];
    if (--m_keyCounts[size_t(rank)] > 0)
        return;
    m_keys.erase(m_keys.begin() + rank);
    m_keyCounts.erase(m_keyCounts.begin() + rank);
    for (int& other : m_keyOfHex)
        if (other > rank)
            --other;
}

void SystemListIndex::place(SystemSort sort, Order& order, int position)
{
    if (sort != SystemSort::coordinates) {
        QString name = sortName(sort, (*m_hexes)[size_t(position)]);
        if (order.keys)
            order.keys->set(position, name);
        if (size_t(position) == order.names.size())
            order.names.push_back(std::move(name));
        else
            order.names[size_t(position)] = std::move(name);
    }
    const auto at = std::lower_bound(order.positions.begin(), order.positions.end(), position,
                                     [&](int stored, int placed) { return before(sort, order, stored, placed); });
    order.positions.insert(at, position);
}

void SystemListIndex::follow(const CollectionChange& change)
{
    const std::vector<int>& rows = change.rows;
    switch (change.kind) {
    case CollectionChange::Kind::reset:
        *this = SystemListIndex(*m_hexes);
        return;
    case CollectionChange::Kind::inserted:
        for (int position : rows) {
            addKeyOf(position);
            m_searchTexts.push_back(searchTextOf((*m_hexes)[size_t(position)]));
            for (SystemSort sort : allSystemSorts)
                if (const auto& order = m_orders[size_t(sort)])
                    place(sort, *order, position);
        }
        return;
    case CollectionChange::Kind::replaced:
        for (int position : rows) {
            dropKeyOf(position);
            addKeyOf(position);
            m_searchTexts[size_t(position)] = searchTextOf((*m_hexes)[size_t(position)]);
            for (SystemSort sort : allSystemSorts)
                if (const auto& order = m_orders[size_t(sort)]) {
                    std::erase(order->positions, position);
                    place(sort, *order, position);
                }
        }
        return;
    case CollectionChange::Kind::removed:
        for (int position : rows)
            dropKeyOf(position);
        eraseAt(m_keyOfHex, rows);
        eraseAt(m_searchTexts, rows);
        for (const auto& order : m_orders) {
            if (!order)
                continue;
            if (order->keys)
                order->keys->remove(rows);
            eraseAt(order->names, rows);
            std::erase_if(order->positions,
                          [&](int position) { return std::binary_search(rows.begin(), rows.end(), position); });
            for (int& position : order->positions)
                position = CollectionChange::shifted(position, rows);
        }
        return;
    }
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

SystemListIndex::SystemListIndex(SystemListIndex&&) noexcept = default;
SystemListIndex& SystemListIndex::operator=(SystemListIndex&&) noexcept = default;

} // namespace kelvara
