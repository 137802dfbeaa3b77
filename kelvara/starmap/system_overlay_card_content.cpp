/*
 * Turns a hex record into the texts and copied records of the overlay card. The system's own
 * title, hex line and notes are filled first, so they are there even without a main world;
 * profile, tags and factions follow only with one. The Markdown text is built on demand from a
 * main world the caller passes in, with belts, gas giants and factions read afresh from the hex
 * and universe.
 */
#include "starmap/system_overlay_card_content.h"

#include "model/code_table.h"
#include "model/galactic_coordinates.h"
#include "model/one_line_text.h"
#include "model/text_case.h"
#include "model/world_tag.h"
#include "model/zozuvuzez_universe.h"

namespace kelvara {

SystemOverlayCardContent SystemOverlayCardContent::make(const ZozuvuzezUniverse& universe, const HexData& hex)
{
    SystemOverlayCardContent content;
    const StarSystem& system = hex.starSystem;
    const WorldData* main = system.mainWorld();

    content.title = oneLineText(system.name, QStringLiteral("Unnamed System"));
    // The fallback is already in place here, so a nameless system with population 10 is titled
    // "UNNAMED SYSTEM".
    if (main && main->uwp.population >= 9)
        content.title = content.title.toUpper();
    content.hexLine = QStringLiteral("HEX %1 Subsector-%2")
                          .arg(hex.coordinates.description(), hex.coordinates.subsectorLetter());
    content.hexNotes = hex.notes;

    if (!main) {
        // Returning here leaves mainWorld unset, which mainWorldMarkdown answers with an empty
        // string.
        content.mainWorldName = QStringLiteral("No main world");
        return content;
    }
    content.mainWorld = *main;
    content.mainWorldName = oneLineText(main->name, QStringLiteral("\u2013"));
    content.mainWorldProfile = main->uwp.code() + QLatin1Char(' ') + eHexDigit(main->uwp.populationMultiplier)
        + eHexDigit(system.planetoidBelts) + eHexDigit(system.gasGiant) + QLatin1Char(' ')
        + main->compactDayYearText() + QStringLiteral("\n[") + main->tradeClassCodes() + QLatin1Char(']');
    for (WorldTag tag : main->worldTags)
        content.mainWorldTagNames.append(capitalizedWords(rawValue(tag)));
    content.mainWorldFactions = universe.factions(*main);
    return content;
}

QString SystemOverlayCardContent::mainWorldMarkdown(const ZozuvuzezUniverse& universe, const HexData& hex,
                                                    const std::optional<WorldData>& mainWorld)
{
    if (!mainWorld)
        return {};
    return mainWorld->markdownSummary(hex.starSystem.planetoidBelts, hex.starSystem.gasGiant,
                                      universe.factions(*mainWorld), hex);
}

} // namespace kelvara
