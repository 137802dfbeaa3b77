/*
 * Maps allegiance codes to faction identifiers during planning, without touching the universe. The
 * constructor indexes the universe's factions by short name; a code missing from that index gets a
 * new faction, which is collected in m_created and indexed too, so worlds, routes and borders with
 * the same code share one owner. Routes without a code take a separate path with its own cached
 * identifier.
 */
#include "import/import_faction_resolver.h"

#include "import/sector_row_parser.h"

#include "model/code_table.h"
#include "model/zozuvuzez_universe.h"

namespace kelvara {

namespace {

Faction importedFaction(QString name, QString shortName, GalacticCoordinates homeworld,
                        FactionCategory category, FactionColor color, QString description)
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = std::move(name);
    faction.shortName = std::move(shortName);
    faction.homeworld = homeworld;
    faction.category = category;
    faction.color = color;
    faction.description = std::move(description);
    faction.hp = 0;
    faction.force = 1;
    faction.cunning = 1;
    faction.wealth = 1;
    faction.credits = 0;
    faction.xp = 0;
    return faction;
}

} // namespace

ImportFactionResolver::ImportFactionResolver(const ZozuvuzezUniverse& universe,
                                             travellermap::AllegianceNames allegiances)
    : m_universe(universe), m_allegiances(std::move(allegiances))
{
    // A later insert replaces an earlier one, so the last faction wins when two share a short
    // name.
    for (const Faction& faction : m_universe.factions())
        if (!faction.shortName.isEmpty())
            m_idByCode.insert(faction.shortName, faction.id);
    // Colours continue from the number of existing factions: with 5 of them the first new one
    // takes entry 5, wrapped round by the palette's size.
    m_colorIndex = qint64(m_universe.factions().size());
}

std::optional<QUuid> ImportFactionResolver::resolve(const QString& code, const GalacticCoordinates& homeworld)
{
    if (code.isEmpty())
        return std::nullopt;
    const auto known = m_idByCode.constFind(code);
    if (known != m_idByCode.cend())
        return *known;

    constexpr auto palette = allCases<FactionColor>();
    const FactionColor color = palette[size_t(m_colorIndex % qint64(palette.size()))];
    Faction faction = importedFaction(travellermap::allegianceName(code, m_allegiances), code,
                                      homeworld, FactionCategory::political, color,
                                      QStringLiteral("Imported from Traveller Map (allegiance code ") + code
                                          + QStringLiteral(")."));
    ++m_colorIndex;
    const QUuid id = create(std::move(faction));
    m_idByCode.insert(code, id);
    return id;
}

QUuid ImportFactionResolver::create(Faction faction)
{
    // The identifier is copied out first because the faction is moved from on the next line.
    const QUuid id = faction.id;
    m_created.push_back(std::move(faction));
    return id;
}

QUuid ImportFactionResolver::tradeRoutesFaction()
{
    if (m_tradeRoutesID)
        return *m_tradeRoutesID;
    // Both names must match, so a faction that merely has the short name "TR" is not taken for the
    // trade routes' owner.
    for (const Faction& faction : m_universe.factions())
        if (faction.shortName == u"TR" && faction.name == u"Trade Routes") {
            m_tradeRoutesID = faction.id;
            return faction.id;
        }
    Faction faction = importedFaction(
        QStringLiteral("Trade Routes"), QStringLiteral("TR"), GalacticCoordinates{0, 0, 0, 0},
        FactionCategory::other, FactionColor::grey,
        QStringLiteral("Trade routes imported from Traveller Map without a specific allegiance."));
    const QUuid id = create(std::move(faction));
    // The search above covers the universe alone, so without this a second call would create
    // another faction.
    m_tradeRoutesID = id;
    return id;
}

std::optional<FactionColor> ImportFactionResolver::factionColor(const QUuid& id) const
{
    // Looks among the created factions too, because the owner of a border may have been made
    // moments ago and not be in the universe yet.
    for (const auto* factions : {&m_universe.factions(), &m_created})
        for (const Faction& faction : *factions)
            if (faction.id == id)
                return faction.color;
    return std::nullopt;
}

} // namespace kelvara
