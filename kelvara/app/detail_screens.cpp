#include "app/detail_screens.h"

#include "factions/widgets/faction_editing_view.h"
#include "factions/widgets/faction_lists_view.h"
#include "factions/widgets/rutters_view.h"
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
    screens.rutters = [](ZozuvuzezUniverse& universe) -> QWidget* { return new RuttersView(universe); };
    screens.nebulae = placeholder("circles.hexagongrid.fill", "Nebulae", "The nebula list is not part of this build yet.");
    screens.regions = placeholder("skew", "Regions", "The region list is not part of this build yet.");
    screens.starmapLabels = placeholder("textformat", "Labels", "The map label list is not part of this build yet.");
    screens.factionLists = [](ZozuvuzezUniverse& universe) -> QWidget* { return new FactionListsView(universe); };
    screens.factionEditor = [](ZozuvuzezUniverse& universe, const std::optional<Faction>& editingFaction) -> QWidget* {
        return new FactionEditingView(universe, editingFaction);
    };
    return screens;
}

} // namespace kelvara
