/*
 * Turns rutters into display rows and filters them by owner and search text. RutterListRows keeps
 * one entry per rutter in the universe's order, with its folded search texts packed into the
 * shared string m_searched and its display row built on first request. The follow methods read the
 * universe as it is when they are called, so they have to run after a change and before the next
 * filter or row request. The free functions work straight from the universe and keep nothing
 * between calls.
 */
#include "factions/rutter_list.h"

#include "model/hex_names.h"
#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>
#include <utility>

namespace kelvara {

namespace {

const QString kArrow = QStringLiteral(" \u2192 ");

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

bool isUpperAscii(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

// Shared by makeRow() and followFactions(), so a row whose owner changes later reads the same as
// one built afresh. A null owner gives the grey "Unknown Faction".
void setOwner(RutterRow& row, const Faction* owner)
{
    row.owner = owner ? factionMenuName(*owner) : QStringLiteral("Unknown Faction");
    row.swatch = owner ? owner->color : FactionColor::grey;
}

// The row of the rutter, given its owner and the names of the systems at its ends.
RutterRow makeRow(const Rutter& rutter, const Faction* owner, const QString& startName, const QString& endName)
{
    RutterRow row;
    setOwner(row, owner);
    row.addresses = rutter.start.description() + kArrow + rutter.end.description();
    row.systems = startName + kArrow + endName;
    row.age = description(rutter.age);
    if (rutter.mainTradeRoute)
        row.age += QStringLiteral(" \u00b7 Main Trade Route");
    return row;
}

} // namespace

// Texts lower-cased by the locale and canonically composed, so that a plain substring search
// between two folded texts ignores letter case and the form of composed characters. Most names
// and every address are ASCII; where the locale lower-cases ASCII plainly, those skip ICU.
class SearchFolding {
public:
    SearchFolding() : m_plainAscii(m_locale.toLower(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
                                   == QStringLiteral("abcdefghijklmnopqrstuvwxyz"))
    {
    }

    QString fold(const QString& text) const
    {
        if (m_plainAscii && isAscii(text)) {
            // Addresses without a lettered sector and lower-case names are their own folding.
            if (std::none_of(text.cbegin(), text.cend(), isUpperAscii))
                return text;
            QString folded = text;
            for (QChar& c : folded) {
                // Upper and lower case lie 32 apart in ASCII: K is 75 and becomes 107, which is k.
                if (isUpperAscii(c))
                    c = QChar(c.unicode() + ('a' - 'A'));
            }
            return folded;
        }
        // Composing first makes e followed by U+0301 the same as the single character é.
        // Lower-casing can leave a sequence that is not composed, hence the second pass.
        return m_locale.toLower(text.normalized(QString::NormalizationForm_C)).normalized(QString::NormalizationForm_C);
    }

    // Appends fold(text) to `to`.
    void appendFolded(QString& to, const QString& text) const
    {
        // Both branches must append exactly what fold() returns, or a folded query would miss its
        // text. The ASCII branch writes straight into the target and so needs no temporary string.
        if (!m_plainAscii || !isAscii(text)) {
            to.append(fold(text));
            return;
        }
        const qsizetype at = to.size();
        to.resize(at + text.size());
        // Taken after resize(), which may move the buffer. ASCII folding keeps the length, so the
        // loop fills exactly the added space.
        QChar* out = to.data() + at;
        for (QChar c : text)
            *out++ = isUpperAscii(c) ? QChar(c.unicode() + ('a' - 'A')) : c;
    }

private:
    // Must be declared before m_plainAscii, whose initialiser uses it, because members are
    // initialised in declaration order.
    QLocale m_locale;
    bool m_plainAscii;
};

QString rutterTerm(const ZozuvuzezUniverse& universe)
{
    return universe.usesTravellerTechLevels() ? QStringLiteral("Routes") : QStringLiteral("Rutters");
}

std::vector<Rutter> filteredRutters(const ZozuvuzezUniverse& universe, const std::optional<QUuid>& factionFilterID,
                                    const QString& searchText)
{
    // Builds all entries for a single query; a RutterListRows that is kept and updated spares that
    // work on repeated searches.
    return RutterListRows(universe).filtered(factionFilterID, searchText);
}

RutterListRows::RutterListRows(const ZozuvuzezUniverse& universe)
    : m_universe(universe), m_folding(std::make_unique<SearchFolding>())
{
    // The reset fills the entries and the position index from the current rutters.
    followRutters(CollectionChange::reset());
}

// Defined after SearchFolding, because std::unique_ptr can delete only a complete type.
RutterListRows::~RutterListRows() = default;

// Records an offset and not a pointer, since m_searched may move as it grows. The length is
// measured after folding, which can change it.
void RutterListRows::appendFolded(const QString& text, Span& span)
{
    span.offset = m_searched.size();
    m_folding->appendFolded(m_searched, text);
    span.length = m_searched.size() - span.offset;
}

// Puts the four texts at the end of m_searched, wherever the entry itself will stand. The row
// stays empty until row() asks for it, so replacing an entry also discards its old row.
RutterListRows::Entry RutterListRows::makeEntry(const Rutter& rutter)
{
    Entry entry;
    entry.startName = systemName(m_universe, rutter.start);
    entry.endName = systemName(m_universe, rutter.end);
    appendFolded(rutter.start.description(), entry.searched[0]);
    appendFolded(rutter.end.description(), entry.searched[1]);
    appendFolded(entry.startName, entry.searched[2]);
    appendFolded(entry.endName, entry.searched[3]);
    return entry;
}

// Only counts the entry's texts as unused; they stay in m_searched until compactSearched() drops
// them. Call it before the entry is overwritten or erased, while its lengths can still be read.
void RutterListRows::forgetSearched(const Entry& entry)
{
    for (const Span& span : entry.searched)
        m_unusedSearched += span.length;
}

// Rewrites m_searched without the unused texts once these reach both 4096 characters and half of
// the string. Of 10000 characters, 4500 unused ones are left in place, while 5000 are dropped.
void RutterListRows::compactSearched()
{
    // A little waste is cheaper than writing every text again at each edit.
    if (m_unusedSearched < 4096 || m_unusedSearched < m_searched.size() / 2)
        return;
    const QString before = std::exchange(m_searched, QString());
    m_searched.reserve(before.size() - m_unusedSearched);
    for (Entry& entry : m_entries) {
        for (Span& span : entry.searched) {
            const qsizetype offset = m_searched.size();
            m_searched.append(QStringView(before).sliced(span.offset, span.length));
            // The old offset was still needed to copy from `before`, so it is replaced only now.
            span.offset = offset;
        }
    }
    m_unusedSearched = 0;
}

// Rebuilds the map from identifier to position. insert() overwrites, so among rutters with the
// same identifier the last position is kept.
void RutterListRows::indexPositions()
{
    const std::vector<Rutter>& rutters = m_universe.rutters();
    m_positions.clear();
    m_positions.reserve(qsizetype(rutters.size()));
    for (size_t i = 0; i < rutters.size(); ++i)
        m_positions.insert(rutters[i].id, i);
}

void RutterListRows::followRutters(const CollectionChange& change)
{
    const std::vector<Rutter>& rutters = m_universe.rutters();
    const size_t count = rutters.size();
    switch (change.kind) {
    case CollectionChange::Kind::reset:
        m_entries.clear();
        m_searched.clear();
        m_unusedSearched = 0;
        // Addresses take seven letters, names about as many.
        m_searched.reserve(qsizetype(count) * 32);
        m_entries.reserve(count);
        for (const Rutter& rutter : rutters)
            m_entries.push_back(makeEntry(rutter));
        break;
    // Each position already counts the entries inserted before it: inserting at 1 and 3 into A, B,
    // C gives A, new, B, new, C.
    case CollectionChange::Kind::inserted:
        for (int position : change.rows)
            m_entries.insert(m_entries.begin() + position, makeEntry(rutters[size_t(position)]));
        break;
    case CollectionChange::Kind::replaced: {
        // Rutters that keep their identifiers keep their places in the index.
        bool sameIDs = true;
        for (int position : change.rows) {
            forgetSearched(m_entries[size_t(position)]);
            m_entries[size_t(position)] = makeEntry(rutters[size_t(position)]);
            // `count` is no valid position, so an identifier missing from the index fails the
            // comparison and leads to a new index.
            sameIDs = sameIDs && m_positions.value(rutters[size_t(position)].id, count) == size_t(position);
        }
        // Needed here as well, because the early return below skips the shared call at the end.
        compactSearched();
        if (sameIDs)
            return;
        break;
    }
    case CollectionChange::Kind::removed:
        // Going backwards keeps the remaining positions valid: removing 1 and 3 from A, B, C, D
        // erases D first and then B.
        for (auto position = change.rows.rbegin(); position != change.rows.rend(); ++position) {
            forgetSearched(m_entries[size_t(*position)]);
            m_entries.erase(m_entries.begin() + *position);
        }
        break;
    }
    compactSearched();
    // An insertion or removal shifts the rutters behind it, so the index is built again as a
    // whole.
    indexPositions();
}

// Updates the owner in rows that are already built; the others look it up when row() builds them.
// Owner names are not among the searched texts, so m_searched needs no change.
void RutterListRows::followFactions()
{
    // The first faction with each identifier, as universe.faction() finds it.
    QHash<QUuid, const Faction*> owners;
    for (const Faction& faction : m_universe.factions())
        if (!owners.contains(faction.id))
            owners.insert(faction.id, &faction);
    const std::vector<Rutter>& rutters = m_universe.rutters();
    // Positions are used for both vectors, so earlier rutter changes must already have gone
    // through followRutters().
    for (size_t position = 0; position < rutters.size(); ++position)
        if (m_entries[position].row)
            setOwner(*m_entries[position].row, owners.value(rutters[position].factionID, nullptr));
}

// Looks up both system names again and rebuilds only entries where one differs, which also drops
// their finished rows. Identifiers and positions stay the same, so the index remains valid.
void RutterListRows::followHexes()
{
    const std::vector<Rutter>& rutters = m_universe.rutters();
    for (size_t position = 0; position < rutters.size(); ++position) {
        Entry& entry = m_entries[position];
        if (systemName(m_universe, rutters[position].start) != entry.startName
            || systemName(m_universe, rutters[position].end) != entry.endName) {
            forgetSearched(entry);
            entry = makeEntry(rutters[position]);
        }
    }
    compactSearched();
}

std::vector<size_t> RutterListRows::filteredPositions(const std::optional<QUuid>& factionFilterID,
                                                      const QString& searchText) const
{
    // The query is folded like the stored texts, so a plain comparison is enough. A search text of
    // nothing but white space becomes empty and keeps every rutter that passes the owner filter.
    const QString query = m_folding->fold(searchText.trimmed());
    const QStringView searched(m_searched);
    const std::vector<Rutter>& rutters = m_universe.rutters();
    std::vector<size_t> kept;
    kept.reserve(rutters.size());
    for (size_t i = 0; i < rutters.size(); ++i) {
        if (factionFilterID && rutters[i].factionID != *factionFilterID)
            continue;
        // Each text is searched on its own, so a match cannot run across two neighbours: "cd" is
        // not found in "abc" followed by "def".
        if (query.isEmpty() || std::ranges::any_of(m_entries[i].searched, [&](const Span& span) {
                return searched.sliced(span.offset, span.length).contains(query);
            }))
            kept.push_back(i);
    }
    return kept;
}

std::vector<Rutter> RutterListRows::filtered(const std::optional<QUuid>& factionFilterID,
                                             const QString& searchText) const
{
    const std::vector<Rutter>& rutters = m_universe.rutters();
    std::vector<Rutter> kept;
    for (size_t position : filteredPositions(factionFilterID, searchText))
        kept.push_back(rutters[position]);
    return kept;
}

// The pointer leads into m_entries, so use it before the next follow call, which may move, replace
// or erase the entry. An identifier missing from the index gives null.
const RutterRow* RutterListRows::row(const QUuid& id) const
{
    const auto found = m_positions.constFind(id);
    if (found == m_positions.cend())
        return nullptr;
    Entry& entry = m_entries[*found];
    // Built once from the names kept in the entry, then reused until the entry is replaced.
    if (!entry.row) {
        const Rutter& rutter = m_universe.rutters()[*found];
        entry.row = makeRow(rutter, m_universe.faction(rutter), entry.startName, entry.endName);
    }
    return &*entry.row;
}

std::vector<Faction> rutterFactions(const ZozuvuzezUniverse& universe)
{
    std::vector<Faction> owners;
    QSet<QUuid> met;
    for (const Rutter& rutter : universe.rutters()) {
        const Faction* owner = universe.faction(rutter);
        // Rutters without an existing owner add nothing, and repeated owners are taken once:
        // owners B, A, B and a vanished one give A, B after sorting.
        if (owner && !met.contains(owner->id)) {
            met.insert(owner->id);
            owners.push_back(*owner);
        }
    }
    sortByName(owners);
    return owners;
}

QString filterMenuTitle(const ZozuvuzezUniverse& universe, const std::optional<QUuid>& factionFilterID)
{
    if (factionFilterID) {
        const std::vector<Faction>& factions = universe.factions();
        const auto found = std::find_if(factions.begin(), factions.end(),
                                        [&](const Faction& faction) { return faction.id == *factionFilterID; });
        if (found != factions.end())
            return factionMenuName(*found);
    }
    return QStringLiteral("All Factions");
}

QString factionMenuName(const Faction& faction)
{
    return oneLineText(faction.name, QStringLiteral("Unnamed Faction"));
}

ListTexts rutterListTexts(const ZozuvuzezUniverse& universe)
{
    const QString term = rutterTerm(universe);
    // With no rutters at all the line reads "No rutters"; otherwise only a filter can have emptied
    // the list, so it reads "No matching rutters".
    const QString emptyList = universe.rutters().empty() ? QStringLiteral("No ") + term.toLower()
                                                         : QStringLiteral("No matching ") + term.toLower();
    return ListTexts{term,
                     emptyList,
                     QStringLiteral("New ") + term,
                     QStringLiteral("point.topleft.down.to.point.bottomright.curvepath"),
                     QStringLiteral("No Rutter Selected"),
                     QStringLiteral("Choose a rutter or create a new one.")};
}

RutterRow rutterRow(const ZozuvuzezUniverse& universe, const Rutter& rutter)
{
    // Looks up the owner and names afresh, but shares makeRow() with RutterListRows::row(), so
    // both put a row together in the same way.
    return makeRow(rutter, universe.faction(rutter), systemName(universe, rutter.start),
                   systemName(universe, rutter.end));
}

void deleteRutter(ZozuvuzezUniverse& universe, const QUuid& id)
{
    universe.remove<Rutter>(id);
    universe.save();
}

} // namespace kelvara
