// The system list over universes of 10,000 and 70,000 systems: opening it, one keystroke of search,
// a change of order or of subsector, and painting one screen of rows; and the screen itself over
// charted space as crowded as a referee's universe gets.
#include "model/zozuvuzez_universe.h"
#include "systems/system_list_model.h"
#include "model/random_source.h"
#include "systems/widgets/system_editor_view.h"
#include "systems/widgets/system_list_memory.h"
#include "systems/widgets/system_list_page.h"
#include "systems/widgets/system_list_row_delegate.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/open_window_action.h"

#include "support/imported_universe.h"
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <random>

using namespace kelvara;

namespace {

// Cheap synthetic systems, not the generator's: one star with a named main world (tags, a faction)
// and three other worlds, one of them named. Names are made of syllables, so that they share
// beginnings as real names do; one system in twenty has no name. Hexes fill sectors of 32 × 40 side
// by side, sixteen sectors to a row of sectors; one rutter for every ten systems.
struct Universe {
    QTemporaryDir dir;
    std::unique_ptr<ZozuvuzezUniverse> document;
};

QString syllableName(std::mt19937& engine)
{
    static const char* const syllables[] = {"ka", "ri", "mo", "zen", "ta", "lo", "vi", "shan", "dru", "el",
                                            "gar", "nim", "os", "pe", "qua", "rhu", "sol", "tir", "ux", "yal"};
    std::uniform_int_distribution<int> count(2, 4);
    std::uniform_int_distribution<int> pick(0, 19);
    QString name;
    for (int i = count(engine); i > 0; --i)
        name += QString::fromLatin1(syllables[pick(engine)]);
    name[0] = name[0].toUpper();
    return name;
}

// The universe of each size, made by `fill` the first time it is asked for.
template <typename Fill>
ZozuvuzezUniverse& builtOnce(std::map<int, Universe>& universes, int systems, Fill fill)
{
    auto found = universes.find(systems);
    if (found != universes.end())
        return *found->second.document;
    Universe& made = universes[systems];
    made.document = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(made.dir.path()));
    fill(*made.document);
    return *made.document;
}

ZozuvuzezUniverse& universe(int systems)
{
    static std::map<int, Universe> universes;
    return builtOnce(universes, systems, [systems](ZozuvuzezUniverse& document) {
        std::mt19937 engine(20261212);
        std::vector<Faction> factions(20);
        for (size_t i = 0; i < factions.size(); ++i) {
            factions[i].id = QUuid::createUuid();
            factions[i].name = syllableName(engine);
            factions[i].shortName = factions[i].name.left(3);
            factions[i].color = FactionColor(i % 24);
        }
        std::vector<HexData> data;
        data.reserve(size_t(systems));
        for (int i = 0; i < systems; ++i) {
            const int sector = i / 1280;
            HexData hex;
            hex.id = QUuid::createUuid();
            hex.coordinates = {sector % 16, -(sector / 16), 1 + i % 32, 1 + (i / 32) % 40};
            hex.starSystem.id = QUuid::createUuid();
            hex.starSystem.name = i % 20 == 7 ? QString() : syllableName(engine);
            hex.starSystem.gasGiant = i % 4;
            hex.starSystem.planetoidBelts = i % 3;
            Star star;
            star.id = QUuid::createUuid();
            for (int w = 0; w < 4; ++w) {
                WorldData world;
                world.id = QUuid::createUuid();
                world.mainWorld = w == 1;
                world.sunOrbit = Orbits(w + 1);
                world.uwp.size = (i + w) % 10 + 1;
                world.uwp.atmosphere = (i + 3 * w) % 10;
                world.uwp.population = (i + w) % 11;
                world.uwp.techLevel = TechnologyLevel((i + w) % 8);
                world.dayLength = 24;
                world.yearLength = 24 * 365;
                if (w == 1) {
                    world.name = syllableName(engine);
                    world.worldTags = {WorldTag(i % 40), WorldTag((i * 7 + 3) % 120)};
                    world.factionIDs = {factions[size_t(i) % factions.size()].id};
                    world.tradeClasses = {TradeClass(i % 20)};
                } else if (w == 3 && i % 3 == 0) {
                    world.name = syllableName(engine);
                }
                star.worlds.push_back(world);
            }
            hex.starSystem.stars = {star};
            data.push_back(std::move(hex));
        }
        std::vector<Rutter> rutters;
        for (int i = 0; i + 1 < systems; i += 10) {
            Rutter rutter;
            rutter.id = QUuid::createUuid();
            rutter.factionID = factions[size_t(i) % factions.size()].id;
            rutter.start = data[size_t(i)].coordinates;
            rutter.end = data[size_t(i + 1)].coordinates;
            rutters.push_back(rutter);
        }
        document.setFactions(std::move(factions));
        document.setData(std::move(data));
        document.setRutters(std::move(rutters));
    });
}

// Opening the screen: the model works out the subsectors and the coordinate order and lists every
// system.
void BM_OpenList(benchmark::State& state)
{
    ZozuvuzezUniverse& document = universe(int(state.range(0)));
    for (auto _ : state) {
        SystemListModel model(document);
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// The first keystroke also folds the search texts of every system once.
void BM_FirstKeystroke(benchmark::State& state)
{
    ZozuvuzezUniverse& document = universe(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<SystemListModel>(document);
        state.ResumeTiming();
        model->setSearchText(QStringLiteral("k"));
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

// Every later keystroke: one more letter, then one letter less, each refiltering all systems.
void BM_Keystroke(benchmark::State& state)
{
    ZozuvuzezUniverse& document = universe(int(state.range(0)));
    SystemListModel model(document);
    model.setSearchText(QStringLiteral("ka"));
    bool longer = true;
    for (auto _ : state) {
        model.setSearchText(longer ? QStringLiteral("kar") : QStringLiteral("ka"));
        longer = !longer;
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// The first change to each name order collates every name once; the orders are then kept until
// the records change.
void BM_FirstSortChange(benchmark::State& state)
{
    ZozuvuzezUniverse& document = universe(int(state.range(0)));
    const SystemSort order = state.range(1) == 0 ? SystemSort::name : SystemSort::mainWorld;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<SystemListModel>(document);
        state.ResumeTiming();
        model->setSortOrder(order);
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}

void BM_SortChange(benchmark::State& state)
{
    ZozuvuzezUniverse& document = universe(int(state.range(0)));
    SystemListModel model(document);
    model.setSortOrder(SystemSort::name);
    model.setSortOrder(SystemSort::coordinates);
    bool byName = true;
    for (auto _ : state) {
        model.setSortOrder(byName ? SystemSort::name : SystemSort::coordinates);
        byName = !byName;
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_SubsectorChange(benchmark::State& state)
{
    ZozuvuzezUniverse& document = universe(int(state.range(0)));
    SystemListModel model(document);
    const SubsectorKey key = model.subsectorKeys()[model.subsectorKeys().size() / 2];
    bool filtered = true;
    for (auto _ : state) {
        model.setSubsectorFilter(filtered ? std::optional<SubsectorKey>(key) : std::nullopt);
        filtered = !filtered;
        benchmark::DoNotOptimize(model.rowCount());
    }
}

// Painting the rows that fill a 1400 × 900 viewport, from the middle of the list, into an image.
void BM_PaintScreenOfRows(benchmark::State& state)
{
    ZozuvuzezUniverse& document = universe(int(state.range(0)));
    SystemListModel model(document);
    SystemListRowDelegate delegate(model);
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    QStyleOptionViewItem option;
    option.font = QApplication::font();
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled;
    const int first = model.rowCount() / 2;
    int rows = 0;
    for (auto _ : state) {
        QPainter painter(&image);
        int y = 0;
        rows = 0;
        for (int row = first; row < model.rowCount() && y < image.height(); ++row, ++rows) {
            const QModelIndex index = model.index(row);
            const QSize size = delegate.sizeHint(option, index);
            option.rect = QRect(0, y, image.width(), size.height());
            delegate.paint(&painter, option, index);
            y += size.height();
        }
    }
    state.counters["rows"] = rows;
}

// Measuring the height of every row, as the list view does in batches after the screen opens or
// the records change; refiltering reuses the heights.
void BM_MeasureAllRows(benchmark::State& state)
{
    ZozuvuzezUniverse& document = universe(int(state.range(0)));
    SystemListModel model(document);
    QStyleOptionViewItem option;
    option.font = QApplication::font();
    option.palette = QApplication::palette();
    for (auto _ : state) {
        SystemListRowDelegate delegate(model);
        qint64 height = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            height += delegate.sizeHint(option, model.index(row)).height();
        benchmark::DoNotOptimize(height);
    }
}

// Watches a list's viewport for the first paint that shows rows.
class FirstRowsPainted : public QObject {
public:
    explicit FirstRowsPainted(QListView& list) : m_list(list) { list.viewport()->installEventFilter(this); }
    bool painted = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == m_list.viewport()
            && m_list.indexAt(QPoint(10, 10)).isValid())
            painted = true;
        return false;
    }

private:
    QListView& m_list;
};

// A universe made like imported data (the recorded sectors, repeated), built once per size.
ZozuvuzezUniverse& importedUniverse(int systems)
{
    static std::map<int, Universe> universes;
    return builtOnce(universes, systems,
                     [systems](ZozuvuzezUniverse& document) { test::fillWithImportedSectors(document, systems); });
}

// Opening the screen as a click in the sidebar does, on a universe made like imported data: the
// view is made at 1280 × 800 and shown, and the event loop turns until the list has painted its
// first screen of rows. The time is taken by the clock, from the click to that paint; closing the
// screen is not counted.
void BM_OpenScreen(benchmark::State& state)
{
    ZozuvuzezUniverse& document = importedUniverse(int(state.range(0)));
    OpenWindowAction openWindow;
    SystemRandomSource random;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto view = std::make_unique<SystemListView>(document, openWindow, random, systemEditorViewFactory(random));
        view->resize(1280, 800);
        FirstRowsPainted rows(*view->listPage()->listView());
        view->show();
        while (!rows.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Charted space as a referee keeps it: the universe made like imported data at 70,000 systems
// (17,202 rutters), with factions of the referee's own added until there are 2,000.
ZozuvuzezUniverse& chartedSpace()
{
    static std::map<int, Universe> universes;
    return builtOnce(universes, 70000, [](ZozuvuzezUniverse& document) {
        test::fillWithImportedSectors(document, 70000);
        std::vector<Faction> factions = document.factions();
        std::mt19937 engine(20261215);
        while (factions.size() < 2000) {
            Faction faction;
            faction.id = QUuid::createUuid();
            faction.name = syllableName(engine) + QStringLiteral(" Compact");
            faction.shortName = faction.name.left(3);
            faction.color = FactionColor(factions.size() % 24);
            factions.push_back(faction);
        }
        document.setFactions(std::move(factions));
    });
}

// One wheel step of the system list in the screen itself (1200 × 800, the window's default size)
// over charted space: the wheel event scrolls the list, which then works out the rows' places and
// sizes and paints them. Each step goes further down from the middle of the list, so that it
// paints rows not painted before, as reading down the list does. Timed by the clock from the
// wheel event to the end of the paint; `median_ms` and `slowest_ms` are of single steps.
void BM_ScrollStep(benchmark::State& state)
{
    ZozuvuzezUniverse& document = chartedSpace();
    OpenWindowAction openWindow;
    SystemRandomSource random;
    SystemListView view(document, openWindow, random, systemEditorViewFactory(random));
    view.resize(1200, 800);
    QListView* list = view.listPage()->listView();
    FirstRowsPainted rows(*list);
    view.show();
    while (!rows.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    QWidget* viewport = list->viewport();
    const QPoint inside(viewport->width() / 2, viewport->height() / 2);
    std::vector<double> steps;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        QCoreApplication::sendPostedEvents();
        viewport->repaint();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        steps.push_back(seconds * 1000);
        // Back to the middle before the end of the list.
        if (list->verticalScrollBar()->value() > list->verticalScrollBar()->maximum() * 9 / 10)
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    }
    std::ranges::sort(steps);
    if (!steps.empty()) {
        state.counters["median_ms"] = steps[steps.size() / 2];
        state.counters["slowest_ms"] = steps.back();
    }
    state.counters["rutters"] = double(document.rutters().size());
    state.counters["factions"] = double(document.factions().size());
    // What a step shows: the rows in the viewport and the pixels a wheel step scrolls.
    int shown = 0;
    for (QModelIndex index = list->indexAt(QPoint(10, 1)); index.isValid() && list->visualRect(index).top() < viewport->height();
         index = index.siblingAtRow(index.row() + 1))
        ++shown;
    state.counters["rows"] = shown;
    const int before = list->verticalScrollBar()->value();
    QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    state.counters["step_px"] = list->verticalScrollBar()->value() - before;
}

// Charted space as crowded as a referee's universe gets: the universe made like imported data at
// 70,000 systems (17,202 rutters), 2,000 factions, and on every main world nine world tags and six
// factions, varied from world to world. Made afresh at each call, so that a screen opened on it
// finds nothing any screen kept before.
std::unique_ptr<Universe> crowdedChartedSpace()
{
    static std::unique_ptr<Universe> made;
    if (!made) {
        made = std::make_unique<Universe>();
        made->document = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(made->dir.path()));
        ZozuvuzezUniverse& document = *made->document;
        const ZozuvuzezUniverse& charted = chartedSpace();
        std::vector<Faction> factions = charted.factions();
        for (size_t i = 0; i < factions.size(); ++i)
            factions[i].category = FactionCategory(i % 6);
        std::vector<HexData> hexes = charted.data();
        for (size_t i = 0; i < hexes.size(); ++i)
            for (Star& star : hexes[i].starSystem.stars)
                for (WorldData& world : star.worlds)
                    if (world.mainWorld) {
                        world.worldTags.clear();
                        for (size_t t = 0; t < 9; ++t)
                            world.worldTags.push_back(WorldTag((i * 7 + t * 13) % 146));
                        world.factionIDs.clear();
                        for (size_t f = 0; f < 6; ++f)
                            world.factionIDs.push_back(factions[(i * 11 + f * 331) % factions.size()].id);
                    }
        document.setFactions(std::move(factions));
        document.setData(std::move(hexes));
        document.setRutters(charted.rutters());
    }
    // A copy with records of the same values: a screen can't tell it from the first.
    auto copy = std::make_unique<Universe>();
    copy->document = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(copy->dir.path()));
    copy->document->setFactions(made->document->factions());
    copy->document->setData(made->document->data());
    copy->document->setRutters(made->document->rutters());
    return copy;
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// What the program keeps of the document for the system list, made with the first screen as the
// program makes it, and kept with the document.
SystemListMemory& keptMemory(ZozuvuzezUniverse& document)
{
    auto* memory = document.findChild<SystemListMemory*>(QString(), Qt::FindDirectChildrenOnly);
    return memory ? *memory : *new SystemListMemory(document, &document);
}

// The crowded screen's window: 1600 × 1000 under Noto Sans.
class CrowdedScreen {
public:
    explicit CrowdedScreen(ZozuvuzezUniverse& document) : m_font(QApplication::font())
    {
        QFont noto = m_font;
        noto.setFamilies({QStringLiteral("Noto Sans")});
        QApplication::setFont(noto);
        m_view = std::make_unique<SystemListView>(keptMemory(document), m_openWindow, m_random,
                                                  systemEditorViewFactory(m_random));
        m_view->resize(1600, 1000);
    }
    ~CrowdedScreen()
    {
        m_view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QApplication::setFont(m_font);
    }

    SystemListView& view() { return *m_view; }
    QListView& list() { return *m_view->listPage()->listView(); }
    // Shows the screen and turns the event loop until the list has painted its first rows.
    void showAndPaint()
    {
        FirstRowsPainted rows(list());
        m_view->show();
        while (!rows.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    // Sends the event to the widget and turns the event loop until the viewport has painted; the
    // time by the clock, and the processor time of this thread in `cpuMs`.
    double timedMs(QWidget& widget, QEvent& event)
    {
        const double cpuBefore = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::sendEvent(&widget, &event);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        list().viewport()->repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        cpuMs.push_back(threadCpuMs() - cpuBefore);
        return ms;
    }
    std::vector<double> cpuMs;
    double key(int key, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        return timedMs(*m_view->listPage()->searchField(), press);
    }
    double wheel(int notches)
    {
        QWidget* viewport = list().viewport();
        const QPoint inside(viewport->width() / 2, viewport->height() / 2);
        QWheelEvent event(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        return timedMs(*viewport, event);
    }

private:
    QFont m_font;
    OpenWindowAction m_openWindow;
    SystemRandomSource m_random;
    std::unique_ptr<SystemListView> m_view;
};

void countSteps(benchmark::State& state, std::vector<double> steps, const char* prefix = "")
{
    std::ranges::sort(steps);
    if (steps.empty())
        return;
    state.counters[std::string(prefix) + "median_ms"] = steps[steps.size() / 2];
    state.counters[std::string(prefix) + "slowest_ms"] = steps.back();
    state.counters[std::string(prefix) + "over_16ms"] = double(steps.end() - std::ranges::upper_bound(steps, 16.0));
}

// Opening Systems on the crowded universe, from the click to the first rows painted: `/0` the first
// time on a universe no screen was opened on, `/1` again on the same universe (the screen of the
// first opening closed before), `/2` again after a system was edited and a faction that
// rows show renamed while the screen was closed.
void BM_CrowdedOpenScreen(benchmark::State& state)
{
    const bool again = state.range(0) >= 1;
    const bool edited = state.range(0) == 2;
    std::unique_ptr<Universe> universe = crowdedChartedSpace();
    if (again)
        CrowdedScreen(*universe->document).showAndPaint();
    std::vector<double> steps;
    std::vector<double> cpu;
    int edits = 0;
    for (auto _ : state) {
        if (!again || edited) {
            state.PauseTiming();
            if (!again) {
                universe = crowdedChartedSpace();
            } else {
                ZozuvuzezUniverse& document = *universe->document;
                HexData hex = document.data()[2];
                hex.notes = QStringLiteral("Edited while the list was closed, %1 times").arg(++edits);
                document.upsert(hex);
                Faction faction = document.factions()[size_t(edits)];
                faction.shortName += QStringLiteral("X");
                document.upsert(faction);
            }
            state.ResumeTiming();
        }
        const double cpuBefore = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        {
            CrowdedScreen screen(*universe->document);
            screen.showAndPaint();
            state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
            steps.push_back(double(clock.nsecsElapsed()) / 1e6);
            cpu.push_back(threadCpuMs() - cpuBefore);
        }
    }
    countSteps(state, steps);
    countSteps(state, cpu, "cpu_");
}

// The first keystroke in a freshly opened Systems on the crowded universe ("r"), from the key to
// the list painted again.
void BM_CrowdedFirstKeystroke(benchmark::State& state)
{
    std::unique_ptr<Universe> universe = crowdedChartedSpace();
    std::vector<double> steps;
    std::vector<double> cpu;
    for (auto _ : state) {
        CrowdedScreen screen(*universe->document);
        screen.showAndPaint();
        const double ms = screen.key(Qt::Key_R, QStringLiteral("r"));
        state.SetIterationTime(ms / 1000);
        steps.push_back(ms);
        cpu.push_back(screen.cpuMs.back());
    }
    countSteps(state, steps);
    countSteps(state, cpu, "cpu_");
}

// A search typed letter by letter in Systems on the crowded universe ("regina"), then taken back by
// BackSpace until the field is empty, each keystroke from the key to the list painted again. The
// iteration's time is its slowest keystroke; `typed_*` are of the letters, `back_*` of the
// BackSpaces, `emptying_ms` the BackSpace that empties the field.
void BM_CrowdedTypedSearch(benchmark::State& state)
{
    std::unique_ptr<Universe> universe = crowdedChartedSpace();
    CrowdedScreen screen(*universe->document);
    screen.showAndPaint();
    const QString word = QStringLiteral("regina");
    std::vector<double> typed;
    std::vector<double> back;
    std::vector<double> emptying;
    for (auto _ : state) {
        double slowest = 0;
        for (const QChar letter : word) {
            typed.push_back(screen.key(Qt::Key_A + (letter.unicode() - u'a'), letter));
            slowest = std::max(slowest, typed.back());
        }
        for (qsizetype left = word.size(); left > 0; --left) {
            const double ms = screen.key(Qt::Key_Backspace);
            (left == 1 ? emptying : back).push_back(ms);
            slowest = std::max(slowest, ms);
        }
        state.SetIterationTime(slowest / 1000);
    }
    countSteps(state, typed, "typed_");
    countSteps(state, back, "back_");
    countSteps(state, emptying, "emptying_");
    countSteps(state, screen.cpuMs, "cpu_");
}

// One wheel step of Systems on the crowded universe at 1600 × 1000: `/0` down from the top, `/1`
// down from the middle, `/2` up from the end, each step going on the same way so that it paints
// rows not painted before. Timed from the wheel event to the end of the paint.
void BM_CrowdedWheelStep(benchmark::State& state)
{
    std::unique_ptr<Universe> universe = crowdedChartedSpace();
    CrowdedScreen screen(*universe->document);
    screen.showAndPaint();
    QScrollBar* bar = screen.list().verticalScrollBar();
    const int start = state.range(0) == 0 ? 0 : state.range(0) == 1 ? bar->maximum() / 2 : bar->maximum();
    const int notch = state.range(0) == 2 ? -1 : 1;
    bar->setValue(start);
    QCoreApplication::processEvents();
    screen.list().viewport()->repaint();
    std::vector<double> steps;
    for (auto _ : state) {
        const double ms = screen.wheel(notch);
        state.SetIterationTime(ms / 1000);
        steps.push_back(ms);
        if (std::abs(bar->value() - start) > bar->maximum() / 10) {
            bar->setValue(start);
            QCoreApplication::processEvents();
            screen.list().viewport()->repaint();
        }
    }
    countSteps(state, steps);
    countSteps(state, screen.cpuMs, "cpu_");
}

// A row holding the worst texts a file can hold, among the crowded rows: a system named with a
// word of 20,000 letters and notes of 100,000 characters (words, line breaks, a right-to-left
// run, a combining-mark stack, control characters). `/0` opens Systems at that row (the row
// measured and painted for the first time), `/1` types a keystroke that keeps it and `/2` turns the
// wheel over it, each from the event to the paint.
void BM_LongTextRow(benchmark::State& state)
{
    std::unique_ptr<Universe> universe = crowdedChartedSpace();
    ZozuvuzezUniverse& document = *universe->document;
    HexData hex = document.data()[100];
    hex.starSystem.name = QString(20000, QLatin1Char('W'));
    QString notes;
    const QString piece = QStringLiteral("Allegiance ") + QString::fromUtf8("مرحبا بالعالم ") + QStringLiteral("a")
        + QString(40, QChar(0x0301)) + QStringLiteral(" \x01\x1f\t") + QStringLiteral("line\n");
    while (notes.size() < 100000)
        notes += piece;
    notes.truncate(100000);
    hex.notes = notes;
    hex.starSystem.stars[0].worlds[0].notes = QString(20000, QLatin1Char('m'));
    document.replaceAt(100, hex);
    std::vector<double> steps;
    std::vector<double> cpu;
    for (auto _ : state) {
        const double cpuBefore = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        CrowdedScreen screen(document);
        screen.showAndPaint();
        const int row = screen.view().listPage()->model().row(hex.id);
        screen.list().scrollTo(screen.list().model()->index(row, 0), QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        screen.list().viewport()->repaint();
        double ms = 0;
        if (state.range(0) == 0) {
            ms = double(clock.nsecsElapsed()) / 1e6;
            cpu.push_back(threadCpuMs() - cpuBefore);
        } else {
            ms = state.range(0) == 1 ? screen.key(Qt::Key_W, QStringLiteral("w")) : screen.wheel(1);
            cpu.push_back(screen.cpuMs.back());
        }
        state.SetIterationTime(ms / 1000);
        steps.push_back(ms);
    }
    countSteps(state, steps);
    countSteps(state, cpu, "cpu_");
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(10000)->Arg(70000)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_OpenList)->Apply(sizes);
BENCHMARK(BM_OpenScreen)->Apply(sizes)->UseManualTime();
BENCHMARK(BM_FirstKeystroke)->Apply(sizes);
BENCHMARK(BM_Keystroke)->Apply(sizes);
BENCHMARK(BM_FirstSortChange)->Args({10000, 0})->Args({70000, 0})->Args({70000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortChange)->Apply(sizes);
BENCHMARK(BM_SubsectorChange)->Apply(sizes);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PaintScreenOfRows)->Apply(sizes);
BENCHMARK(BM_MeasureAllRows)->Apply(sizes);
BENCHMARK(BM_CrowdedOpenScreen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CrowdedFirstKeystroke)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CrowdedTypedSearch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CrowdedWheelStep)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
BENCHMARK(BM_LongTextRow)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return kelvara::bench::runBenchmarks(argc, argv);
}
