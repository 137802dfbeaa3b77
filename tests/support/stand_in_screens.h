// Detail screens for tests that drive only some tools in the main window's content.
#pragma once

#include "app/detail_screens.h"
#include "widgets/empty_state.h"

namespace kelvara::test {

// Every tool shows an empty page named "standInScreen" with the tool's name for its title; a test
// sets the real screens of the tools it drives.
inline DetailScreens standInScreens()
{
    const auto standIn = [](const QString& tool) {
        auto* screen = new EmptyState(QStringLiteral("questionmark"), tool, QString());
        screen->setObjectName(QStringLiteral("standInScreen"));
        return screen;
    };
    DetailScreens screens;
    const auto plain = [standIn](const QString& tool) {
        return [standIn, tool](ZozuvuzezUniverse&) -> QWidget* { return standIn(tool); };
    };
    screens.systemGenerator = plain(QStringLiteral("System Generator"));
    screens.systemList = plain(QStringLiteral("Systems"));
    screens.importTravellerMap = plain(QStringLiteral("Import"));
    screens.starMap = [standIn](ZozuvuzezUniverse&, qreal, int) -> QWidget* { return standIn(QStringLiteral("Star Map")); };
    screens.rutters = plain(QStringLiteral("Rutters"));
    screens.nebulae = plain(QStringLiteral("Nebulae"));
    screens.regions = plain(QStringLiteral("Regions"));
    screens.starmapLabels = plain(QStringLiteral("Labels"));
    screens.factionLists = plain(QStringLiteral("Faction Lists"));
    screens.factionEditor = [standIn](ZozuvuzezUniverse&, const std::optional<Faction>&) -> QWidget* {
        return standIn(QStringLiteral("Faction"));
    };
    return screens;
}

} // namespace kelvara::test
