/*
 * Sorts the world tags into the categories of the editor's menus and lists the tags of one
 * category. The switch in category is the single place where membership is decided; tags runs
 * every tag through it, keeps the matches and orders them by their raw text. Moving a tag to
 * another menu therefore takes no more than moving its case label.
 */
#include "model/world_tag.h"

#include <QLocale>

#include <algorithm>

namespace kelvara {

// The order of labels within a group has no effect, because tags sorts its result. A tag without a
// label falls through to government and, owing to the default, draws no compiler warning about a
// missing case, so a new tag should be given its label here.
WorldTagCategory category(WorldTag tag)
{
    switch (tag) {
    case WorldTag::badlandsWorld:
    case WorldTag::bubbleCities:
    case WorldTag::cyclicalDoom:
    case WorldTag::desertWorld:
    case WorldTag::doomedWorld:
    case WorldTag::flyingCities:
    case WorldTag::freakWeather:
    case WorldTag::hostileBiosphere:
    case WorldTag::hostileSpace:
    case WorldTag::nightWorld:
    case WorldTag::oceanicWorld:
    case WorldTag::radioactiveWorld:
    case WorldTag::seagoingCities:
    case WorldTag::seismicInstability:
    case WorldTag::terraformFailure:
    case WorldTag::tombWorld:
    case WorldTag::urbanizedSurface:
    case WorldTag::ringSystem:
    case WorldTag::twinWorld:
        return WorldTagCategory::environment;
    // How people are ruled and live together goes here, including dependent states such as
    // clientState and puppetState; open conflict and isolation come in the next group.
    case WorldTag::anarchists:
    case WorldTag::cheapLife:
    case WorldTag::colonizedPopulation:
    case WorldTag::culturalPower:
    case WorldTag::cybercommunists:
    case WorldTag::eugenicCult:
    case WorldTag::mandarinate:
    case WorldTag::misandryMisogyny:
    case WorldTag::pleasureWorld:
    case WorldTag::policeState:
    case WorldTag::postScarcity:
    case WorldTag::pretechCultists:
    case WorldTag::psionicsFear:
    case WorldTag::psionicsWorship:
    case WorldTag::restrictiveLaws:
    case WorldTag::rigidCulture:
    case WorldTag::secretMasters:
    case WorldTag::sectarians:
    case WorldTag::shackledWorld:
    case WorldTag::societalDespair:
    case WorldTag::theocracy:
    case WorldTag::tyranny:
    case WorldTag::utopia:
    case WorldTag::xenophobes:
    case WorldTag::clientState:
    case WorldTag::puppetState:
    case WorldTag::frontierWorld:
    case WorldTag::contestedWorld:
    case WorldTag::corporateEnclave:
    case WorldTag::casteSociety:
        return WorldTagCategory::society;
    // Besides wars and rival powers this group takes in closed-off worlds: minimalContact,
    // outOfContact, prisonPlanet and quarantinedWorld.
    case WorldTag::battleground:
    case WorldTag::civilWar:
    case WorldTag::fallenHegemon:
    case WorldTag::formerWarriors:
    case WorldTag::friendlyFoe:
    case WorldTag::hatred:
    case WorldTag::holyWar:
    case WorldTag::mercenaries:
    case WorldTag::minimalContact:
    case WorldTag::outOfContact:
    case WorldTag::prisonPlanet:
    case WorldTag::quarantinedWorld:
    case WorldTag::regionalHegemon:
    case WorldTag::revanchists:
    case WorldTag::revolutionaries:
    case WorldTag::risingHegemon:
    case WorldTag::ritualCombat:
    case WorldTag::warlords:
        return WorldTagCategory::powerConflict;
    // The sophont tags belong here with the other tags about inhabitants, while alienRuins counts
    // as a mystery.
    case WorldTag::alteredHumanity:
    case WorldTag::anthropomorphs:
    case WorldTag::beastmasters:
    case WorldTag::cyborgs:
    case WorldTag::dyingRace:
    case WorldTag::hivemind:
    case WorldTag::immortals:
    case WorldTag::maneaters:
    case WorldTag::nomads:
    case WorldTag::primitiveAliens:
    case WorldTag::refugees:
    case WorldTag::robots:
    case WorldTag::unbrakedAI:
    case WorldTag::zombies:
    case WorldTag::sophontHomeworld:
    case WorldTag::sophontMinority:
    case WorldTag::sophontMajority:
    case WorldTag::multispeciesWorld:
        return WorldTagCategory::people;
    // Ports and stops such as highport, startown and refuelingStop are grouped with trade and
    // industry.
    case WorldTag::abandonedColony:
    case WorldTag::feralWorld:
    case WorldTag::forbiddenTech:
    case WorldTag::goldRush:
    case WorldTag::greatWork:
    case WorldTag::heavyIndustry:
    case WorldTag::heavyMining:
    case WorldTag::localSpecialty:
    case WorldTag::localTech:
    case WorldTag::majorSpaceyard:
    case WorldTag::megacorps:
    case WorldTag::outpostWorld:
    case WorldTag::soleSuplier:
    case WorldTag::tradeHub:
    case WorldTag::lostWorld:
    case WorldTag::highport:
    case WorldTag::tasFacility:
    case WorldTag::refuelingStop:
    case WorldTag::startown:
    case WorldTag::freeport:
        return WorldTagCategory::economyTech;
    // psionicsAcademy sits here, although psionicsFear and psionicsWorship are society tags.
    case WorldTag::alienRuins:
    case WorldTag::area51:
    case WorldTag::exchangeConsulate:
    case WorldTag::mandateBase:
    case WorldTag::perimeterAgency:
    case WorldTag::pilgrimageSite:
    case WorldTag::preceptorArchive:
    case WorldTag::psionicsAcademy:
    case WorldTag::sealedMenace:
    case WorldTag::tabooTreasure:
    case WorldTag::ancientSite:
    case WorldTag::ruinedWorld:
    case WorldTag::derelictFleet:
    case WorldTag::crashedStarship:
    case WorldTag::hauntedWorld:
        return WorldTagCategory::mystery;
    // The zone group also holds the sathar tags, so satharBase is listed here and mandateBase
    // under mystery.
    case WorldTag::plague:
    case WorldTag::amberZone:
    case WorldTag::redZone:
    case WorldTag::slfSCC:
    case WorldTag::satharSCC:
    case WorldTag::satharBase:
    case WorldTag::satharHW:
        return WorldTagCategory::zone;
    default:
        // The government tags and reserved.
        return WorldTagCategory::government;
    }
}

// Compares lowercased raw values, so capitals don't affect the order. The locale governs just the
// lowercasing; the comparison itself goes by character code, which puts a "10" before a "2".
bool precedes(WorldTag a, WorldTag b)
{
    const QLocale locale;
    return locale.toLower(rawValue(a)) < locale.toLower(rawValue(b));
}

// Tests every tag afresh on each call, so the cost grows with the whole tag list and not with the
// size of the category. A category that no tag maps to gives an empty list.
std::vector<WorldTag> tags(WorldTagCategory wanted)
{
    std::vector<WorldTag> result;
    for (WorldTag tag : allCases<WorldTag>())
        if (category(tag) == wanted)
            result.push_back(tag);
    std::sort(result.begin(), result.end(), precedes);
    return result;
}

} // namespace kelvara
