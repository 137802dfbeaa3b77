// The texts of the card that the star map shows for the selected system, worked out from its hex.
#pragma once

#include "model/faction.h"
#include "model/hex_data.h"
#include "model/world_data.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

struct SystemOverlayCardContent {
    // The column legend of the profile text, one backslash shown as it is.
    static constexpr const char* profileLegend = "StpSizAtmHydPopGovLaw-TL B PBG Day\\Year [TC]";
    // The heading above the main world's tag chips.
    static constexpr const char* tagsHeading = "World Tags";

    // The system's name or "Unnamed System", upper case when its main world has population 9 or
    // more.
    QString title;
    // "HEX 00-0102 Subsector-A".
    QString hexLine;
    QString hexNotes;
    // The main world as the card shows it; none when no world is flagged as the main world.
    std::optional<WorldData> mainWorld;
    // "No main world", the main world's name, or "–" for a main world without a name.
    QString mainWorldName;
    // The profile code, the multiplier, belt and gas-giant digits, day and year, then on a second
    // line the trade-class codes in brackets; empty without a main world.
    QString mainWorldProfile;
    // The main world's tags, each word capitalised, in stored order.
    QStringList mainWorldTagNames;
    // The main world's factions that exist, in the order it lists them.
    std::vector<Faction> mainWorldFactions;

    static SystemOverlayCardContent make(const ZozuvuzezUniverse& universe, const HexData& hex);

    // The Markdown summary of the main world that the copy button puts on the clipboard, with the
    // factions as the universe holds them now; empty without a main world.
    static QString mainWorldMarkdown(const ZozuvuzezUniverse& universe, const HexData& hex,
                                     const std::optional<WorldData>& mainWorld);
};

} // namespace kelvara
