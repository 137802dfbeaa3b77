// Long names in the main window: a system's in the system list's navigation bar, a faction's in the
// sidebar. The sidebar keeps its width whatever the detail column shows, never scrolls sideways and
// keeps its chevrons in view; a text cut for room ends in "…" and gives the whole text as tooltip.
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "app/sidebar_item_delegate.h"
#include "app/sidebar_view.h"
#include "support/font_and_window.h"
#include "support/font_sets.h"
#include "support/main_world_hex.h"
#include "support/screenshot.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/eliding_label.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolTip>

#include <algorithm>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;

const QString longSystemName = QStringLiteral("The Extraordinarily Long-Named Binary Star System of Far Vessaly");
const QString longFactionName = QStringLiteral("Consolidated Interstellar Mercantile and Exploration Company");

const QString longerSystemName =
    longSystemName + QStringLiteral(" and Its Seven Outer Moons, Twice Surveyed and Thrice Forgotten");

HexData longNamedSystem(const QString& name = longSystemName, int column = 1)
{
    return test::hexWithMainWorld({0, 0, column, 1}, name);
}

// A faction of each group with the long name and no short name, and a short-named one beside it.
std::vector<Faction> longNamedFactions()
{
    std::vector<Faction> factions;
    for (const FactionCategory category : allCases<FactionCategory>()) {
        for (const QString& name : {longFactionName, QStringLiteral("Aslan")}) {
            Faction faction;
            faction.id = QUuid::createUuid();
            faction.name = name;
            faction.category = category;
            faction.color = FactionColor::gold;
            factions.push_back(faction);
        }
    }
    return factions;
}

using Setting = test::FontAndWindow;
using test::describe;
using test::fileName;

class LongNamesTest : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override
    {
        fonts = std::make_unique<test::FontSet>(QString::fromLatin1(GetParam().family));
        application = std::make_unique<Application>(home.folder(), home.settings(),
                                                    BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                                                    ProgramLinks::forGuideIn(home.documents(), QString()));
        ZozuvuzezUniverse& universe = *application->store().current();
        universe.setData({longNamedSystem(), longNamedSystem(longerSystemName, 2)});
        universe.setFactions(longNamedFactions());
        window = application->mainWindow();
        ASSERT_NE(window, nullptr);
        content = test::activeContent(window);
        ASSERT_NE(content, nullptr);
        window->resize(GetParam().window);
        QCoreApplication::processEvents();
        ASSERT_EQ(window->size(), GetParam().window);
        sidebarWidth = panel().width();
    }
    void TearDown() override
    {
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget& panel() { return *content->sidebar()->parentWidget(); }
    SidebarView& sidebar() { return *content->sidebar(); }

    // The window and the sidebar as they were when the window took its size.
    void expectWidthsKept(const std::string& what)
    {
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), GetParam().window) << what << ": the window's size changed";
        EXPECT_EQ(panel().width(), sidebarWidth) << what << ": the sidebar's width changed";
    }

    test::TempHome home;
    std::unique_ptr<test::FontSet> fonts;
    std::unique_ptr<Application> application;
    MainWindow* window = nullptr;
    ControlView* content = nullptr;
    int sidebarWidth = 0;
};

// A text shown whole, or cut with "…" and whole in the tooltip; never cut mid-letter: what shows
// fits the room it is drawn in.
void expectWholeOrEllipsis(const QString& shown, const QString& whole, const QString& tooltip,
                           const std::string& what)
{
    if (shown == whole)
        return;
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << what << ": cut without \"…\": " << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << what << ": " << shown.toStdString();
    EXPECT_EQ(tooltip, whole) << what << ": the tooltip of a cut text";
}

// Takes down a tooltip at once; QToolTip::hideText() lets it fade, still visible for a while.
void takeDownTooltip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel"))
            widget->hide();
}

// The tooltip the list shows over the row, or empty.
QString tooltipOver(SidebarView& sidebar, int row)
{
    takeDownTooltip();
    const QRect rect = sidebar.visualRect(sidebar.model()->index(row, 0));
    QHelpEvent help(QEvent::ToolTip, rect.center(), sidebar.viewport()->mapToGlobal(rect.center()));
    QCoreApplication::sendEvent(sidebar.viewport(), &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    takeDownTooltip();
    return text;
}

} // namespace

// Every faction group open, one by one and all together: the list never scrolls sideways, every
// row lies inside the list, each chevron is in view, and the long name ends in "…" with the whole
// name as its tooltip.
TEST_P(LongNamesTest, SidebarRowsEndInEllipsisAndNeverScrollSideways)
{
    for (const FactionCategory category : allCases<FactionCategory>()) {
        const int header = sidebar().rowOfGroup(category);
        ASSERT_GE(header, 0);
        const QModelIndex index = sidebar().model()->index(header, 0);
        sidebar().scrollTo(index);
        QTest::mouseClick(sidebar().viewport(), Qt::LeftButton, {}, sidebar().visualRect(index).center());
        QCoreApplication::processEvents();
    }
    test::saveScreenshot(*window, fileName(GetParam(), "sidebar_groups_open"));
    expectWidthsKept("every group open");

    EXPECT_EQ(sidebar().horizontalScrollBar()->maximum(), 0) << "the sidebar scrolls sideways";
    EXPECT_EQ(sidebar().horizontalScrollBar()->value(), 0);
    const int room = sidebar().viewport()->width();
    int cut = 0;
    for (int row = 0; row < sidebar().model()->rowCount(); ++row) {
        const QRect rect = sidebar().visualRect(sidebar().model()->index(row, 0));
        const QString whole = sidebar().model()->index(row, 0).data().toString();
        const std::string what = "row " + std::to_string(row) + " \"" + whole.toStdString() + '"';
        EXPECT_GE(rect.left(), 0) << what;
        EXPECT_LE(rect.right(), room - 1) << what << " runs past the sidebar";
        if (const SidebarRow* entry = sidebar().sidebarRow(row); entry && entry->kind == SidebarRow::Kind::groupHeader) {
            const QRect chevron = sidebar().chevronRect(row);
            EXPECT_TRUE(chevron.isValid()) << what;
            EXPECT_GE(chevron.left(), 0) << what;
            EXPECT_LE(chevron.right(), room - 1) << what << ": the chevron is out of view";
        }
        sidebar().scrollTo(sidebar().model()->index(row, 0));
        const QString shown = sidebar().shownText(row);
        const QString tooltip = tooltipOver(sidebar(), row);
        expectWholeOrEllipsis(shown, whole, tooltip, what);
        if (shown == whole) {
            EXPECT_TRUE(tooltip.isEmpty()) << what << ": a tooltip over a text shown whole";
        } else {
            ++cut;
        }
    }
    // Each group's long name is cut; nothing else is.
    EXPECT_EQ(cut, int(allCases<FactionCategory>().size()));
}

// The long-named system's detail and editor leave the sidebar's width alone; the navigation title
// shows the name whole or cut with "…", never cut mid-letter.
TEST_P(LongNamesTest, ALongSystemNameLeavesTheSidebarAlone)
{
    test::clickSidebarRow(sidebar(), ControlDestination::of(Kind::systems));
    auto* systems = qobject_cast<SystemListView*>(content->detail()->screen());
    ASSERT_NE(systems, nullptr);
    const std::vector<HexData>& hexes = application->store().current()->data();
    const auto named = [&](const QString& name) {
        return *std::find_if(hexes.begin(), hexes.end(), [&](const HexData& h) { return h.starSystem.name == name; });
    };
    const HexData hex = named(longSystemName);

    const auto checkTitle = [&](const char* what) {
        // A layout that changes asks its holder to lay out again on a later turn of the loop.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        test::saveScreenshot(*window, fileName(GetParam(), what));
        expectWidthsKept(what);
        ElidingLabel* title = systems->titleLabel();
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(systems->title().contains(longSystemName)) << what << ": " << systems->title().toStdString();
        if (systems->title().contains(longerSystemName)) {
            EXPECT_TRUE(title->isElided()) << what << ": a title wider than any window shows whole";
        }
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width())
            << what << ": the title is cut mid-letter: " << title->text().toStdString();
        EXPECT_LE(title->geometry().right(), title->parentWidget()->width() - 1) << what;
        expectWholeOrEllipsis(title->text(), systems->title(), title->toolTip(), what);
    };
    systems->showDetail(hex);
    checkTitle("system_detail");
    systems->showEditor(hex);
    checkTitle("system_editor");
    systems->goBack();
    systems->goBack();
    expectWidthsKept("back at the list");
    systems->showDetail(named(longerSystemName));
    checkTitle("longer_system_detail");
    systems->goBack();
    expectWidthsKept("back at the list again");
}

// Dragging the divider as far as it goes, on the long-named system's detail: the sidebar widens,
// but the detail column keeps the room every screen is made for (the window's least width beside
// the sidebar's own), so no screen is squeezed below it.
TEST_P(LongNamesTest, DraggingTheDividerLeavesTheDetailTheRoomItsScreensNeed)
{
    test::clickSidebarRow(sidebar(), ControlDestination::of(Kind::systems));
    auto* systems = qobject_cast<SystemListView*>(content->detail()->screen());
    ASSERT_NE(systems, nullptr);
    systems->showDetail(application->store().current()->data().front());
    QCoreApplication::processEvents();
    auto* split = content->findChild<QSplitter*>();
    ASSERT_NE(split, nullptr);
    QSplitterHandle* handle = split->handle(1);
    const int least = MainWindow::minimumWindowSize().width() - ControlView::kSidebarWidth - split->handleWidth();

    const auto drag = [&](int dx) {
        const QPoint from = handle->rect().center();
        const QPoint to = from + QPoint(dx, 0);
        QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(handle, &press);
        QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, handle->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(handle, &release);
        QCoreApplication::processEvents();
    };
    drag(GetParam().window.width());
    EXPECT_GE(content->detail()->width(), least) << "the divider squeezed the detail column";
    EXPECT_EQ(panel().width() + split->handleWidth() + content->detail()->width(), split->width());
    EXPECT_GE(panel().width(), sidebarWidth) << "the divider didn't move: the test drags nothing";
    drag(-GetParam().window.width());
    EXPECT_EQ(panel().width(), 200) << "the sidebar's own least width";
    EXPECT_EQ(window->size(), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(BothFontSets, LongNamesTest, test::everyFontAndWindow(), test::fontAndWindowName);
