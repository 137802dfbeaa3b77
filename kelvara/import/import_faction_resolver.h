// Turns the allegiance codes of one import into factions of the universe, creating the missing ones.
#pragma once

#include "import/reply_readers.h"

#include "model/faction_color.h"
#include "model/galactic_coordinates.h"

#include <QHash>
#include <QString>
#include <QUuid>

#include <optional>

namespace kelvara {

class ZozuvuzezUniverse;

// Lives for the merge of one import. A code maps to the last faction of the universe whose short
// name is that code, else to a faction created for it, coloured from the palette in turn.
class ImportFactionResolver {
public:
    ImportFactionResolver(ZozuvuzezUniverse& universe, TravellerMapImporter::AllegianceNames allegiances);

    // None for the empty code. Codes are compared exactly, neither trimmed nor case-folded. A new
    // faction gets `homeworld` as its home.
    std::optional<QUuid> resolve(const QString& code, const GalacticCoordinates& homeworld);
    // The grey "Trade Routes" faction (short name "TR") of the universe, created when missing; it
    // takes no palette colour.
    QUuid tradeRoutesFaction();
    // The factions this resolver added to the universe.
    qint64 createdCount() const { return m_createdCount; }
    // The colour of the universe's first faction with the identifier; none when there is none.
    std::optional<FactionColor> factionColor(const QUuid& id) const;

private:
    ZozuvuzezUniverse& m_universe;
    TravellerMapImporter::AllegianceNames m_allegiances;
    QHash<QString, QUuid> m_idByCode;
    qint64 m_colorIndex = 0;
    std::optional<QUuid> m_tradeRoutesID;
    qint64 m_createdCount = 0;
};

} // namespace kelvara
