// Every list-beside-editor screen (Routes, Regions, Nebulae, Labels, Faction Lists) and the
// sidebar's faction groups on a universe as crowded as a referee's gets: all of charted space made
// like imported data (70,000 systems and 17,202 routes), 2,000 factions spread over the faction
// groups, and regions, nebulae, labels and faction lists topped up to a long campaign's counts.
// Each benchmark drives the real views in a window of 1200 × 800 and times from the user's input
// to the paint that shows its result, with the event loop turning.
#include "app/detail_column.h"
#include "app/sidebar_content.h"
#include "app/sidebar_view.h"
#include "factions/widgets/faction_lists_view.h"
#include "factions/widgets/rutters_view.h"
#include "features/widgets/nebulae_view.h"
#include "features/widgets/regions_view.h"
#include "features/widgets/starmap_labels_view.h"
#include "model/code_table.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/list_editor_screen.h"

#include "support/imported_universe.h"
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>

using namespace kelvara;

namespace {

constexpr int kSystems = 70000;
constexpr int kFactions = 2000;
// At least this many of each, the imported ones first.
constexpr int kRegions = 3000;
constexpr int kNebulae = 1000;
constexpr int kLabels = 3000;
constexpr int kFactionLists = 500;

ZozuvuzezUniverse& crowdedUniverse()
{
    static QTemporaryDir dir;
    static ZozuvuzezUniverse* universe = [] {
        auto* made = new ZozuvuzezUniverse(UniverseFolder(dir.path()));
        test::fillWithImportedSectors(*made, kSystems);
        std::mt19937 engine(20261215);
        std::vector<Faction> factions = made->factions();
        const auto colors = allCases<FactionColor>();
        const auto categories = allCases<FactionCategory>();
        for (int i = int(factions.size()); i < kFactions; ++i) {
            Faction faction;
            faction.id = QUuid::createUuid();
            faction.name = QStringLiteral("Campaign Faction %1").arg(i);
            faction.color = colors[size_t(i) % colors.size()];
            faction.category = categories[size_t(i) % categories.size()];
            factions.push_back(faction);
        }
        const std::vector<HexData>& hexes = made->data();
        std::uniform_int_distribution<size_t> anyHex(0, hexes.size() - 1);
        std::vector<Region> regions = made->regions();
        for (int i = int(regions.size()); i < kRegions; ++i) {
            Region region = regions[size_t(i) % regions.size()];
            region.id = QUuid::createUuid();
            region.name = QStringLiteral("Campaign Region %1").arg(i);
            regions.push_back(std::move(region));
        }
        std::vector<Nebula> nebulae = made->nebulae();
        const auto types = allCases<NebulaType>();
        for (int i = int(nebulae.size()); i < kNebulae; ++i) {
            Nebula nebula;
            nebula.id = QUuid::createUuid();
            nebula.name = QStringLiteral("Campaign Nebula %1").arg(i);
            nebula.type = types[size_t(i) % types.size()];
            for (int hex = 0; hex < 40; ++hex)
                nebula.hexes.push_back(hexes[anyHex(engine)].coordinates);
            nebulae.push_back(std::move(nebula));
        }
        std::vector<StarmapLabel> labels = made->starmapLabels();
        for (int i = int(labels.size()); i < kLabels; ++i) {
            StarmapLabel label;
            label.id = QUuid::createUuid();
            label.text = QStringLiteral("Campaign Label %1").arg(i);
            label.category = QStringLiteral("Campaign %1").arg(i % 12);
            label.position = hexes[anyHex(engine)].coordinates;
            labels.push_back(std::move(label));
        }
        std::vector<FactionList> lists = made->factionLists();
        std::uniform_int_distribution<size_t> anyFaction(0, factions.size() - 1);
        for (int i = int(lists.size()); i < kFactionLists; ++i) {
            FactionList list;
            list.id = QUuid::createUuid();
            list.name = QStringLiteral("Campaign List %1").arg(i);
            for (int member = 0; member < 12; ++member)
                list.factionIDs.push_back(factions[anyFaction(engine)].id);
            lists.push_back(std::move(list));
        }
        made->setFactions(std::move(factions));
        made->setRegions(std::move(regions));
        made->setNebulae(std::move(nebulae));
        made->setStarmapLabels(std::move(labels));
        made->setFactionLists(std::move(lists));
        return made;
    }();
    return *universe;
}

std::string counts()
{
    const ZozuvuzezUniverse& u = crowdedUniverse();
    return QStringLiteral("%1 systems, %2 routes, %3 factions, %4 regions, %5 nebulae, %6 labels, %7 lists")
        .arg(u.data().size())
        .arg(u.rutters().size())
        .arg(u.factions().size())
        .arg(u.regions().size())
        .arg(u.nebulae().size())
        .arg(u.starmapLabels().size())
        .arg(u.factionLists().size())
        .toStdString();
}

enum class Screen { routes, regions, nebulae, labels, factionLists };
constexpr std::array<const char*, 5> kScreenNames{"Routes", "Regions", "Nebulae", "Labels", "Faction Lists"};

ControlDestination destination(Screen screen)
{
    using Kind = ControlDestination::Kind;
    switch (screen) {
    case Screen::routes:
        return ControlDestination::of(Kind::rutters);
    case Screen::regions:
        return ControlDestination::of(Kind::regions);
    case Screen::nebulae:
        return ControlDestination::of(Kind::nebulae);
    case Screen::labels:
        return ControlDestination::of(Kind::labels);
    case Screen::factionLists:
        break;
    }
    return ControlDestination::of(Kind::factionLists);
}

DetailScreens listScreens()
{
    DetailScreens screens;
    screens.rutters = [](ZozuvuzezUniverse& u) -> QWidget* { return new RuttersView(u); };
    screens.regions = [](ZozuvuzezUniverse& u) -> QWidget* { return new RegionsView(u); };
    screens.nebulae = [](ZozuvuzezUniverse& u) -> QWidget* { return new NebulaeView(u); };
    screens.starmapLabels = [](ZozuvuzezUniverse& u) -> QWidget* { return new StarmapLabelsView(u); };
    screens.factionLists = [](ZozuvuzezUniverse& u) -> QWidget* { return new FactionListsView(u); };
    return screens;
}

// Watches a widget for its next paint.
class Painted : public QObject {
public:
    explicit Painted(QWidget& widget) { widget.installEventFilter(this); }
    bool painted = false;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Turns the event loop until the widget has painted, or for at most two seconds; the paint
// happens inside one turn, so everything else of that repaint has painted too.
void waitForPaint(const Painted& painted)
{
    QElapsedTimer limit;
    limit.start();
    while (!painted.painted && limit.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The main window's two columns: a stand-in sidebar 240 wide and the detail column.
struct Window {
    QWidget window;
    DetailColumn* column;

    Window() : column(new DetailColumn(crowdedUniverse(), listScreens()))
    {
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* sidebar = new QWidget;
        sidebar->setFixedWidth(240);
        layout->addWidget(sidebar);
        layout->addWidget(column, 1);
        column->showDestination(std::nullopt);
        window.resize(1200, 800);
        window.show();
        settle();
    }

    ListEditorScreen* open(Screen screen)
    {
        column->showDestination(destination(screen));
        return static_cast<ListEditorScreen*>(column->screen());
    }
    void close()
    {
        column->showDestination(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    }
};

double milliseconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// Opening a screen from the detail column until its list has painted. `first_ms` is the first
// opening of that screen in the process.
void BM_OpenListScreen(benchmark::State& state)
{
    const Screen screen = Screen(state.range(0));
    Window window;
    double first = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        ListEditorScreen* shown = window.open(screen);
        Painted painted(*shown->list()->viewport());
        waitForPaint(painted);
        state.SetIterationTime(milliseconds(clock) / 1e3);
        if (first < 0)
            first = milliseconds(clock);
        window.close();
    }
    state.counters["first_ms"] = first;
    state.SetLabel(std::string(kScreenNames[size_t(state.range(0))]) + ": " + counts());
}
BENCHMARK(BM_OpenListScreen)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

// One wheel step down over the list, from the key of the event to the list's repaint.
double wheelStep(QListView& list)
{
    Painted painted(*list.viewport());
    const QPointF at(list.viewport()->width() / 2.0, list.viewport()->height() / 2.0);
    QElapsedTimer clock;
    clock.start();
    QWheelEvent wheel(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list.viewport(), &wheel);
    waitForPaint(painted);
    return milliseconds(clock);
}

// One wheel step down from each sixteenth of the list in turn (the jump untimed); from the last
// sixteenth, the step reaches the list's end.
void timeWheelStepsAnywhere(benchmark::State& state, QListView& list)
{
    QScrollBar* bar = list.verticalScrollBar();
    double slowest = 0;
    int jump = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(int(qint64(bar->maximum()) * (jump++ % 16) / 16));
        settle();
        state.ResumeTiming();
        const double step = wheelStep(list);
        state.SetIterationTime(step / 1e3);
        slowest = std::max(slowest, step);
    }
    state.counters["slowest_ms"] = slowest;
}

// The first wheel step after jumping to the list's top from its end (the scroll bar dragged there,
// untimed), in a fresh screen each time.
void BM_ListWheelAfterTop(benchmark::State& state)
{
    const Screen screen = Screen(state.range(0));
    Window window;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ListEditorScreen* shown = window.open(screen);
        settle();
        QScrollBar* bar = shown->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        settle();
        bar->setValue(0);
        settle();
        state.ResumeTiming();
        const double step = wheelStep(*shown->list());
        state.SetIterationTime(step / 1e3);
        slowest = std::max(slowest, step);
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
    state.SetLabel(kScreenNames[size_t(state.range(0))]);
}
BENCHMARK(BM_ListWheelAfterTop)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

// Wheel steps anywhere in a list screen.
void BM_ListWheelAnywhere(benchmark::State& state)
{
    const Screen screen = Screen(state.range(0));
    Window window;
    ListEditorScreen* shown = window.open(screen);
    settle();
    timeWheelStepsAnywhere(state, *shown->list());
    state.SetLabel(kScreenNames[size_t(state.range(0))]);
}
BENCHMARK(BM_ListWheelAnywhere)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

// A key sent to the widget with the focus, timed to the list's next paint.
double keystroke(QWidget& target, QListView& list, int key, const QString& text)
{
    Painted painted(*list.viewport());
    QElapsedTimer clock;
    clock.start();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &release);
    waitForPaint(painted);
    return milliseconds(clock);
}

// The search of Routes in a fresh screen each time: "ka" typed then taken back with two
// BackSpaces, the last of which empties the field. The iteration's time is the first keystroke;
// the counters give each keystroke's mean and the slowest of all.
void BM_RouteSearchFreshScreen(benchmark::State& state)
{
    Window window;
    double sums[4] = {0, 0, 0, 0};
    double slowest = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ListEditorScreen* shown = window.open(Screen::routes);
        auto* search = shown->findChild<QLineEdit*>(QStringLiteral("rutterSearch"));
        search->setFocus();
        settle();
        state.ResumeTiming();
        const double times[4] = {keystroke(*search, *shown->list(), Qt::Key_K, QStringLiteral("k")),
                                 keystroke(*search, *shown->list(), Qt::Key_A, QStringLiteral("a")),
                                 keystroke(*search, *shown->list(), Qt::Key_Backspace, QString()),
                                 keystroke(*search, *shown->list(), Qt::Key_Backspace, QString())};
        state.SetIterationTime(times[0] / 1e3);
        for (int i = 0; i < 4; ++i) {
            sums[i] += times[i];
            slowest = std::max(slowest, times[i]);
        }
        ++runs;
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = sums[0] / runs;
    state.counters["second_ms"] = sums[1] / runs;
    state.counters["backspace_ms"] = sums[2] / runs;
    state.counters["emptying_ms"] = sums[3] / runs;
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_RouteSearchFreshScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// A letter typed into the list itself (the list finds the next row whose title begins with it), in
// a fresh screen each time: "z", which no title begins with, makes the list look at every row.
void BM_ListTypeAhead(benchmark::State& state)
{
    const Screen screen = Screen(state.range(0));
    Window window;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ListEditorScreen* shown = window.open(screen);
        shown->list()->setFocus();
        settle();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
        QApplication::sendEvent(shown->list(), &press);
        QCoreApplication::processEvents();
        const double time = milliseconds(clock);
        state.SetIterationTime(time / 1e3);
        slowest = std::max(slowest, time);
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest;
    state.SetLabel(kScreenNames[size_t(state.range(0))]);
}
BENCHMARK(BM_ListTypeAhead)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

// The sidebar (240 × 800) with every faction group: opening one group after another until all are
// open (each timed from the click's effect, the content worked out and set, to the repaint), and
// with all of them open, wheel steps from each sixteenth of the list.
struct Sidebar {
    SidebarView view;
    std::set<FactionCategory> expanded;

    Sidebar()
    {
        view.resize(240, 800);
        view.setContent(sidebarContent(crowdedUniverse(), expanded), std::nullopt);
        view.show();
        settle();
    }

    double toggle(FactionCategory category)
    {
        Painted painted(*view.viewport());
        QElapsedTimer clock;
        clock.start();
        if (!expanded.erase(category))
            expanded.insert(category);
        // What the shell does on a group's click.
        SidebarContent content = sidebarContent(crowdedUniverse(), expanded);
        if (content != view.content())
            view.setContent(content, std::nullopt);
        waitForPaint(painted);
        return milliseconds(clock);
    }
};

void BM_SidebarGroupToggle(benchmark::State& state)
{
    const auto categories = allCases<FactionCategory>();
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Sidebar sidebar;
        state.ResumeTiming();
        double total = 0;
        for (FactionCategory category : categories) {
            const double time = sidebar.toggle(category);
            total += time;
            slowest = std::max(slowest, time);
        }
        state.SetIterationTime(total / double(categories.size()) / 1e3);
    }
    state.counters["slowest_ms"] = slowest;
    state.SetLabel(QStringLiteral("%1 factions in %2 groups, mean of each opening")
                       .arg(crowdedUniverse().factions().size())
                       .arg(categories.size())
                       .toStdString());
}
BENCHMARK(BM_SidebarGroupToggle)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SidebarWheelAnywhere(benchmark::State& state)
{
    Sidebar sidebar;
    for (FactionCategory category : allCases<FactionCategory>())
        sidebar.toggle(category);
    timeWheelStepsAnywhere(state, sidebar.view);
}
BENCHMARK(BM_SidebarWheelAnywhere)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return kelvara::bench::runBenchmarks(argc, argv);
}
