// What the rutter list shows: the rutters that pass its faction filter and search, the factions
// its filter menu offers, and the texts of its rows.
#pragma once

#include "model/collection_change.h"
#include "model/faction.h"
#include "model/list_texts.h"
#include "model/rutter.h"

#include <QHash>
#include <QString>
#include <QUuid>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kelvara {

class SearchFolding;
class ZozuvuzezUniverse;

// "Routes" when the universe writes tech levels in the "TL" notation, else "Rutters"; always plural.
QString rutterTerm(const ZozuvuzezUniverse& universe);

// The rutters owned by the filter's faction (all of them when it is unset) whose start or end
// address or start or end system name (with "Unknown" and "Unnamed System") contains the search
// text trimmed of white space, ignoring letter case as the current locale lower-cases it and
// treating precomposed and decomposed characters alike (accents still count). An empty trimmed
// search keeps every rutter. The universe's order is kept.
std::vector<Rutter> filteredRutters(const ZozuvuzezUniverse& universe, const std::optional<QUuid>& factionFilterID,
                                    const QString& searchText);

// The owners of the universe's rutters, each once, sorted by name; factions with equal names stand
// in the order their first rutters do. Rutters whose owner is gone add nothing.
std::vector<Faction> rutterFactions(const ZozuvuzezUniverse& universe);

// "All Factions" while no filter is set or the filter names no faction; otherwise the faction's
// name, or "Unnamed Faction" when it is empty.
QString filterMenuTitle(const ZozuvuzezUniverse& universe, const std::optional<QUuid>& factionFilterID);

// A faction's name as menus and rows show it, on one line: "Unnamed Faction" when nothing of it
// shows.
QString factionMenuName(const Faction& faction);

// The rutter list's texts: the section header is `rutterTerm`; the line shown instead of rows is
// "No rutters" when the universe has none, "No matching rutters" when the filter and the search
// leave none (with "routes" in the other vocabulary); the creation row is "New Rutters" or "New
// Routes". The empty state is the same in both vocabularies.
ListTexts rutterListTexts(const ZozuvuzezUniverse& universe);

// The texts and the swatch of one rutter's row.
struct RutterRow {
    // The owner's name on one line, "Unnamed Faction", or "Unknown Faction" when no faction has the
    // rutter's faction identifier.
    QString owner;
    // "00-0102 → 00-0305".
    QString addresses;
    // The names of the systems at both ends, "Unknown" for an empty hex.
    QString systems;
    // The age text, then " · Main Trade Route" for a main trade route.
    QString age;
    // The owner's colour; grey without an owner.
    FactionColor swatch = FactionColor::grey;

    friend bool operator==(const RutterRow&, const RutterRow&) = default;
};

RutterRow rutterRow(const ZozuvuzezUniverse& universe, const Rutter& rutter);

// The rows of all of the universe's rutters and the folded texts a search looks in, followed by
// row, so that an edit works out only what it changed. The searched texts of every rutter are made
// with the rows' object, cheaply (one lookup of each end in the universe's hex index, the folded
// texts written into one buffer), so that every keystroke, the first included, only compares texts;
// a row's own texts are made when it is first shown. After every change of the rutters, factions or
// hexes, the matching follow function must be called before the rows are asked again.
class RutterListRows {
public:
    explicit RutterListRows(const ZozuvuzezUniverse& universe);
    ~RutterListRows();

    // filteredRutters over the texts kept.
    std::vector<Rutter> filtered(const std::optional<QUuid>& factionFilterID, const QString& searchText) const;
    // The same as positions in the universe's rutters, in order.
    std::vector<size_t> filteredPositions(const std::optional<QUuid>& factionFilterID,
                                          const QString& searchText) const;
    // The row of the rutter with the identifier as it was when the rows were last followed; none for
    // another.
    const RutterRow* row(const QUuid& id) const;

    // Makes again what is kept of the rutters the change inserted or replaced, and forgets those it
    // removed; a reset makes everything again.
    void followRutters(const CollectionChange& change);
    // The owners' names and colours of the rows made so far again; the searched texts hold no
    // faction.
    void followFactions();
    // Makes again what is kept of the rutters whose ends now name other systems.
    void followHexes();

private:
    // Where one searched text stands in m_searched.
    struct Span {
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    // What is kept of one rutter.
    struct Entry {
        // The names of the systems at the start and the end, as rows show them.
        QString startName;
        QString endName;
        // The start and end addresses and system names, folded; each is searched on its own.
        std::array<Span, 4> searched;
        std::optional<RutterRow> row;
    };

    Entry makeEntry(const Rutter& rutter);
    void appendFolded(const QString& text, Span& span);
    // Counts the entry's searched texts as no longer used.
    void forgetSearched(const Entry& entry);
    // Writes the searched texts of every rutter afresh once most of m_searched is no longer used.
    void compactSearched();
    void indexPositions();

    const ZozuvuzezUniverse& m_universe;
    std::unique_ptr<SearchFolding> m_folding;
    mutable std::vector<Entry> m_entries;
    QHash<QUuid, size_t> m_positions;
    // The folded searched texts of every rutter, back to back; spans of rutters made again leave
    // their old texts behind until the next compaction.
    QString m_searched;
    qsizetype m_unusedSearched = 0;
};

// Removes every rutter with this identifier, keeping the others in order, and saves the universe.
void deleteRutter(ZozuvuzezUniverse& universe, const QUuid& id);

} // namespace kelvara
