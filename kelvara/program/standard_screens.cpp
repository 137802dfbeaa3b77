/*
 * Fills a DetailScreens with factories, one for each tool. No widget is built here: a factory
 * makes a new one at each call, for the universe it is given, and passes it no parent. Most
 * factories keep nothing between calls. The system generator and system list factories hold their
 * dice source, and the list its memories, through shared pointers, so copies of a factory go on
 * using the same objects.
 */
#include "program/standard_screens.h"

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
#include "systems/widgets/system_editor_view.h"
#include "systems/widgets/system_list_memory.h"
#include "systems/widgets/system_list_view.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <vector>

namespace kelvara {

DetailScreens standardScreens(OpenWindowAction& openWindow)
{
    DetailScreens screens;
    // One dice source for every generator screen the column makes, another for the system lists.
    screens.systemGenerator = [random = std::make_shared<SystemRandomSource>()](ZozuvuzezUniverse& universe) -> QWidget* {
        const BuildInformation build = BuildInformation::current();
        return new SystemGeneratorView(universe, *random, build.version, build.buildNumber);
    };
    // What the system list works out of a universe is kept with the document, so that Systems
    // opened again shows its rows without working them out again. A memory is a child of its
    // document and goes with it.
    using Memories = std::vector<QPointer<SystemListMemory>>;
    // With the vector captured by value, each copy of this factory would keep its own list and one
    // universe could end up with two memories.
    screens.systemList = [&openWindow, random = std::make_shared<SystemRandomSource>(),
                          kept = std::make_shared<Memories>()](ZozuvuzezUniverse& universe) -> QWidget* {
        // A QPointer turns null when its object is destroyed. The dead entries must go first,
        // because the search below dereferences every entry that is left.
        std::erase_if(*kept, [](const QPointer<SystemListMemory>& memory) { return memory.isNull(); });
        // Universes are matched by address, not by content.
        auto found = std::ranges::find_if(*kept, [&](const auto& memory) { return &memory->universe() == &universe; });
        // The plain pointer is taken out now because emplace_back below may move the vector's
        // storage, after which `found` must not be used.
        SystemListMemory* memory = found != kept->end() ? found->data() : new SystemListMemory(universe, &universe);
        if (found == kept->end())
            kept->emplace_back(memory);
        // The list and the editors it opens draw from one dice source. The factory's captures own
        // that source, not the view.
        return new SystemListView(*memory, openWindow, *random, systemEditorViewFactory(*random));
    };
    screens.importTravellerMap = [](ZozuvuzezUniverse& universe) -> QWidget* {
        return new ImportTravellerMapView(universe);
    };
    screens.starMap = [&openWindow](ZozuvuzezUniverse& universe, qreal hexRadius, int gridPadding) -> QWidget* {
        return new StarMapScreen(universe, openWindow, hexRadius, gridPadding);
    };
    screens.rutters = [](ZozuvuzezUniverse& universe) -> QWidget* { return new RuttersView(universe); };
    screens.nebulae = [](ZozuvuzezUniverse& universe) -> QWidget* { return new NebulaeView(universe); };
    screens.regions = [](ZozuvuzezUniverse& universe) -> QWidget* { return new RegionsView(universe); };
    screens.starmapLabels = [](ZozuvuzezUniverse& universe) -> QWidget* { return new StarmapLabelsView(universe); };
    screens.factionLists = [](ZozuvuzezUniverse& universe) -> QWidget* { return new FactionListsView(universe); };
    screens.factionEditor = [](ZozuvuzezUniverse& universe, const std::optional<Faction>& editingFaction) -> QWidget* {
        return new FactionEditingView(universe, editingFaction);
    };
    return screens;
}

} // namespace kelvara
