// Filtering the rutter list as the user types, in a universe of 70,000 hexes and 10,000 rutters:
// the filter alone, and a keystroke in the screen; and opening the screen from the main window's
// detail column on all of charted space.
#include "app/detail_column.h"
#include "factions/rutter_list.h"
#include "factions/widgets/rutters_view.h"
#include "model/code_table.h"
#include "model/zozuvuzez_universe.h"

#include "support/imported_universe.h"
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <random>
#include <set>

using namespace kelvara;

namespace {

constexpr int kHexes = 70000;
constexpr int kRutters = 10000;
constexpr int kFactions = 40;

// Names of two or three syllables; about one in twenty with an accented letter and one in ten
// without a name, as imported and generated universes have them.
QString randomSystemName(std::mt19937& engine)
{
    static const std::array<const char*, 24> syllables{"ka", "ar", "ri", "mo", "ze", "ta", "lu", "ne",
                                                       "vo", "gis", "tor", "an", "el", "qu", "is", "dra",
                                                       "sol", "mir", "ven", "os", "ul", "bex", "hal", "yn"};
    std::uniform_int_distribution<int> pick(0, int(syllables.size()) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    const int kind = percent(engine);
    if (kind < 10)
        return QString();
    QString name;
    const int count = 2 + percent(engine) % 2;
    for (int i = 0; i < count; ++i)
        name += QString::fromLatin1(syllables[size_t(pick(engine))]);
    name[0] = name[0].toUpper();
    if (kind < 15)
        name += QStringLiteral(" \u00c9toile");
    return name;
}

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<ZozuvuzezUniverse> universe;
    std::vector<QUuid> factionIDs;
};

// Built once: 70,000 hexes over 55 sectors side by side, 40 factions, and 10,000 rutters of which
// one end in ten lies on an empty hex.
Fixture& fixture()
{
    static Fixture* built = [] {
        auto* f = new Fixture;
        f->universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(f->dir.path()));
        std::mt19937 engine(20261213);
        std::vector<HexData> data;
        data.reserve(kHexes);
        for (int i = 0; i < kHexes; ++i) {
            const int sector = i / 1280;
            HexData hex;
            hex.id = QUuid::createUuid();
            hex.coordinates = {sector % 8 - 2, 2 - sector / 8, 1 + i % 32, 1 + (i / 32) % 40};
            hex.starSystem.id = QUuid::createUuid();
            hex.starSystem.name = randomSystemName(engine);
            data.push_back(std::move(hex));
        }
        std::vector<Faction> factions;
        for (int i = 0; i < kFactions; ++i) {
            Faction faction;
            faction.id = QUuid::createUuid();
            faction.name = QStringLiteral("Faction %1").arg(i);
            factions.push_back(faction);
            f->factionIDs.push_back(faction.id);
        }
        std::uniform_int_distribution<int> anyHex(0, kHexes - 1);
        std::uniform_int_distribution<int> anyFaction(0, kFactions - 1);
        std::uniform_int_distribution<int> percent(0, 99);
        std::vector<Rutter> rutters;
        for (int i = 0; i < kRutters; ++i) {
            Rutter rutter;
            rutter.id = QUuid::createUuid();
            rutter.factionID = factions[size_t(anyFaction(engine))].id;
            rutter.start = data[size_t(anyHex(engine))].coordinates;
            rutter.end = data[size_t(anyHex(engine))].coordinates;
            // An end outside every sector of the universe: an empty hex.
            if (percent(engine) < 10)
                rutter.end.sectorX = 7;
            rutter.age = RutterAge(percent(engine) % 5);
            rutters.push_back(rutter);
        }
        f->universe->setData(std::move(data));
        f->universe->setFactions(std::move(factions));
        f->universe->setRutters(std::move(rutters));
        return f;
    }();
    return *built;
}

// What the search field holds after each keystroke of three typed words and of an address.
const std::array<const char*, 10> kTyped{"k", "ka", "kar", "karo", "unk", "unknown", "0", "01", "0102", "\u00e9toile"};

void BM_FilterRuttersBySearch(benchmark::State& state)
{
    const Fixture& f = fixture();
    const QString typed = QString::fromUtf8(kTyped[size_t(state.range(0))]);
    const RutterListRows rows(*f.universe);
    size_t kept = 0;
    for (auto _ : state) {
        const std::vector<Rutter> shown = rows.filtered(std::nullopt, typed);
        kept = shown.size();
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetLabel(QStringLiteral("\"%1\": %2 shown").arg(typed).arg(kept).toStdString());
}
BENCHMARK(BM_FilterRuttersBySearch)->DenseRange(0, int(kTyped.size()) - 1)->Unit(benchmark::kMillisecond);

void BM_FilterRuttersByFactionAndSearch(benchmark::State& state)
{
    const Fixture& f = fixture();
    const QUuid faction = f.factionIDs[3];
    const RutterListRows rows(*f.universe);
    for (auto _ : state) {
        const std::vector<Rutter> shown = rows.filtered(faction, QStringLiteral("ka"));
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_FilterRuttersByFactionAndSearch)->Unit(benchmark::kMillisecond);

// What the rows' object works out when made, then one search: the folded texts of every rutter,
// followed by row as the rutters, factions or hexes change. (A row's own texts are made only when
// it is shown.)
void BM_RutterListRows(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        const RutterListRows rows(*f.universe);
        const std::vector<Rutter> shown = rows.filtered(std::nullopt, QStringLiteral("k"));
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_RutterListRows)->Unit(benchmark::kMillisecond);

// Watches a list's viewport for its next paint.
class Painted : public QObject {
public:
    explicit Painted(QWidget& viewport) { viewport.installEventFilter(this); }
    bool painted = false;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

constexpr int kChartedSpaceFactions = 2000;

// The universe of all charted space made like imported data: 70,000 systems and their routes, and
// as many factions as a referee's long campaign gathers (the imported ones, then others of every
// colour in turn up to 2,000).
ZozuvuzezUniverse& importedUniverse()
{
    static QTemporaryDir dir;
    static ZozuvuzezUniverse* universe = [] {
        auto* made = new ZozuvuzezUniverse(UniverseFolder(dir.path()));
        test::fillWithImportedSectors(*made, kHexes);
        std::vector<Faction> factions = made->factions();
        const auto colors = allCases<FactionColor>();
        for (int i = int(factions.size()); i < kChartedSpaceFactions; ++i) {
            Faction faction;
            faction.id = QUuid::createUuid();
            faction.name = QStringLiteral("Campaign Faction %1").arg(i);
            faction.color = colors[size_t(i) % colors.size()];
            factions.push_back(faction);
        }
        made->setFactions(std::move(factions));
        return made;
    }();
    return *universe;
}

// One keystroke in the search field of the rutter screen (1280 × 800, every rutter of the universe
// made like imported data listed before it): a letter typed, then taken back with Backspace, each
// timed from the key to the list's repaint with the event loop turning.
void BM_RutterScreenKeystroke(benchmark::State& state)
{
    RuttersView view(importedUniverse());
    view.resize(1280, 800);
    view.show();
    QCoreApplication::processEvents();
    auto* search = view.findChild<QLineEdit*>(QStringLiteral("rutterSearch"));
    QListView* list = view.list();
    search->setFocus();
    bool typing = true;
    double typed = 0, erased = 0;
    int typedCount = 0, erasedCount = 0;
    for (auto _ : state) {
        Painted painted(*list->viewport());
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, typing ? Qt::Key_K : Qt::Key_Backspace, Qt::NoModifier,
                        typing ? QStringLiteral("k") : QString());
        QApplication::sendEvent(search, &press);
        while (!painted.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        (typing ? typed : erased) += double(clock.nsecsElapsed()) / 1e6;
        (typing ? typedCount : erasedCount) += 1;
        typing = !typing;
    }
    state.counters["typed_ms"] = typed / std::max(1, typedCount);
    state.counters["erased_ms"] = erased / std::max(1, erasedCount);
    state.SetLabel(QStringLiteral("%1 rutters").arg(importedUniverse().rutters().size()).toStdString());
}
BENCHMARK(BM_RutterScreenKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first keystroke in a fresh rutter screen (1280 × 800, every rutter of the universe made like
// imported data, 2,000 factions): each iteration makes and shows a new screen, lets it settle
// (untimed), then types one letter and times from the key to the list's repaint.
void BM_RutterScreenFirstKeystroke(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<RuttersView>(importedUniverse());
        view->resize(1280, 800);
        view->show();
        QCoreApplication::processEvents();
        auto* search = view->findChild<QLineEdit*>(QStringLiteral("rutterSearch"));
        search->setFocus();
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 100)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.ResumeTiming();
        Painted painted(*view->list()->viewport());
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
        QApplication::sendEvent(search, &press);
        while (!painted.painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_RutterScreenFirstKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

// Watches the widgets for their next paints.
class AllPainted : public QObject {
public:
    explicit AllPainted(const std::vector<QWidget*>& widgets) : m_waiting(widgets.begin(), widgets.end())
    {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    bool painted() const { return m_waiting.empty(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_waiting.erase(static_cast<QWidget*>(watched));
        return false;
    }

private:
    std::set<QWidget*> m_waiting;
};

// Opening Routes from the sidebar of the main window (1200 × 800, the sidebar 240 wide) on all of
// charted space (17,202 routes, 2,000 factions): the detail column makes the screen and shows it,
// and the event loop turns until the list and the editor for a new route have painted. Timed by
// the clock from the click to the later of the two paints; leaving the screen is not counted.
// `first_ms` is the first opening in the process, before any cache of fonts, styles or icons.
void BM_OpenRutterScreen(benchmark::State& state)
{
    static double firstOpen = -1;
    ZozuvuzezUniverse& universe = importedUniverse();
    DetailScreens screens;
    screens.rutters = [](ZozuvuzezUniverse& shown) -> QWidget* { return new RuttersView(shown); };
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* sidebar = new QWidget;
    sidebar->setFixedWidth(240);
    auto* column = new DetailColumn(universe, screens);
    layout->addWidget(sidebar);
    layout->addWidget(column, 1);
    column->showDestination(std::nullopt);
    window.resize(1200, 800);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        column->showDestination(ControlDestination::of(ControlDestination::Kind::rutters));
        auto* screen = static_cast<RuttersView*>(column->screen());
        // The editor's title: the editor itself may be covered whole by its children.
        AllPainted painted({screen->list()->viewport(), screen->findChild<QWidget*>(QStringLiteral("rutterTitle"))});
        while (!painted.painted())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (firstOpen < 0)
            firstOpen = double(clock.nsecsElapsed()) / 1e6;
        column->showDestination(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    state.counters["first_ms"] = firstOpen;
    state.SetLabel(QStringLiteral("%1 routes, %2 factions")
                       .arg(universe.rutters().size())
                       .arg(universe.factions().size())
                       .toStdString());
}
BENCHMARK(BM_OpenRutterScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return kelvara::bench::runBenchmarks(argc, argv);
}
