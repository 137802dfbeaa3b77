// The program as it starts, in a temporary home, with the star map in its main window: the base
// of the tests that drive the map as a user would.
#pragma once

#include "app/main_window.h"
#include "model/store/universe_manager.h"
#include "program/application.h"
#include "starmap/widgets/star_map_screen.h"
#include "starmap/widgets/system_overlay_card.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

namespace kelvara::test {

class StarMapInWindow : public ::testing::Test {
protected:
    StarMapInWindow()
        : links(ProgramLinks::forGuideIn(home.documents(), QString()))
        , application(home.folder(), home.settings(), BuildInformation{QStringLiteral("1.4"), QStringLiteral("27")}, links)
    {
        application.mainWindow()->resize(1280, 820);
        settle();
    }
    ~StarMapInWindow() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Lets posted events run and closed screens go.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The map on screen, or null.
    StarMapScreen* map() const { return application.mainWindow()->findChild<StarMapScreen*>(); }

    // The card on show in the map, or null (a closed card may wait hidden for its deletion).
    SystemOverlayCard* shownCard() const
    {
        StarMapScreen* screen = map();
        if (!screen)
            return nullptr;
        for (SystemOverlayCard* found : screen->findChildren<SystemOverlayCard*>())
            if (found->isVisibleTo(screen))
                return found;
        return nullptr;
    }

    // A press, move or release `after` milliseconds after the last one: the canvas tells double
    // clicks by the events' times.
    void mouse(QWidget& canvas, QEvent::Type type, QPoint at, ulong after)
    {
        m_time += after;
        const bool pressing = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, QPointF(at), canvas.mapToGlobal(QPointF(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          pressing ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event.setTimestamp(m_time);
        QCoreApplication::sendEvent(&canvas, &event);
    }

    TempHome home;
    ProgramLinks links;
    Application application;

private:
    ulong m_time = 100000;
};

} // namespace kelvara::test
