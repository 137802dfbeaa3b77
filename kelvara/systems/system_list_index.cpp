#include "systems/system_list_index.h"

#include "systems/system_order.h"
#include "systems/system_search.h"

#include <QHash>
#include <QLocale>

#include <unicode/ucol.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace kelvara {

namespace {

constexpr char16_t searchSeparator = u'\x1f';

// The collation keys of names, all in one buffer: comparing two keys byte by byte orders the names
// as nameCollator() does, without calling the collator for each of the n log n comparisons.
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
        std::vector<uint8_t> buffer(256);
        m_spans.reserve(names.size());
        m_prefixes.reserve(names.size());
        for (const QString& name : names) {
            const auto* text = reinterpret_cast<const UChar*>(name.utf16());
            int32_t size = ucol_getSortKey(m_collator, text, int32_t(name.size()), buffer.data(), int32_t(buffer.size()));
            if (size > int32_t(buffer.size())) {
                buffer.resize(size_t(size));
                size = ucol_getSortKey(m_collator, text, int32_t(name.size()), buffer.data(), int32_t(buffer.size()));
            }
            // Without the closing zero byte.
            const size_t length = size > 0 ? size_t(size) - 1 : 0;
            m_spans.emplace_back(m_bytes.size(), length);
            m_bytes.append(reinterpret_cast<const char*>(buffer.data()), length);
            // The first eight bytes as one big-endian number, padded with zeros: keys hold no zero
            // byte, so comparing these numbers orders as comparing the bytes would, until they tie.
            quint64 prefix = 0;
            for (size_t i = 0; i < 8; ++i)
                prefix = (prefix << 8) | (i < length ? buffer[i] : 0);
            m_prefixes.push_back(prefix);
        }
    }
    ~CollationKeys() { ucol_close(m_collator); }
    CollationKeys(const CollationKeys&) = delete;
    CollationKeys& operator=(const CollationKeys&) = delete;

    // False when ICU has no collator for the locale; the caller then asks QCollator.
    bool valid() const { return m_collator != nullptr; }
    // Negative, zero or positive as a's key sorts before, with or after b's.
    int compare(int a, int b) const
    {
        const quint64 prefixA = m_prefixes[size_t(a)];
        const quint64 prefixB = m_prefixes[size_t(b)];
        if (prefixA != prefixB)
            return prefixA < prefixB ? -1 : 1;
        return key(a).compare(key(b));
    }
    std::string_view key(int position) const
    {
        const auto& [offset, length] = m_spans[size_t(position)];
        return std::string_view(m_bytes).substr(offset, length);
    }

private:
    UCollator* m_collator = nullptr;
    std::string m_bytes;
    std::vector<std::pair<size_t, size_t>> m_spans;
    std::vector<quint64> m_prefixes;
};

std::vector<int> nameOrder(const std::vector<HexData>& hexes, const std::vector<QString>& names)
{
    std::vector<int> positions(hexes.size());
    std::iota(positions.begin(), positions.end(), 0);
    auto byName = [&](int a, int b, auto compareNames) {
        const bool emptyA = names[size_t(a)].isEmpty();
        const bool emptyB = names[size_t(b)].isEmpty();
        if (emptyA != emptyB)
            return !emptyA;
        const int comparison = compareNames(a, b);
        if (comparison != 0)
            return comparison < 0;
        return coordinateOrder(hexes[size_t(a)], hexes[size_t(b)]);
    };
    const CollationKeys keys(names);
    if (keys.valid()) {
        std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
            return byName(a, b, [&](int x, int y) { return keys.compare(x, y); });
        });
    } else {
        const QCollator collator = nameCollator();
        std::stable_sort(positions.begin(), positions.end(), [&](int a, int b) {
            return byName(a, b, [&](int x, int y) { return collator.compare(names[size_t(x)], names[size_t(y)]); });
        });
    }
    return positions;
}

} // namespace

QString simpleCaseFolded(QStringView text)
{
    // Simple folding keeps every character in its plane, so the text keeps its length.
    QString folded = text.toString();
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
    order(SystemSort::coordinates);
    // Folded now rather than at the first keystroke, which should feel as quick as the others.
    buildSearchTexts();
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
