// The system list in the main window at its default size and at its least, under both font sets,
// with a crowded row among the recorded sectors: the list never scrolls sideways, every column of
// the crowded row stays inside the row, and its factions are counted as its tags are.
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "support/font_sets.h"
#include "support/imported_universe.h"
#include "support/screenshot.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"
#include "systems/system_list_model.h"
#include "systems/system_list_row_content.h"
#include "systems/widgets/system_list_page.h"
#include "systems/widgets/system_list_row_delegate.h"
#include "systems/widgets/system_list_view.h"
#include "../systems_widgets/silent_cuts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <iostream>

using namespace kelvara;

namespace {

const QString kLongSystemName = QStringLiteral("The Extraordinarily Long-Named Binary Star System of Far Vessaly");
const QString kLongFactionName = QStringLiteral("Consolidated Interstellar Mercantile and Exploration Company");

// A system whose main world has seven tags and four factions, the last of them a referee's with a
// name of 60 characters and no short name, added to the universe with its faction.
void addCrowdedSystem(ZozuvuzezUniverse& universe)
{
    std::vector<Faction> factions = universe.factions();
    Faction company;
    company.id = QUuid::createUuid();
    company.name = kLongFactionName;
    company.color = FactionColor::gold;
    factions.push_back(company);
    universe.setFactions(factions);

    WorldData main;
    main.id = QUuid::createUuid();
    main.name = QStringLiteral("Vessaly Prime");
    main.mainWorld = true;
    main.worldTags = {WorldTag::colonizedPopulation, WorldTag::misandryMisogyny, WorldTag::pretechCultists,
                      WorldTag::alienRuins, WorldTag::anarchists, WorldTag::abandonedColony, WorldTag(30)};
    for (size_t i = 0; i < 3; ++i)
        main.factionIDs.push_back(factions[i].id);
    main.factionIDs.push_back(company.id);
    Star star;
    star.id = QUuid::createUuid();
    star.worlds = {main};
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = {0, 0, 32, 40};
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = kLongSystemName;
    hex.starSystem.stars = {star};
    std::vector<HexData> data = universe.data();
    std::erase_if(data, [&](const HexData& other) { return other.coordinates == hex.coordinates; });
    data.push_back(hex);
    universe.setData(std::move(data));
}

std::string horizontalScrolling(QListView& list)
{
    const QScrollBar* bar = list.horizontalScrollBar();
    if (!bar->isVisible() && bar->maximum() == 0 && bar->value() == 0)
        return {};
    return "the list scrolls sideways: range " + std::to_string(bar->maximum()) + ", at "
        + std::to_string(bar->value()) + (bar->isVisible() ? ", with a scroll bar" : "");
}

} // namespace

// The window at 1200 × 800 and 1100 × 600 under each font set. The search finds the crowded row,
// whose columns are checked, then is cleared, and the larger window is made smaller: no step
// scrolls the list sideways. Set
// KELVARA_SCREEN_WIDTHS to print the width each column of the crowded row got.
TEST(SystemListFitsTheWindow, ACrowdedRowGivesWayInsteadOfWideningTheList)
{
    for (const char* family : test::fontSets) {
        test::FontSet fonts{QString::fromLatin1(family)};
        for (const QSize size : {QSize(1200, 800), QSize(1100, 600)}) {
            const std::string setting =
                std::string(family) + ", " + std::to_string(size.width()) + " x " + std::to_string(size.height());
            test::TempHome home;
            Application application(home.folder(), home.settings(),
                                    BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                                    ProgramLinks::forGuideIn(home.documents(), QString()));
            ZozuvuzezUniverse& universe = *application.store().current();
            test::fillWithImportedSectors(universe, 439);
            addCrowdedSystem(universe);
            MainWindow* window = application.mainWindow();
            ASSERT_NE(window, nullptr);
            ControlView* content = test::activeContent(window);
            ASSERT_NE(content, nullptr);
            window->resize(size);
            QCoreApplication::processEvents();
            ASSERT_EQ(window->size(), size) << setting;
            test::clickSidebarRow(*content->sidebar(), ControlDestination::of(ControlDestination::Kind::systems));
            QCoreApplication::processEvents();
            auto* systems = qobject_cast<SystemListView*>(content->detail()->screen());
            ASSERT_NE(systems, nullptr) << setting;
            QListView* list = systems->listPage()->listView();
            EXPECT_EQ(horizontalScrolling(*list), "") << setting << ", all systems";

            // The crowded row, found by its name.
            auto* search = systems->findChild<QLineEdit*>(QStringLiteral("searchField"));
            ASSERT_NE(search, nullptr);
            QTest::keyClicks(search, QStringLiteral("Far Vessaly"));
            QCoreApplication::processEvents();
            ASSERT_EQ(list->model()->rowCount(), 1) << setting;
            EXPECT_EQ(horizontalScrolling(*list), "") << setting << ", the crowded row";
            const QRect rowRect = list->visualRect(list->model()->index(0, 0));
            EXPECT_LE(rowRect.right(), list->viewport()->width() - 1) << setting;
            const HexData& hex = systems->listPage()->model().hex(0);
            ASSERT_EQ(hex.starSystem.name, kLongSystemName);
            const SystemListRowContent row = SystemListRowContent::of(universe, hex);
            ASSERT_EQ(row.tagNames.size(), 7);
            ASSERT_EQ(row.factions.size(), 4u);
            // The row as the list painted it: its item's rectangle, less the margins on either side.
            const QPoint origin = rowRect.topLeft() + QPoint(6, 0);
            const int width = rowRect.width() - 12;
            const SystemListRowDelegate::Columns columns = SystemListRowDelegate::columns(row, list->font(), width);
            EXPECT_EQ(columns.main, SystemListRowDelegate::mainColumnWidth) << setting;
            EXPECT_LE(columns.main + columns.tags + columns.factions + 2 * SystemListRowDelegate::mainColumnSpacing,
                      width)
                << setting;
            if (qEnvironmentVariableIsSet("KELVARA_SCREEN_WIDTHS"))
                std::cout << setting << ": row " << width << ", main " << columns.main << ", tags " << columns.tags
                          << ", factions " << columns.factions << '\n';
            QStringList names;
            for (const Faction& faction : row.factions)
                names << faction.name;
            ASSERT_EQ(names.back(), kLongFactionName);
            // In the list's width, and in one where the faction line too must give way: what is left
            // out is counted, and the count's tooltip lists every faction, also when the list shows it.
            for (const int laidOut : {width, 700}) {
                std::vector<SystemListRowDelegate::ShownText> shown;
                SystemListRowDelegate::layoutRow(row, false, list->font(), list->palette(), nullptr, origin, laidOut,
                                                 &shown);
                for (const QString& cut : test::silentCuts(row, shown, origin, laidOut, list->font()))
                    ADD_FAILURE() << setting << ", in " << laidOut << ": " << cut.toStdString();
                const SystemListRowDelegate::Columns given = SystemListRowDelegate::columns(row, list->font(), laidOut);
                const int factionsLeft =
                    origin.x() + given.main + given.tags + 2 * SystemListRowDelegate::mainColumnSpacing;
                const auto count = std::ranges::find_if(shown, [&](const SystemListRowDelegate::ShownText& text) {
                    return text.chip && text.area.left() >= factionsLeft && test::countedBy(text.text) > 0;
                });
                if (laidOut < width) {
                    ASSERT_NE(count, shown.end()) << setting << ", in " << laidOut << ": the faction line counts nothing";
                    EXPECT_LT(given.tags, SystemListRowDelegate::tagColumnWidth) << setting;
                }
                if (count == shown.end())
                    continue;
                EXPECT_EQ(count->toolTip, names.join('\n')) << setting;
                if (laidOut != width)
                    continue;
                QHelpEvent help(QEvent::ToolTip, count->area.center(), list->viewport()->mapToGlobal(count->area.center()));
                QApplication::sendEvent(list->viewport(), &help);
                EXPECT_EQ(QToolTip::text(), names.join('\n')) << setting;
                QToolTip::hideText();
            }
            test::saveScreenshot(*window, QString::fromStdString("system-list-crowded-" + setting)
                                              .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                                       QStringLiteral("-")));

            // All systems again: the list is not left scrolled sideways.
            search->clear();
            QCoreApplication::processEvents();
            EXPECT_GT(list->model()->rowCount(), 400) << setting;
            EXPECT_EQ(horizontalScrolling(*list), "") << setting << ", the search cleared";
            EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).left(), 0) << setting;
            if (qEnvironmentVariableIsSet("KELVARA_SCREEN_WIDTHS")) {
                const int listed = list->visualRect(list->model()->index(0, 0)).width() - 12;
                const SystemListRowDelegate::Columns among = SystemListRowDelegate::columns(row, list->font(), listed);
                std::cout << setting << ", among all systems: row " << listed << ", main " << among.main << ", tags "
                          << among.tags << ", factions " << among.factions << '\n';
            }

            // The window made smaller with the list open: the rows give way to the narrower list.
            if (size != QSize(1100, 600)) {
                window->resize(1100, 600);
                QCoreApplication::processEvents();
                EXPECT_EQ(horizontalScrolling(*list), "") << setting << ", then made 1100 x 600";
            }
        }
    }
}
