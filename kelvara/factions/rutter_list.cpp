#include "factions/rutter_list.h"

#include "model/hex_names.h"
#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>

namespace kelvara {

namespace {

const QString kArrow = QStringLiteral(" \u2192 ");

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// The names of the systems at both ends of the rutter, as its row shows them.
QString systemsText(const ZozuvuzezUniverse& universe, const Rutter& rutter)
{
    return systemName(universe, rutter.start) + kArrow + systemName(universe, rutter.end);
}

// The four texts a search looks in: the addresses first, the cheaper texts.
std::array<QString, 4> searchedTexts(const ZozuvuzezUniverse& universe, const Rutter& rutter)
{
    return {rutter.start.description(), rutter.end.description(), systemName(universe, rutter.start),
            systemName(universe, rutter.end)};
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
            QString folded = text;
            for (QChar& c : folded) {
                if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                    c = QChar(c.unicode() + ('a' - 'A'));
            }
            return folded;
        }
        return m_locale.toLower(text.normalized(QString::NormalizationForm_C)).normalized(QString::NormalizationForm_C);
    }

private:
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
    return RutterListRows(universe).filtered(factionFilterID, searchText);
}

RutterListRows::RutterListRows(const ZozuvuzezUniverse& universe) : m_universe(universe)
{
    followRutters(CollectionChange::reset());
}

void RutterListRows::make(size_t position, const SearchFolding& folding)
{
    const Rutter& rutter = m_universe.rutters()[position];
    m_rows[position] = rutterRow(m_universe, rutter);
    const std::array<QString, 4> texts = searchedTexts(m_universe, rutter);
    for (size_t i = 0; i < texts.size(); ++i)
        m_folded[4 * position + i] = folding.fold(texts[i]);
}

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
    const size_t count = m_universe.rutters().size();
    const SearchFolding folding;
    switch (change.kind) {
    case CollectionChange::Kind::reset:
        m_rows.assign(count, RutterRow{});
        m_folded.assign(4 * count, QString());
        for (size_t position = 0; position < count; ++position)
            make(position, folding);
        break;
    case CollectionChange::Kind::inserted:
        for (int position : change.rows) {
            m_rows.insert(m_rows.begin() + position, RutterRow{});
            m_folded.insert(m_folded.begin() + 4 * std::ptrdiff_t(position), 4, QString());
            make(size_t(position), folding);
        }
        break;
    case CollectionChange::Kind::replaced: {
        // Rutters that keep their identifiers keep their places in the index.
        bool sameIDs = true;
        for (int position : change.rows) {
            make(size_t(position), folding);
            sameIDs = sameIDs && m_positions.value(m_universe.rutters()[size_t(position)].id, count) == size_t(position);
        }
        if (sameIDs)
            return;
        break;
    }
    case CollectionChange::Kind::removed:
        for (auto position = change.rows.rbegin(); position != change.rows.rend(); ++position) {
            m_rows.erase(m_rows.begin() + *position);
            const auto texts = m_folded.begin() + 4 * std::ptrdiff_t(*position);
            m_folded.erase(texts, texts + 4);
        }
        break;
    }
    indexPositions();
}

void RutterListRows::followFactions()
{
    // The first faction with each identifier, as universe.faction() finds it.
    QHash<QUuid, const Faction*> owners;
    for (const Faction& faction : m_universe.factions())
        if (!owners.contains(faction.id))
            owners.insert(faction.id, &faction);
    const std::vector<Rutter>& rutters = m_universe.rutters();
    for (size_t position = 0; position < rutters.size(); ++position) {
        const Faction* owner = owners.value(rutters[position].factionID, nullptr);
        RutterRow& row = m_rows[position];
        row.owner = owner ? factionMenuName(*owner) : QStringLiteral("Unknown Faction");
        row.swatch = owner ? owner->color : FactionColor::grey;
    }
}

void RutterListRows::followHexes()
{
    const SearchFolding folding;
    const std::vector<Rutter>& rutters = m_universe.rutters();
    for (size_t position = 0; position < rutters.size(); ++position)
        if (systemsText(m_universe, rutters[position]) != m_rows[position].systems)
            make(position, folding);
}

std::vector<Rutter> RutterListRows::filtered(const std::optional<QUuid>& factionFilterID,
                                             const QString& searchText) const
{
    const QString query = SearchFolding().fold(searchText.trimmed());
    const std::vector<Rutter>& rutters = m_universe.rutters();
    std::vector<Rutter> kept;
    kept.reserve(rutters.size());
    for (size_t i = 0; i < rutters.size(); ++i) {
        if (factionFilterID && rutters[i].factionID != *factionFilterID)
            continue;
        const auto texts = m_folded.begin() + std::ptrdiff_t(4 * i);
        if (query.isEmpty() || std::any_of(texts, texts + 4, [&](const QString& text) { return text.contains(query); }))
            kept.push_back(rutters[i]);
    }
    return kept;
}

const RutterRow* RutterListRows::row(const QUuid& id) const
{
    const auto found = m_positions.constFind(id);
    return found == m_positions.cend() ? nullptr : &m_rows[*found];
}

std::vector<Faction> rutterFactions(const ZozuvuzezUniverse& universe)
{
    std::vector<Faction> owners;
    QSet<QUuid> met;
    for (const Rutter& rutter : universe.rutters()) {
        const Faction* owner = universe.faction(rutter);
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
    RutterRow row;
    const Faction* owner = universe.faction(rutter);
    row.owner = owner ? factionMenuName(*owner) : QStringLiteral("Unknown Faction");
    row.swatch = owner ? owner->color : FactionColor::grey;
    row.addresses = rutter.start.description() + kArrow + rutter.end.description();
    row.systems = systemsText(universe, rutter);
    row.age = description(rutter.age);
    if (rutter.mainTradeRoute)
        row.age += QStringLiteral(" \u00b7 Main Trade Route");
    return row;
}

void deleteRutter(ZozuvuzezUniverse& universe, const QUuid& id)
{
    universe.remove<Rutter>(id);
    universe.save();
}

} // namespace kelvara
