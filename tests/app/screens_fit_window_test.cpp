// Every screen of the sidebar, and the editors they show, fits the main window it opens in: at the
// window's default size and at its minimum, under both font sets, with an empty universe, with one
// record of every kind and with a crowded universe of long names and full chip rows. A screen that
// fits scrolls nothing sideways, keeps each visible widget inside the widget that holds it, cuts no
// text or chip without "…", leaves out no chip without counting it, and leaves the window's and the
// sidebar's widths alone (test::screenFaults walks the whole window, sidebar included).
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "app/sidebar_view.h"
#include "starmap/widgets/star_map_screen.h"
#include "starmap/widgets/system_overlay_card.h"
#include "support/crowded_universe.h"
#include "support/font_sets.h"
#include "support/screen_faults.h"
#include "support/screen_sweep.h"
#include "support/screenshot.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"
#include "systems/widgets/system_list_page.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/hex_position_row.h"
#include "widgets/integer_field.h"
#include "widgets/list_editor_model.h"
#include "widgets/list_editor_screen.h"
#include "widgets/stepper.h"
#include "widgets/system_menu_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;
using test::ScreenSweep;
using test::fillWithOneOfEach;
using test::sweep;
using test::sweepCrowded;

} // namespace

// The sweep at the window's default size and at its minimum, under each font set, on an empty
// universe and on one with a record of every kind. Set KELVARA_SCREEN_WIDTHS to print the widths
// of each screen and its position rows, and KELVARA_SCREENSHOT_DIR for a picture of each.
TEST(ScreensFitTheWindow, EveryScreenAtTheDefaultAndTheMinimumSizeUnderBothFontSets)
{
    for (const char* family : test::fontSets) {
        test::FontSet fonts{QString::fromLatin1(family)};
        for (const bool withRecords : {false, true}) {
            for (const bool minimum : {false, true}) {
                test::TempHome home;
                Application application(home.folder(), home.settings(),
                                        BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                                        ProgramLinks::forGuideIn(home.documents(), QString()));
                if (withRecords)
                    fillWithOneOfEach(*application.store().current());
                MainWindow* window = application.mainWindow();
                ASSERT_NE(window, nullptr);
                ASSERT_NE(test::activeContent(window), nullptr);
                EXPECT_EQ(window->size(), QSize(1200, 800));
                if (minimum) {
                    window->resize(window->minimumSizeHint().expandedTo(window->minimumSize()));
                    QCoreApplication::processEvents();
                }
                std::ostringstream setting;
                setting << window->width() << 'x' << window->height() << ' ' << family
                        << (withRecords ? ", one record of each" : ", empty");
                ScreenSweep screens(application, setting.str());
                screens.takeWidths();
                sweep(screens, application, withRecords);
            }
        }
    }
}

// The crowded universe at the window's default size and at its minimum, under each font set:
// nothing scrolls sideways, the window and the sidebar keep their widths, every cut text and chip
// ends in "…", and every chip left out is counted. KELVARA_SCREENSHOT_DIR takes a picture of each
// screen.
TEST(ScreensFitTheWindow, ACrowdedUniverseAtTheDefaultAndTheMinimumSizeUnderBothFontSets)
{
    for (const char* family : test::fontSets) {
        test::FontSet fonts{QString::fromLatin1(family)};
        for (const QSize size : {QSize(1200, 800), QSize(1100, 600)}) {
            test::TempHome home;
            Application application(home.folder(), home.settings(),
                                    BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                                    ProgramLinks::forGuideIn(home.documents(), QString()));
            test::CrowdedUniverse crowded;
            crowded.fill(*application.store().current());
            MainWindow* window = application.mainWindow();
            ASSERT_NE(window, nullptr);
            ASSERT_NE(test::activeContent(window), nullptr);
            window->resize(size);
            QCoreApplication::processEvents();
            ASSERT_EQ(window->size(), size) << family;
            std::ostringstream setting;
            setting << size.width() << 'x' << size.height() << ' ' << family << ", crowded";
            sweepCrowded(application, setting.str(), crowded);
        }
    }
}
