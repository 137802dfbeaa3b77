#include "app/detail_screens.h"

#include "app/sidebar_content.h"
#include "factions/widgets/faction_editing_view.h"
#include "factions/widgets/faction_lists_view.h"
#include "features/widgets/nebulae_view.h"
#include "features/widgets/regions_view.h"
#include "features/widgets/starmap_labels_view.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/placeholder_screen.h"

namespace kelvara {

namespace {

DetailScreens::Plain placeholder(const char* symbol, const char* title, const char* description)
{
    return [=](ZozuvuzezUniverse&) -> QWidget* {
        return new PlaceholderScreen(QString::fromUtf8(symbol), QString::fromUtf8(title),
                                     QString::fromUtf8(description));
    };
}

} // namespace

DetailScreens DetailScreens::placeholders()
{
    DetailScreens screens;
    screens.systemGenerator = placeholder("sparkles", "System Generator",
                                          "The system generator is not part of this build yet.");
    screens.systemList = placeholder("list.star", "Systems", "The system list is not part of this build yet.");
    screens.importTravellerMap = placeholder("square.and.arrow.down", "Traveller Map import",
                                             "The sector import is not part of this build yet.");
    screens.starMap = [](ZozuvuzezUniverse&, qreal, int) -> QWidget* {
        return new PlaceholderScreen(QStringLiteral("hexagon"), QStringLiteral("Star Map"),
                                     QStringLiteral("The star map is not part of this build yet."));
    };
    screens.rutters = [](ZozuvuzezUniverse& universe) -> QWidget* {
        return new PlaceholderScreen(QStringLiteral("point.topleft.down.to.point.bottomright.curvepath"),
                                     ruttersTitle(universe.usesTravellerTechLevels()),
                                     QStringLiteral("The rutter list is not part of this build yet."));
    };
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
