// The texts of the system detail page, worked out afresh from the universe for one hex record.
#pragma once

#include "model/faction.h"
#include "model/hex_data.h"
#include "systems/rutter_destination.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// The column legend under a world's profile text.
inline const QString profileLegend = QStringLiteral("StpSizAtmHydPopGovLaw-TL B PBG Day\\Year [TC]");

// The record the page shows: the universe's first hex with the identifier of the record the page
// was opened with, so that edits saved since show; that record itself once the hex is deleted.
HexData currentHex(const ZozuvuzezUniverse& universe, const HexData& initialHex);

struct SystemDetailContent {
    HexData hex;
    // The system's name, "Unnamed System" when it has none.
    QString systemTitle;
    // "00-0102"
    QString addressText;
    // "—" without a main world or for one without a name.
    QString mainWorldName;
    // The main world's profile with the trade classes on a second line; empty without a main world.
    QString profileText;
    QString mainWorldNotes;
    QStringList mainWorldTagNames;
    std::vector<Faction> mainWorldFactions;
    std::vector<RutterDestination> rutterDestinations;
    // "Routes" or "Rutters".
    QString rutterHeading;

    friend bool operator==(const SystemDetailContent&, const SystemDetailContent&) = default;

    static SystemDetailContent of(const ZozuvuzezUniverse& universe, const HexData& initialHex);
};

} // namespace kelvara
