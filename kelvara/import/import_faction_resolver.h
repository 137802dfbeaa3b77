// Turns the allegiance codes of one import into factions of the universe, creating the missing ones.
#pragma once

#include "import/reply_readers.h"

#include "model/faction.h"
#include "model/faction_color.h"
#include "model/galactic_coordinates.h"

#include <QHash>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// Lives for the planning of one import and changes nothing: a code maps to the last faction of
// the universe whose short name is that code, else to a faction created for it, coloured from the
// palette in turn. The created factions are handed back for the import to add.
class ImportFactionResolver {
public:
    // The universe must outlive the resolver and stay unchanged while it lives.
    ImportFactionResolver(const ZozuvuzezUniverse& universe, travellermap::AllegianceNames allegiances);

    // None for the empty code. Codes are compared exactly, neither trimmed nor case-folded. A new
    // faction gets `homeworld` as its home.
    std::optional<QUuid> resolve(const QString& code, const GalacticCoordinates& homeworld);
    // The grey "Trade Routes" faction (short name "TR") of the universe, created when missing; it
    // takes no palette colour.
    QUuid tradeRoutesFaction();
    // The factions created so far, in the order they were made.
    const std::vector<Faction>& createdFactions() const { return m_created; }
    std::vector<Faction> takeCreatedFactions() { return std::move(m_created); }
    qint64 createdCount() const { return qint64(m_created.size()); }
    // The colour of the first faction with the identifier, of the universe or created here; none
    // when there is none.
    std::optional<FactionColor> factionColor(const QUuid& id) const;

private:
    QUuid create(Faction faction);

    const ZozuvuzezUniverse& m_universe;
    travellermap::AllegianceNames m_allegiances;
    QHash<QString, QUuid> m_idByCode;
    qint64 m_colorIndex = 0;
    std::optional<QUuid> m_tradeRoutesID;
    std::vector<Faction> m_created;
};

} // namespace kelvara
