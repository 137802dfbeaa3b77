#include "factions/rutter_list.h"

#include "model/hex_names.h"
#include "model/zozuvuzez_universe.h"

#include <QLocale>
#include <QSet>

#include <algorithm>

namespace kelvara {

namespace {

const QString kArrow = QStringLiteral(" \u2192 ");

bool isAscii(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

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

    // Whether the text holds the folded query; ASCII texts are searched in place, without a copy.
    bool contains(const QString& text, const QString& foldedQuery) const
    {
        if (m_plainAscii && isAscii(text))
            return text.contains(foldedQuery, Qt::CaseInsensitive);
        return fold(text).contains(foldedQuery);
    }

private:
    QLocale m_locale;
    bool m_plainAscii;
};

bool matches(const ZozuvuzezUniverse& universe, const Rutter& rutter, const QString& query,
             const SearchFolding& folding)
{
    // Addresses first, the cheaper texts; the first hit ends the test.
    return folding.contains(rutter.start.description(), query) || folding.contains(rutter.end.description(), query)
        || folding.contains(systemName(universe, rutter.start), query)
        || folding.contains(systemName(universe, rutter.end), query);
}

} // namespace

QString rutterTerm(const ZozuvuzezUniverse& universe)
{
    return universe.usesTravellerTechLevels() ? QStringLiteral("Routes") : QStringLiteral("Rutters");
}

std::vector<Rutter> filteredRutters(const ZozuvuzezUniverse& universe, const std::optional<QUuid>& factionFilterID,
                                    const QString& searchText)
{
    const SearchFolding folding;
    const QString query = folding.fold(searchText.trimmed());
    std::vector<Rutter> kept;
    kept.reserve(universe.rutters().size());
    for (const Rutter& rutter : universe.rutters()) {
        if (factionFilterID && rutter.factionID != *factionFilterID)
            continue;
        if (query.isEmpty() || matches(universe, rutter, query, folding))
            kept.push_back(rutter);
    }
    return kept;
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
    return faction.name.isEmpty() ? QStringLiteral("Unnamed Faction") : faction.name;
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
    row.systems = systemName(universe, rutter.start) + kArrow + systemName(universe, rutter.end);
    row.age = description(rutter.age);
    if (rutter.mainTradeRoute)
        row.age += QStringLiteral(" \u00b7 Main Trade Route");
    return row;
}

void deleteRutter(ZozuvuzezUniverse& universe, const QUuid& id)
{
    universe.modifyRutters(
        [&id](std::vector<Rutter>& rutters) { std::erase_if(rutters, [&id](const Rutter& r) { return r.id == id; }); });
    universe.save();
}

} // namespace kelvara
