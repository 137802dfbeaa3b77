// Screens in the main window against the worst texts a universe file can hold: a name holding
// markup shows as typed, and a 100-letter name or a 20,000-letter word keeps every line in its
// column, cut with "…" and whole in the tooltip, under both font sets at the window's default and
// least sizes.
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "app/sidebar_footer.h"
#include "app/universe_alert_dialog.h"
#include "app/universe_menu.h"
#include "app/window_registry.h"
#include "features/widgets/starmap_label_editing_view.h"
#include "starmap/widgets/star_map_screen.h"
#include "starmap/widgets/system_overlay_card.h"
#include "support/crowded_universe.h"
#include "support/font_and_window.h"
#include "support/font_sets.h"
#include "support/markup_texts.h"
#include "support/screen_faults.h"
#include "support/screenshot.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"
#include "systems/widgets/system_editor_view.h"
#include "systems/widgets/system_list_page.h"
#include "systems/widgets/system_list_view.h"
#include "widgets/chip.h"
#include "widgets/elided_text.h"
#include "widgets/list_editor_screen.h"
#include "widgets/open_window_action.h"
#include "worlds/widgets/world_edit_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>


using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;

// A hundred letters and spaces.
const QString hundredLetterName =
    QStringLiteral("The Extraordinarily Long-Named Binary Star System of Far Vessaly Beyond the Any Sideband Of Reach")
        .left(100);
// One word of 20,000 letters.
const QString longWord = QString(20000, QLatin1Char('W'));

WorldData mainWorld(const QString& name)
{
    return test::crowded_detail::world(name, Orbits::starOrbit3, true);
}

// A system whose one star holds the world alone.
HexData system(const GalacticCoordinates& at, const QString& name, const WorldData& world)
{
    HexData hex = test::crowded_detail::system(at, name, world.name);
    hex.starSystem.stars.front().worlds = {world};
    return hex;
}

Faction faction(const QString& name, const QString& shortName)
{
    return test::crowded_detail::faction(name, shortName, FactionCategory::political, FactionColor::blue);
}

using test::describe;

class WorstTextsTest : public ::testing::TestWithParam<test::FontAndWindow> {
protected:
    void SetUp() override
    {
        fonts = std::make_unique<test::FontSet>(QString::fromLatin1(GetParam().family));
        application = std::make_unique<Application>(home.folder(), home.settings(),
                                                    BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                                                    ProgramLinks::forGuideIn(home.documents(), QString()));
        window = application->mainWindow();
        ASSERT_NE(window, nullptr);
        content = test::activeContent(window);
        ASSERT_NE(content, nullptr);
        window->resize(GetParam().window);
        QCoreApplication::processEvents();
        ASSERT_EQ(window->size(), GetParam().window);
    }
    void TearDown() override
    {
        application.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ZozuvuzezUniverse& universe() { return *application->store().current(); }

    void open(Kind kind)
    {
        test::clickSidebarRow(*content->sidebar(), ControlDestination::of(kind));
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QTest::qWait(20);
    }

    // Every fault of the window as it stands, one a line; empty when there is none.
    std::string faults(const char* what)
    {
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
        QTest::qWait(20);
        QString file = test::fileName(GetParam(), what);
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        test::saveScreenshot(*window, file);
        std::string all;
        for (const std::string& fault : test::screenFaults(*window))
            all += fault + '\n';
        return all;
    }

    test::TempHome home;
    std::unique_ptr<test::FontSet> fonts;
    std::unique_ptr<Application> application;
    MainWindow* window = nullptr;
    ControlView* content = nullptr;
};

// A text shown whole, or cut with "…" and whole in the tooltip.
void expectWholeOrEllipsis(const QLabel& label, const QString& whole, const std::string& what)
{
    if (label.text() == whole)
        return;
    EXPECT_TRUE(label.text().endsWith(QStringLiteral("…"))) << what << ": cut without …: " << label.text().toStdString();
    EXPECT_TRUE(label.toolTip() == plainToolTip(whole)) << what << ": the tooltip of a cut text";
}

} // namespace

// Label Creation with a 100-letter system at the new label's position: the position line ends in
// "…" in the form's column, and the form never scrolls sideways.
TEST_P(WorstTextsTest, LabelCreationKeepsThePositionLineInItsColumn)
{
    universe().setData({system({0, 0, 1, 1}, hundredLetterName, mainWorld(QStringLiteral("Capital")))});
    open(Kind::labels);
    auto* list = qobject_cast<ListEditorScreen*>(content->detail()->screen());
    ASSERT_NE(list, nullptr);
    auto* editor = qobject_cast<StarmapLabelEditingView*>(list->editor());
    ASSERT_NE(editor, nullptr);
    QLabel* line = editor->positionLine();
    EXPECT_TRUE(line->toolTip().isEmpty() || line->toolTip().contains(hundredLetterName));
    expectWholeOrEllipsis(*line, QStringLiteral("00-0101 · ") + hundredLetterName, "the position line");
    EXPECT_LE(line->geometry().right(), line->parentWidget()->width() - 1) << "the position line leaves its column";
    const std::string found = faults("label creation");
    EXPECT_TRUE(found.empty()) << describe(GetParam()) << ":\n" << found;
}

// The world editor of a main world whose faction has a 100-letter short name, beside one with a
// short one: the Factions row shows the chips that fit, the first cut with "…", and counts the
// rest; nothing scrolls sideways.
TEST_P(WorstTextsTest, TheWorldEditorsFactionRowCountsWhatDoesNotFit)
{
    const Faction longShort = faction(QStringLiteral("Long"), hundredLetterName);
    const Faction aslan = faction(QStringLiteral("Aslan Hierate"), QStringLiteral("AsWc"));
    universe().setFactions({longShort, aslan});
    WorldData world = mainWorld(QStringLiteral("Capital"));
    world.factionIDs = {longShort.id, aslan.id};
    const HexData hex = system({0, 0, 1, 1}, QStringLiteral("Regina"), world);
    universe().setData({hex});
    open(Kind::systems);
    auto* systems = qobject_cast<SystemListView*>(content->detail()->screen());
    ASSERT_NE(systems, nullptr);
    systems->showEditor(hex);
    auto* editor = content->detail()->screen()->findChild<SystemEditorView*>();
    ASSERT_NE(editor, nullptr);
    QListWidget* worlds = editor->worldList();
    for (int row = 0; row < worlds->count(); ++row)
        if (worlds->item(row)->data(Qt::UserRole).toString() == world.id.toString())
            worlds->setCurrentRow(row);
    auto* panel = editor->findChild<WorldEditPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    std::string found = faults("world editor");
    test::saveScreenshot(*panel, test::fileName(GetParam(), "world_edit_panel"));
    // The panel's rows lie below the fold at the least size: their chips are checked against the
    // widgets that hold them up to the panel, and no strip of chips may scroll sideways.
    for (const Chip* chip : panel->findChildren<Chip*>()) {
        if (!chip->isVisible())
            continue;
        QRect shown = chip->rect();
        for (const QWidget* holder = chip; holder != panel; holder = holder->parentWidget())
            shown = shown.translated(holder->pos()).intersected(holder->parentWidget()->rect());
        if (shown.width() < chip->width())
            found += "the chip " + test::quoted(chip->shownText()) + " shows " + std::to_string(shown.width()) +
                     " of its " + std::to_string(chip->width()) + " px\n";
    }
    for (const QAbstractScrollArea* area : panel->findChildren<QAbstractScrollArea*>())
        if (area->isVisible() && area->horizontalScrollBar()->isVisible())
            found += test::widgetName(area) + " scrolls sideways\n";
    EXPECT_TRUE(found.empty()) << describe(GetParam()) << ":\n" << found;
}

// The star map's card of a system whose name and notes are one 20,000-letter word, and of one with
// a 100-letter name and a long main world: the title is one line ending in "…" with the whole name
// as tooltip, the notes wrap inside the card and end in "…", and every line of the card lies inside
// it and inside the map.
TEST_P(WorstTextsTest, TheStarMapCardKeepsEveryLineInside)
{
    WorldData world = mainWorld(hundredLetterName);
    world.notes = longWord;
    world.uwp.population = 9;
    world.uwp.atmosphere = 8;
    world.uwp.hydrographics = 5;
    world.worldTags = {WorldTag::abandonedColony, WorldTag::alienRuins, WorldTag::badlandsWorld, WorldTag::bubbleCities};
    const Faction longShort = faction(QStringLiteral("Long"), hundredLetterName);
    universe().setFactions({longShort});
    world.factionIDs = {longShort.id};
    HexData wordy = system({0, 0, 1, 1}, longWord, world);
    wordy.notes = QStringLiteral("Notes ") + longWord;
    const HexData named = system({0, 0, 2, 1}, hundredLetterName, mainWorld(hundredLetterName));
    universe().setData({wordy, named});
    open(Kind::starmap);
    auto* map = qobject_cast<StarMapScreen*>(content->detail()->screen());
    ASSERT_NE(map, nullptr);
    for (const HexData& hex : {wordy, named}) {
        map->controller().select(hex.coordinates);
        QTest::qWait(50);
        auto* card = map->findChild<SystemOverlayCard*>();
        ASSERT_NE(card, nullptr);
        const std::string what = describe(GetParam()) + ", " + hex.starSystem.name.left(20).toStdString();
        std::string found = faults(hex.starSystem.name == longWord ? "card of the long word" : "card of the long name");
        QLabel* title = card->titleLabel();
        EXPECT_FALSE(title->wordWrap()) << what;
        // A main world of billions writes the title in capitals.
        expectWholeOrEllipsis(*title, hex.starSystem.name.toUpper(), what + ": the title");
        // The card's body as the map shows it.
        const QWidget* body = title->parentWidget();
        const QRect inside = body->rect().intersected(QRect(body->mapFrom(map, QPoint()), map->size()));
        const QWidget* summaries = card->findChild<QWidget*>(QStringLiteral("cardSummaries"));
        for (const QWidget* widget : body->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(body) || widget->size().isEmpty())
                continue;
            // The summaries scroll inside their own view, which must lie inside the card.
            if (summaries && summaries != widget && summaries->isAncestorOf(widget))
                continue;
            const QRect at(widget->mapTo(body, QPoint()), widget->size());
            if (!inside.contains(at))
                found += test::widgetName(widget) + " lies at " + std::to_string(at.left()) + "," +
                         std::to_string(at.top()) + " " + std::to_string(at.width()) + "x" +
                         std::to_string(at.height()) + ", outside the card's " + std::to_string(inside.width()) +
                         "x" + std::to_string(inside.height()) + "\n";
        }
        EXPECT_TRUE(found.empty()) << what << ":\n" << found;
    }
}

INSTANTIATE_TEST_SUITE_P(BothFontSets, WorstTextsTest, test::everyFontAndWindow(), test::fontAndWindowName);

namespace {

// The labels of the window and of every window it opened that read a text with markup as rich
// text, one a line.
std::string markupFaults(QWidget& window)
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    std::string all;
    for (const std::string& fault : test::markupReadAsRichText(window))
        all += fault + '\n';
    return all;
}

} // namespace

// Every record text of a universe holds markup: the screens that show them (the star map's card,
// a system's detail and editor, the label editor's position line) and the Delete alert show them
// as typed, nothing bold, no image, and the alert keeps its whole question.
TEST(RecordTextsWithMarkup, ShowAsTypedOnTheScreensAndInTheDeleteAlert)
{
    test::TempHome home;
    Application application(home.folder(), home.settings(),
                            BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    ZozuvuzezUniverse& universe = *application.store().current();
    universe.setName(test::markupText(QStringLiteral("Universe")));
    const Faction marked = faction(test::markupText(QStringLiteral("Faction")), test::markupText(QStringLiteral("F")));
    universe.setFactions({marked});
    WorldData world = mainWorld(test::markupText(QStringLiteral("World")));
    world.notes = test::markupText(QStringLiteral("world notes"));
    world.factionIDs = {marked.id};
    HexData hex = system({0, 0, 1, 1}, test::markupText(QStringLiteral("System")), world);
    hex.notes = test::markupText(QStringLiteral("system notes"));
    universe.setData({hex});
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = test::markupText(QStringLiteral("Label"));
    label.category = test::markupText(QStringLiteral("Category"));
    label.size = 18;
    label.position = hex.coordinates;
    universe.setStarmapLabels({label});

    MainWindow* window = application.mainWindow();
    ControlView* content = test::activeContent(window);
    ASSERT_NE(content, nullptr);
    const auto open = [&](Kind kind) {
        test::clickSidebarRow(*content->sidebar(), ControlDestination::of(kind));
        QCoreApplication::processEvents();
    };

    open(Kind::starmap);
    auto* map = qobject_cast<StarMapScreen*>(content->detail()->screen());
    ASSERT_NE(map, nullptr);
    map->controller().select(hex.coordinates);
    QCoreApplication::processEvents();
    ASSERT_NE(map->findChild<SystemOverlayCard*>(), nullptr);
    EXPECT_EQ(markupFaults(*window), "") << "the star map's card";
    application.openWindow().open(windowid::worldInfo, hex.coordinates);
    QWidget* worldInfo = application.windows().window(WindowRequest{windowid::worldInfo, hex.coordinates});
    ASSERT_NE(worldInfo, nullptr);
    EXPECT_EQ(markupFaults(*worldInfo), "") << "the world-information window";

    open(Kind::systems);
    auto* systems = qobject_cast<SystemListView*>(content->detail()->screen());
    ASSERT_NE(systems, nullptr);
    systems->showDetail(hex);
    EXPECT_EQ(markupFaults(*window), "") << "the system's detail";
    systems->showEditor(hex);
    auto* editor = content->detail()->screen()->findChild<SystemEditorView*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(markupFaults(*window), "") << "the system editor's world list";
    QListWidget* worlds = editor->worldList();
    for (int row = 0; row < worlds->count(); ++row)
        if (worlds->item(row)->data(Qt::UserRole).toString() == world.id.toString())
            worlds->setCurrentRow(row);
    EXPECT_EQ(markupFaults(*window), "") << "the system editor with the world chosen";

    open(Kind::starmap);
    open(Kind::systems);
    systems = qobject_cast<SystemListView*>(content->detail()->screen());
    ASSERT_NE(systems, nullptr);
    QLineEdit* search = systems->listPage()->searchField();
    search->setFocus();
    QTest::keyClicks(search, test::markupText(QStringLiteral("nowhere")));
    EXPECT_EQ(markupFaults(*window), "") << "a search that finds nothing";

    open(Kind::labels);
    auto* labels = qobject_cast<ListEditorScreen*>(content->detail()->screen());
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(markupFaults(*window), "") << "Label Creation";

    UniverseMenu& menu = *content->footer()->menu();
    menu.deleteAction()->trigger();
    UniverseAlertDialog* alert = content->alertDialog();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(markupFaults(*window), "") << "the Delete alert";
    const auto texts = alert->findChildren<QLabel*>();
    const auto question = std::ranges::find_if(texts, [](const QLabel* text) { return text->isVisibleTo(text->window()) && text->text().startsWith(QStringLiteral("Delete “")); });
    ASSERT_NE(question, texts.end());
    EXPECT_EQ((*question)->text(), ControlView::deleteMessage(universe.name()));
    EXPECT_TRUE((*question)->text().endsWith(QStringLiteral("”? This can’t be undone.")));
    EXPECT_LT((*question)->sizeHint().height(), 400) << "an image taller than the screen";
    alert->reject();
}
