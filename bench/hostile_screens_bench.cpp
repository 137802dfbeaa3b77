// Every screen of the main window on a universe whose every free text is one of the worst kinds
// (a stack of combining marks, a pile of 20,000 of them, a 20,000-letter word, a 100,000-character
// text): opening the screen (with its first record where it lists records) until it has painted, a
// keystroke in its first text field (the search, or the name of the record) until the window has
// painted again, and a repaint of the whole window (every widget painted into a picture of the
// window). A frame is 16 ms; the worst of these is what a user waits for.
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "model/store/universe_manager.h"
#include "starmap/widgets/star_map_screen.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/list_editor_model.h"
#include "widgets/list_editor_screen.h"

#include "support/hostile_texts.h"
#include "run_benchmarks.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;

// The program on a universe of one hostile kind, read from its file as at a start.
struct HostileProgram {
    QTemporaryDir home;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<Application> application;

    explicit HostileProgram(const test::HostileKind& kind)
        : settings(std::make_unique<QSettings>(home.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat))
    {
        {
            ZozuvuzezUniverse written{UniverseFolder(home.path())};
            test::fillWithHostileTexts(written, kind);
            written.save();
            UniverseManager::rememberLastUniverse(*settings, written.id());
        }
        application = std::make_unique<Application>(UniverseFolder(home.path()), *settings,
                                                    BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                                                    ProgramLinks::forGuideIn(home.path(), QString()));
        MainWindow* window = application->mainWindow();
        window->resize(1200, 800);
        window->show();
        QCoreApplication::processEvents();
    }

    MainWindow& window() const { return *application->mainWindow(); }
    ControlView& content() const { return *qobject_cast<ControlView*>(window().content()); }
    DetailColumn& column() const { return *content().detail(); }
    ZozuvuzezUniverse& universe() const { return *application->store().current(); }
};

// The programs made so far; emptied before the application ends, since their windows need it.
std::map<size_t, std::unique_ptr<HostileProgram>>& programs()
{
    static std::map<size_t, std::unique_ptr<HostileProgram>> made;
    return made;
}

HostileProgram& program(size_t kind)
{
    auto& made = programs()[kind];
    if (!made)
        made = std::make_unique<HostileProgram>(test::hostileKinds()[kind]);
    return *made;
}

struct Screen {
    const char* name;
    // Shows the screen in the program's detail column.
    std::function<void(HostileProgram&)> open;
};

void showTool(HostileProgram& shown, Kind kind)
{
    shown.column().showDestination(ControlDestination::of(kind));
}

// A list screen with its first record selected by a click.
void showListRecord(HostileProgram& shown, Kind kind)
{
    showTool(shown, kind);
    auto* list = qobject_cast<ListEditorScreen*>(shown.column().screen());
    if (!list || list->model()->kind(0) != ListEditorModel::RowKind::record)
        return;
    const QModelIndex first = list->model()->index(0, 0);
    QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, list->list()->visualRect(first).center());
}

const std::vector<Screen>& screens()
{
    static const std::vector<Screen> all = {
        {"StarMap", [](HostileProgram& p) { showTool(p, Kind::starmap); }},
        {"StarMapCard",
         [](HostileProgram& p) {
             showTool(p, Kind::starmap);
             if (auto* map = qobject_cast<StarMapScreen*>(p.column().screen()))
                 map->controller().select(p.universe().data().front().coordinates);
         }},
        {"Generator", [](HostileProgram& p) { showTool(p, Kind::generator); }},
        {"Systems", [](HostileProgram& p) { showTool(p, Kind::systems); }},
        {"SystemDetail",
         [](HostileProgram& p) {
             showTool(p, Kind::systems);
             if (auto* systems = qobject_cast<SystemListView*>(p.column().screen()))
                 systems->showDetail(p.universe().data().front());
         }},
        {"SystemEditor",
         [](HostileProgram& p) {
             showTool(p, Kind::systems);
             if (auto* systems = qobject_cast<SystemListView*>(p.column().screen()))
                 systems->showEditor(p.universe().data().front());
         }},
        {"Import", [](HostileProgram& p) { showTool(p, Kind::importTravellerMap); }},
        {"Faction", [](HostileProgram& p) {
             p.column().showDestination(ControlDestination::faction(p.universe().factions().front()));
         }},
        {"Routes", [](HostileProgram& p) { showListRecord(p, Kind::rutters); }},
        {"Nebulae", [](HostileProgram& p) { showListRecord(p, Kind::nebulae); }},
        {"Regions", [](HostileProgram& p) { showListRecord(p, Kind::regions); }},
        {"Labels", [](HostileProgram& p) { showListRecord(p, Kind::labels); }},
        {"FactionLists", [](HostileProgram& p) { showListRecord(p, Kind::factionLists); }},
    };
    return all;
}

// The screen's first visible text field that takes typing: its search, or its record's name.
QLineEdit* firstField(QWidget& screen)
{
    for (QLineEdit* field : screen.findChildren<QLineEdit*>())
        if (field->isVisible() && field->isEnabled() && !field->isReadOnly())
            return field;
    return nullptr;
}

// Paints the whole window and every widget in it, as a frame that exposes all of it does.
void paintWindow(HostileProgram& shown)
{
    benchmark::DoNotOptimize(shown.window().grab());
}

// Turns the event loop and paints the whole window, as the next frame would.
void settleAndPaint(HostileProgram& shown)
{
    QCoreApplication::processEvents();
    paintWindow(shown);
}

void BM_Open(benchmark::State& state, size_t kind, size_t screen)
{
    HostileProgram& shown = program(kind);
    for (auto _ : state) {
        shown.column().showDestination(std::nullopt);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settleAndPaint(shown);
        QElapsedTimer clock;
        clock.start();
        screens()[screen].open(shown);
        settleAndPaint(shown);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void BM_Keystroke(benchmark::State& state, size_t kind, size_t screen)
{
    HostileProgram& shown = program(kind);
    shown.column().showDestination(std::nullopt);
    screens()[screen].open(shown);
    settleAndPaint(shown);
    QLineEdit* field = firstField(*shown.column().screen());
    if (!field) {
        state.SkipWithError("the screen has no text field");
        return;
    }
    field->setFocus();
    field->end(false);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(field, Qt::Key_X);
        settleAndPaint(shown);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        QTest::keyClick(field, Qt::Key_Backspace);
        settleAndPaint(shown);
    }
}

void BM_Repaint(benchmark::State& state, size_t kind, size_t screen)
{
    HostileProgram& shown = program(kind);
    shown.column().showDestination(std::nullopt);
    screens()[screen].open(shown);
    settleAndPaint(shown);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        paintWindow(shown);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<test::HostileKind>& kinds = test::hostileKinds();
    for (size_t kind = 0; kind < kinds.size(); ++kind) {
        const std::string kindName = kinds[kind].name;
        if (kindName != "combining marks" && kindName != "a pile of 20,000 marks" && kindName != "20,000-letter word" &&
            kindName != "100,000-character text")
            continue;
        for (size_t screen = 0; screen < screens().size(); ++screen) {
            const std::string name = std::string(screens()[screen].name) + "/" + kindName;
            benchmark::RegisterBenchmark(("BM_Open/" + name).c_str(), BM_Open, kind, screen)
                ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Keystroke/" + name).c_str(), BM_Keystroke, kind, screen)
                ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Repaint/" + name).c_str(), BM_Repaint, kind, screen)
                ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
        }
    }
    const int result = kelvara::bench::runBenchmarks(argc, argv);
    programs().clear();
    return result;
}
