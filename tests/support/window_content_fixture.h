// The main window's content on a documents folder of the test's own, showing the screens a test
// gives it, with the helpers that open a tool as a user does.
#pragma once

#include "app/app_information.h"
#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/sidebar_view.h"
#include "model/store/universe_manager.h"
#include "model/zozuvuzez_universe.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

namespace kelvara::test {

class WindowContentTest : public ::testing::Test {
protected:
    using Kind = ControlDestination::Kind;

    explicit WindowContentTest(DetailScreens screens)
        : manager(home.folder(), home.settings()),
          view(manager, *manager.current(), BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
               std::move(screens))
    {
    }
    ~WindowContentTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Shows the window at the given size, once the test's universe is in place.
    void showView(int width, int height)
    {
        view.resize(width, height);
        view.show();
    }

    ZozuvuzezUniverse& universe() { return *manager.current(); }
    SidebarView& sidebar() { return *view.sidebar(); }

    // Clicks the sidebar row of the destination.
    void choose(const ControlDestination& destination) { clickSidebarRow(sidebar(), destination); }
    void choose(Kind kind) { choose(ControlDestination::of(kind)); }

    template <typename Screen>
    Screen* screen()
    {
        return qobject_cast<Screen*>(view.detail()->screen());
    }

    TempHome home;
    UniverseManager manager;
    ControlView view;
};

} // namespace kelvara::test
