// Filtering the rutter list as the user types, in a universe of 70,000 hexes and 10,000 rutters:
// the filter alone, and a keystroke in the screen.
#include "factions/rutter_list.h"
#include "factions/widgets/rutters_view.h"
#include "model/zozuvuzez_universe.h"

#include "support/imported_universe.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <random>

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
    size_t kept = 0;
    for (auto _ : state) {
        const std::vector<Rutter> shown = filteredRutters(*f.universe, std::nullopt, typed);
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
    for (auto _ : state) {
        const std::vector<Rutter> shown = filteredRutters(*f.universe, faction, QStringLiteral("ka"));
        benchmark::DoNotOptimize(shown.data());
    }
}
BENCHMARK(BM_FilterRuttersByFactionAndSearch)->Unit(benchmark::kMillisecond);

// The texts of every row, which the list reads again after each keystroke that keeps them all.
void BM_RutterRowsOfAll(benchmark::State& state)
{
    const Fixture& f = fixture();
    for (auto _ : state) {
        for (const Rutter& rutter : f.universe->rutters()) {
            const RutterRow row = rutterRow(*f.universe, rutter);
            benchmark::DoNotOptimize(row.systems.data());
        }
    }
}
BENCHMARK(BM_RutterRowsOfAll)->Unit(benchmark::kMillisecond);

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

// The universe of all charted space made like imported data: 70,000 systems and their routes.
ZozuvuzezUniverse& importedUniverse()
{
    static QTemporaryDir dir;
    static ZozuvuzezUniverse* universe = [] {
        auto* made = new ZozuvuzezUniverse(UniverseFolder(dir.path()));
        test::fillWithImportedSectors(*made, kHexes);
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
        typing = !typing;
    }
    state.SetLabel(QStringLiteral("%1 rutters").arg(importedUniverse().rutters().size()).toStdString());
}
BENCHMARK(BM_RutterScreenKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
