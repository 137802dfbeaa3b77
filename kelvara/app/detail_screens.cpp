/*
 * Builds the tables of factories from which the detail column makes its screens. placeholders()
 * fills every entry, some with real views and some with a notice, and standard() starts from that
 * table and replaces the star map and the system list with views that can open windows. The
 * factories run later, once per screen wanted, so whatever they capture has to last as long as the
 * table or its copies.
 */
#include "app/detail_screens.h"

#include "app/app_information.h"
#include "app/sidebar_content.h"
#include "factions/widgets/faction_editing_view.h"
#include "factions/widgets/faction_lists_view.h"
#include "factions/widgets/rutters_view.h"
#include "features/widgets/nebulae_view.h"
#include "features/widgets/regions_view.h"
#include "features/widgets/starmap_labels_view.h"
#include "generator/widgets/system_generator_view.h"
#include "import/widgets/import_traveller_map_view.h"
#include "model/random_source.h"
#include "model/zozuvuzez_universe.h"
#include "starmap/widgets/star_map_screen.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/placeholder_screen.h"

#include <memory>

namespace kelvara {

namespace {

DetailScreens::Plain placeholder(const char* symbol, const char* title, const char* description)
{
    // The capture copies the pointers and not the characters, so the arguments must outlive the
    // factory, as string literals do. The universe is taken just to fit the Plain signature.
    return [=](ZozuvuzezUniverse&) -> QWidget* {
        return new PlaceholderScreen(QString::fromUtf8(symbol), QString::fromUtf8(title),
                                     QString::fromUtf8(description));
    };
}

} // namespace

DetailScreens DetailScreens::placeholders()
{
    DetailScreens screens;
    // One dice source for every generator screen the column makes.
    screens.systemGenerator = [random = std::make_shared<SystemRandomSource>()](ZozuvuzezUniverse& universe) -> QWidget* {
        const Bundle bundle = Bundle::main();
        return new SystemGeneratorView(universe, *random, appVersion(bundle), buildNumber(bundle));
    };
    screens.systemList = placeholder("list.star", "Systems", "The system list is not part of this build yet.");
    screens.importTravellerMap = [](ZozuvuzezUniverse& universe) -> QWidget* {
        return new ImportTravellerMapView(universe);
    };
    // The radius and padding are ignored here, but the signature must match that of the real star
    // map.
    screens.starMap = [](ZozuvuzezUniverse&, qreal, int) -> QWidget* {
        return new PlaceholderScreen(QStringLiteral("hexagon"), QStringLiteral("Star Map"),
                                     QStringLiteral("The star map is not part of this build yet."));
    };
    screens.rutters = [](ZozuvuzezUniverse& universe) -> QWidget* { return new RuttersView(universe); };
    screens.nebulae = [](ZozuvuzezUniverse& universe) -> QWidget* { return new NebulaeView(universe); };
    screens.regions = [](ZozuvuzezUniverse& universe) -> QWidget* { return new RegionsView(universe); };
    screens.starmapLabels = [](ZozuvuzezUniverse& universe) -> QWidget* { return new StarmapLabelsView(universe); };
    screens.factionLists = [](ZozuvuzezUniverse& universe) -> QWidget* { return new FactionListsView(universe); };
    // An empty `editingFaction` is passed on as it is, so one factory serves both a new faction
    // and an existing one.
    screens.factionEditor = [](ZozuvuzezUniverse& universe, const std::optional<Faction>& editingFaction) -> QWidget* {
        return new FactionEditingView(universe, editingFaction);
    };
    return screens;
}

DetailScreens DetailScreens::standard(OpenWindowAction& openWindow)
{
    // Entries not assigned below keep what placeholders() gave them.
    DetailScreens screens = placeholders();
    // openWindow is captured by reference and must outlive the returned table and its copies.
    screens.starMap = [&openWindow](ZozuvuzezUniverse& universe, qreal hexRadius, int gridPadding) -> QWidget* {
        return new StarMapScreen(universe, openWindow, hexRadius, gridPadding);
    };
    // This source is separate from the generator's, so rolls made in one screen do not advance the
    // other's sequence.
    screens.systemList = [&openWindow, random = std::make_shared<SystemRandomSource>()](ZozuvuzezUniverse& universe) -> QWidget* {
        return new SystemListView(universe, openWindow, *random);
    };
    return screens;
}

} // namespace kelvara
