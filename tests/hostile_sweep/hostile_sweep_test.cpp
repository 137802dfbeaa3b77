// Every screen against the worst texts a universe file can hold. For each kind of hostile text
// (test::hostileKinds) a universe whose every free text is of that kind is written to its file and
// opened by the program as a user's would be; then every screen of the main window is walked with
// it (each sidebar tool, each list's new record and its existing record, each faction, the star
// map's card, the system detail and editor with each of its worlds), every menu of their buttons
// and every context menu is opened, every tooltip shown through a real help event, and the
// universe alerts, About and the reference windows opened. Each screen must show no fault of
// test::screenFaults, read no record's markup as rich text, open no menu or tooltip wider than the
// screen, cut no row without a tooltip, and not crash.
//
// The default run takes every kind at 1200 x 800 under DejaVu and at the least size under Noto
// (under the sanitizers the least size only); KELVARA_HOSTILE_SWEEP=full adds the other two pairs
// of size and font, and the kinds that the benchmark alone takes by default. The program run with
// KELVARA_TEST_SCREEN=laptop_125.json (a 1366 x 768 screen at 125 %) takes every kind at the size
// the window opens at there; CMake registers that run too.
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "app/sidebar_view.h"
#include "app/sidebar_footer.h"
#include "app/universe_alert_dialog.h"
#include "app/universe_menu.h"
#include "model/store/universe_manager.h"
#include "starmap/widgets/star_map_screen.h"
#include "support/font_sets.h"
#include "support/hostile_texts.h"
#include "support/screen_faults.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"
#include "systems/widgets/system_editor_view.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/list_editor_model.h"
#include "widgets/list_editor_screen.h"
#include "widgets/open_window_action.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

#include <iostream>
#include <set>
#include <sstream>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;

struct Setting {
    const char* name;
    // Empty: the size the window opens at; (0, 0): its least size.
    QSize size;
    const char* font;
};

class Sweep {
public:
    Sweep(Application& application, std::string kind, std::string setting)
        : m_application(application),
          m_window(*application.mainWindow()),
          m_content(*qobject_cast<ControlView*>(m_window.content())),
          m_kind(std::move(kind)),
          m_setting(std::move(setting))
    {
    }

    void open(const ControlDestination& destination) { test::openFromSidebar(*m_content.sidebar(), destination); }

    QWidget* screen() const { return m_content.detail()->screen(); }

    // Every check on `window` as it stands, named `what`: the layout faults, markup read as rich
    // text, the menus of its buttons, its context menus and its tooltips.
    void check(const std::string& what, QWidget* window = nullptr)
    {
        QWidget& checked = window ? *window : static_cast<QWidget&>(m_window);
        QTest::qWait(20);
        QElapsedTimer clock;
        clock.start();
        std::vector<std::string> found = test::screenFaults(checked);
        // A window, dialog or reference window that runs off the screen keeps controls out of reach.
        const QRect room = checked.screen()->availableGeometry();
        if (checked.width() > room.width() || checked.height() > room.height()) {
            std::ostringstream text;
            text << test::widgetName(&checked) << " is " << checked.width() << " x " << checked.height()
                 << " on a screen of " << room.width() << " x " << room.height() << " at "
                 << checked.devicePixelRatioF() * 100 << " %";
            found.push_back(text.str());
        }
        for (std::string& fault : test::recordMarkupReadAsRich(checked, test::recordMarkup()))
            found.push_back(std::move(fault));
        for (std::string& fault : test::menuFaults(checked))
            found.push_back(std::move(fault));
        for (std::string& fault : test::contextMenuFaults(checked))
            found.push_back(std::move(fault));
        for (std::string& fault : test::toolTipFaults(checked, test::recordMarkup()))
            found.push_back(std::move(fault));
        for (const std::string& fault : found) {
            if (!m_told.insert(fault).second)
                continue;
            const std::string line = what + " @" + m_setting + " [" + m_kind + "]: " + fault;
            ADD_FAILURE() << line;
        }
        if (qEnvironmentVariableIsSet("KELVARA_SWEEP_TIMES"))
            std::cout << m_kind << " @" << m_setting << ", " << what << ": checked in " << clock.elapsed() << " ms\n";
    }

    // A list-beside-editor screen: its new record's editor, then the editor of its first record.
    void checkListScreen(const std::string& what)
    {
        check(what + ", new record");
        auto* list = qobject_cast<ListEditorScreen*>(screen());
        ASSERT_NE(list, nullptr) << what;
        if (list->model()->kind(0) == ListEditorModel::RowKind::record) {
            const QModelIndex first = list->model()->index(0, 0);
            list->list()->scrollTo(first);
            QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, list->list()->visualRect(first).center());
            QCoreApplication::processEvents();
            ASSERT_NE(list->editor(), nullptr) << what;
            check(what + ", its record");
        }
    }

    const std::string& kind() const { return m_kind; }
    MainWindow& window() { return m_window; }
    ControlView& content() { return m_content; }

private:
    Application& m_application;
    MainWindow& m_window;
    ControlView& m_content;
    std::string m_kind;
    std::string m_setting;
    std::set<std::string> m_told;
};

void walkScreens(Sweep& sweep, Application& application)
{
    ZozuvuzezUniverse& universe = *application.store().current();
    const std::pair<Kind, const char*> tools[] = {
        {Kind::starmap, "Star Map"}, {Kind::generator, "Generator"}, {Kind::systems, "Systems"},
        {Kind::importTravellerMap, "Import"}, {Kind::newFaction, "New Faction"},
    };
    for (const auto& [kind, what] : tools) {
        sweep.open(ControlDestination::of(kind));
        sweep.check(what);
    }
    const std::pair<Kind, const char*> lists[] = {
        {Kind::rutters, "Routes"}, {Kind::nebulae, "Nebulae"}, {Kind::regions, "Regions"}, {Kind::labels, "Labels"},
        {Kind::factionLists, "Faction Lists"},
    };
    for (const auto& [kind, what] : lists) {
        sweep.open(ControlDestination::of(Kind::starmap));
        sweep.open(ControlDestination::of(kind));
        sweep.checkListScreen(what);
    }
    for (const Faction& faction : universe.factions()) {
        sweep.open(ControlDestination::faction(faction));
        sweep.check("Faction " + std::string(description(faction.category).toStdString()));
    }

    // The star map's card of each system.
    sweep.open(ControlDestination::of(Kind::starmap));
    auto* map = qobject_cast<StarMapScreen*>(sweep.screen());
    ASSERT_NE(map, nullptr);
    for (const HexData& hex : universe.data()) {
        map->controller().select(hex.coordinates);
        QCoreApplication::processEvents();
        sweep.check("Star Map card of " + hex.coordinates.description().toStdString());
    }
    map->controller().select(std::nullopt);

    // The detail and the editor of each system, the editor with each of its worlds.
    sweep.open(ControlDestination::of(Kind::systems));
    auto* systems = qobject_cast<SystemListView*>(sweep.screen());
    ASSERT_NE(systems, nullptr);
    for (const HexData& hex : universe.data()) {
        systems->showDetail(hex);
        sweep.check("System Detail");
        systems->showEditor(hex);
        QCoreApplication::processEvents();
        auto* editor = sweep.screen()->findChild<SystemEditorView*>();
        ASSERT_NE(editor, nullptr);
        QListWidget* worlds = editor->worldList();
        for (int row = 0; row < worlds->count(); ++row) {
            worlds->setCurrentRow(row);
            QCoreApplication::processEvents();
            sweep.check("System Editor, world " + std::to_string(row));
        }
    }
}

void walkDialogs(Sweep& sweep, Application& application)
{
    ControlView& content = sweep.content();
    UniverseMenu& menu = *content.footer()->menu();
    for (const auto& [command, what] :
         {std::pair{menu.renameAction(), "Rename Universe"}, std::pair{menu.deleteAction(), "Delete Universe"}}) {
        command->trigger();
        QCoreApplication::processEvents();
        UniverseAlertDialog* dialog = content.alertDialog();
        ASSERT_NE(dialog, nullptr) << what;
        sweep.check(what, dialog);
        dialog->reject();
        QCoreApplication::processEvents();
    }
    ZozuvuzezUniverse& universe = *application.store().current();
    application.openWindow().open(windowid::about);
    application.openWindow().open(windowid::uwpReference);
    for (const HexData& hex : universe.data())
        application.openWindow().open(windowid::worldInfo, hex.coordinates);
    QCoreApplication::processEvents();
    for (QWidget* window : application.windows().windows()) {
        if (window == &sweep.window())
            continue;
        sweep.check(window->metaObject()->className(), window);
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string testName(const std::string& text)
{
    std::string name;
    for (const char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The sizes and fonts of a run: the 125 % screen's run takes the window as it opens there.
std::vector<Setting> settings()
{
    if (qEnvironmentVariableIsSet("KELVARA_TEST_SCREEN"))
        return {{"as opened", QSize(), "Noto Sans"}};
    const bool full = qEnvironmentVariable("KELVARA_HOSTILE_SWEEP") == QLatin1String("full");
#ifdef KELVARA_SANITIZED
    // The sanitizers make a walk several times slower: the least size alone, whose screens are
    // the most crowded, unless the full sweep is asked for.
    if (!full)
        return {{"least Noto", QSize(0, 0), "Noto Sans"}};
#endif
    std::vector<Setting> all = {{"1200x800 DejaVu", QSize(1200, 800), "DejaVu Sans"},
                                {"least Noto", QSize(0, 0), "Noto Sans"}};
    if (full) {
        all.push_back({"1200x800 Noto", QSize(1200, 800), "Noto Sans"});
        all.push_back({"least DejaVu", QSize(0, 0), "DejaVu Sans"});
    }
    return all;
}

class HostileSweep : public ::testing::TestWithParam<size_t> {};

} // namespace

// The universe with every free text of one kind, saved and opened again through the store, walked
// under each size and font.
TEST_P(HostileSweep, EveryScreenShowsTheTextsWithoutAFault)
{
    const test::HostileKind& kind = test::hostileKinds()[GetParam()];
    if (kind.benchmarkOnly && qEnvironmentVariable("KELVARA_HOSTILE_SWEEP") != QLatin1String("full"))
        GTEST_SKIP() << kind.name << " is swept by KELVARA_HOSTILE_SWEEP=full; the benchmark times it";
    for (const Setting& setting : settings()) {
        QElapsedTimer clock;
        clock.start();
        test::FontSet fonts{QString::fromLatin1(setting.font)};
        test::TempHome home;
        {
            ZozuvuzezUniverse written(home.folder());
            test::fillWithHostileTexts(written, kind);
            ASSERT_TRUE(written.save()) << kind.name;
            UniverseManager::rememberLastUniverse(home.settings(), written.id());
        }
        Application application(home.folder(), home.settings(),
                                BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                                ProgramLinks::forGuideIn(home.documents(), QString()));
        ZozuvuzezUniverse& universe = *application.store().current();
        ASSERT_EQ(universe.data().size(), 2u) << kind.name << ": the universe was not read back";
        ASSERT_EQ(universe.factions().size(), 3u) << kind.name;
        MainWindow* window = application.mainWindow();
        ASSERT_NE(test::activeContent(window), nullptr);
        if (setting.size == QSize(0, 0))
            window->resize(window->minimumSizeHint().expandedTo(window->minimumSize()));
        else if (setting.size.isValid())
            window->resize(setting.size);
        QCoreApplication::processEvents();
        std::ostringstream where;
        where << setting.name << ' ' << window->width() << 'x' << window->height();
        Sweep sweep(application, kind.name, where.str());
        walkScreens(sweep, application);
        walkDialogs(sweep, application);
        if (qEnvironmentVariableIsSet("KELVARA_SWEEP_TIMES"))
            std::cout << kind.name << " @" << where.str() << ": " << clock.elapsed() << " ms in all\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HostileSweep, ::testing::Range(size_t(0), test::hostileKinds().size()),
                         [](const ::testing::TestParamInfo<size_t>& param) {
                             return testName(test::hostileKinds()[param.param].name);
                         });
