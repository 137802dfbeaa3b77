// The star map's controls panel and system card offscreen, driven as a user would: clicks on the
// map, the card's buttons, the view picker, the switches, the menus and the search field.
#include "../starmap/map_fixtures.h"
#include "model/faction_list.h"
#include "starmap/map_frame.h"
#include "starmap/map_layer_painter.h"
#include "starmap/map_layers.h"
#include "starmap/map_scene.h"
#include "starmap/system_overlay_card_content.h"
#include "starmap/widgets/click_sound.h"
#include "starmap/widgets/map_controls_panel.h"
#include "starmap/widgets/star_map_canvas.h"
#include "starmap/widgets/star_map_screen.h"
#include "starmap/widgets/system_overlay_card.h"
#include "systems/widgets/star_system_view.h"
#include "systems/widgets/system_worlds_view.h"
#include "widgets/map_font.h"
#include "widgets/open_window_action.h"
#include "support/edit_record.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace kelvara;
using namespace kelvara::test;

namespace {

// A click sound that plays nothing, for tests that check what the screen shows and not what it
// plays.
class SilentClickSound : public ClickSound {
public:
    void play() override {}
};

// Writes down the texts of the labels each frame hands the label layer.
class RecordingLabelLayer : public MapLayerPainter {
public:
    // Takes the labels from the frame's scene, so a label that the filters have left out never
    // reaches the set. The set keeps texts, not labels: two labels with the same text would count
    // as one.
    void paint(QPainter&, const MapFrame& frame) const override
    {
        for (const StarmapLabel* label : frame.scene->visibleLabels())
            m_drawn->insert(label->text);
    }
    // Held by pointer because paint() is const: it may not change the member itself, but it may
    // change the set the pointer leads to.
    std::shared_ptr<QSet<QString>> m_drawn = std::make_shared<QSet<QString>>();
};

// An empty category is allowed and makes the label one of those the menu lists as "Uncategorized".
StarmapLabel makeLabel(const QString& text, const QString& category, GalacticCoordinates at)
{
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = text;
    label.size = 14;
    label.position = at;
    label.category = category;
    return label;
}

// Each call draws a new random id, so worlds and faction lists have to take the id from the
// returned faction; a second call with the same name gives a different faction.
Faction makeFaction(const QString& name, const QString& shortName, FactionColor color)
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = name;
    faction.shortName = shortName;
    faction.color = color;
    return faction;
}

// The order is part of the contract: the tests edit these systems by index, 0 for Vesta, 1 for
// Beta and 2 for Gamma. The flags in braces say who knows a system: Vesta and Gamma are known to
// the first power, Beta only to the second, so Beta is the one that disappears from the player
// view.
std::vector<HexData> sampleHexes()
{
    HexData vesta = makeHex({0, 0, 3, 4}, "Vesta", {true}, 9);
    vesta.notes = "Customs check at the highport.";
    vesta.starSystem.gasGiant = 2;
    vesta.starSystem.stars[0].worlds[0].worldTags = {WorldTag::hostileBiosphere};
    HexData beta = makeHex({0, 0, 6, 8}, "Beta", {false, true});
    HexData gamma = makeHex({0, 0, 2, 7}, "Gamma", {true});
    return {vesta, beta, gamma};
}

// A shown screen over the sample universe, with helpers that act on it as a user would and read
// back what it shows or saves. The constructor fills the universe before it creates the screen, so
// the screen starts with factions, lists and labels in place.
struct ScreenFixture {
    ScreenFixture() : universe(sampleHexes())
    {
        const Faction guild = makeFaction("Guild", "GU", FactionColor::gold);
        const Faction navy = makeFaction("Navy", "NV", FactionColor::blue);
        universe->setFactions({guild, navy});
        // The list holds both factions by id, so choosing "Traders" in the menu is a different
        // filter from choosing the guild alone.
        universe->setFactionLists({{QUuid::createUuid(), "Traders", {guild.id, navy.id}}});
        // Only Vesta's first world gets a faction, and only the guild. A filter on the guild
        // therefore leaves exactly one of the three systems.
        test::editRecord(*universe, universe->data(), 0, [&](HexData& hex) {
            hex.starSystem.stars[0].worlds[0].factionIDs = {guild.id};
        });
        // Two named categories and one label without any make three entries for the category menu.
        // The tests count on this: hiding one leaves "2 categories", hiding another leaves a
        // single name.
        universe->setStarmapLabels({makeLabel("Spinward Trade", "Trade", {0, 0, 3, 5}),
                                    makeLabel("Old Front", "War", {0, 0, 5, 6}),
                                    makeLabel("Here be dragons", "", {0, 0, 4, 4})});
        screen = std::make_unique<StarMapScreen>(*universe, openWindow, 60, 2, &sound);
        // Puts the recorder in place of the label layer before the first frame, so no label is
        // really painted in these tests; the test that saves pictures installs the real layers
        // again.
        screen->renderer().setLayerPainter(MapLayer::labels, labels);
        screen->resize(1200, 860);
        // Without animation a change of the transform takes effect at once, so a position worked
        // out right after it is already final.
        screen->controller().setAnimationDuration(0);
        screen->show();
        // Lets the layout settle first: pointOf() depends on the transform, which depends on the
        // canvas's final size.
        QCoreApplication::processEvents();
    }

    MapControlsPanel* panel() const { return screen->findChild<MapControlsPanel*>(); }
    // Returns null when no card is open. Ask again after each click or change of view instead of
    // keeping the pointer, since the card may have been replaced and be waiting for its deletion.
    SystemOverlayCard* card() const
    {
        // A closed card may still wait for its deletion, hidden.
        for (SystemOverlayCard* found : screen->findChildren<SystemOverlayCard*>())
            if (found->isVisibleTo(screen.get()))
                return found;
        return nullptr;
    }
    // The centre of a hex in the canvas's pixels under the transform in use now, so a point taken
    // before a zoom or pan is stale after it. The 60 has to be the value the constructor gave the
    // screen, or clicks would land beside the hex.
    QPoint pointOf(const GalacticCoordinates& hex) const
    {
        return screen->controller().effectiveTransform().screenCenter(hex, 60).toPoint();
    }
    void click(const GalacticCoordinates& hex)
    {
        // The delay of 1000 ms keeps two clicks in a row from being taken for a double click.
        // Events are processed afterwards so that the card has been opened, replaced or removed
        // when the test looks for it.
        QTest::mouseClick(screen->canvas(), Qt::LeftButton, Qt::NoModifier, pointOf(hex), 1000);
        QCoreApplication::processEvents();
    }
    // The labels the next frame draws.
    QSet<QString> drawnLabels()
    {
        // The recorder only adds to its set, so texts from earlier frames must go first, or a
        // label hidden since then would still seem drawn.
        labels->m_drawn->clear();
        // The map keeps its picture in tiles; draw it afresh.
        screen->canvas()->invalidatePicture(MapDamage::everything());
        // grab() renders the canvas before it returns, so the set is complete on the next line
        // without waiting for a paint event.
        screen->canvas()->grab();
        return *labels->m_drawn;
    }
    // A click on a switch's box, as a user makes it.
    static void toggle(QCheckBox* box)
    {
        // A check box reacts only to clicks on its box and text. The default click at the widget's
        // centre can miss both when the layout makes the widget wider than they are, so the click
        // goes 6 pixels from the left edge, at half the height.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
    }
    // Finds an entry by its exact text and returns null when there is none. Fetch the action anew
    // for each use, since the menu may rebuild its entries when it opens.
    QAction* menuAction(QMenu* menu, const QString& text)
    {
        // Sends the signal of a real opening, so the menu can bring its entries up to date,
        // without popping it up and waiting for input.
        emit menu->aboutToShow();
        // A separator can carry text too, as a section heading does, so one with the wanted text
        // is passed over.
        for (QAction* action : menu->actions())
            if (action->text() == text && !action->isSeparator())
                return action;
        return nullptr;
    }
    // Reads the universe's file itself and not the object in memory, so it shows what has really
    // been saved. A file without the key gives an empty list, the same as nothing hidden.
    QStringList hiddenOnDisk() const
    {
        QFile file(universe.operator->()->filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {"<no file>"};
        QStringList hidden;
        for (const QJsonValue& value :
             QJsonDocument::fromJson(file.readAll()).object()["hiddenLabelCategories"].toArray())
            hidden.append(value.toString());
        return hidden;
    }

    // Mutable so that const helpers such as hiddenOnDisk() can use its operators as on a non-const
    // object.
    mutable TestUniverse universe;
    OpenWindowAction openWindow;
    SilentClickSound sound;
    std::shared_ptr<RecordingLabelLayer> labels = std::make_shared<RecordingLabelLayer>();
    // Declared last and so destroyed first: the screen was built with the universe, the window
    // action and the sound, and they must outlive it.
    std::unique_ptr<StarMapScreen> screen;
};

} // namespace

TEST(SystemOverlayCard, ClickingASystemShowsItsCardAndClosingRemovesIt)
{
    ScreenFixture f;
    EXPECT_EQ(f.card(), nullptr);
    f.click({0, 0, 3, 4});
    SystemOverlayCard* card = f.card();
    ASSERT_NE(card, nullptr);
    // Vesta, built with 9 as its last argument, is expected in capitals, while Beta and Gamma,
    // built without one, keep their spelling.
    EXPECT_EQ(card->titleLabel()->text(), "VESTA");
    // The coordinates {0, 0, 3, 4} become "00", then "0304": the last two are padded to two digits
    // each.
    EXPECT_EQ(card->hexLabel()->text(), "HEX 00-0304 Subsector-A");
    EXPECT_TRUE(card->refereeSection()->isVisibleTo(card));
    EXPECT_TRUE(card->worldInfoButton()->isVisibleTo(card));
    EXPECT_EQ(card->starSystemView()->isVisibleTo(card), true);
    // The card lies in the map's bottom-right corner, clear of the controls panel.
    const QRect cardRect(card->mapTo(f.screen.get(), QPoint()), card->size());
    EXPECT_GT(cardRect.left(), f.screen->width() / 2);
    EXPECT_GT(cardRect.bottom(), f.screen->height() / 2);

    // Another system replaces it; the close button removes it.
    f.click({0, 0, 6, 8});
    ASSERT_NE(f.card(), nullptr);
    EXPECT_EQ(f.card()->titleLabel()->text(), "Beta");
    QTest::mouseClick(f.card()->closeButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.card(), nullptr);
    // Closing has to end the selection as well; a card that was merely hidden would leave the
    // system selected.
    EXPECT_FALSE(f.screen->controller().selection().has_value());

    // The card follows edits of the selected system.
    f.click({0, 0, 2, 7});
    // Index 2 is Gamma, the selected system. There is no click after the edit, so the new title
    // can come only from the card following the universe.
    test::editRecord(*f.universe, f.universe->data(), 2, [](HexData& record) {
        record.starSystem.name = "Gamma Major";
    });
    ASSERT_NE(f.card(), nullptr);
    EXPECT_EQ(f.card()->titleLabel()->text(), "Gamma Major");
}

TEST(SystemOverlayCard, CopyButtonPutsTheMainWorldsMarkdownOnTheClipboard)
{
    ScreenFixture f;
    // Puts a known text on the clipboard first, so that something left there by an earlier copy
    // can't make the test pass.
    QGuiApplication::clipboard()->setText("something else");
    f.click({0, 0, 3, 4});
    ASSERT_NE(f.card(), nullptr);
    const HexData& vesta = f.universe->data()[0];
    // The expected text is made from the same world, factions and hex that the card shows. The
    // check for "Guild (GU)" below makes sure the factions are really in it, which comparing two
    // equal texts alone would not.
    const QString expected = vesta.starSystem.mainWorld()->markdownSummary(
        0, 2, f.universe->factions(*vesta.starSystem.mainWorld()), vesta);
    QTest::mouseClick(f.card()->copyButton(), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("Guild (GU)"));
}

TEST(SystemOverlayCard, WorldInfoButtonAsksForOneWindowForTheHex)
{
    ScreenFixture f;
    // The spy must be connected before the click, since a signal sent earlier would not be
    // counted.
    QSignalSpy requests(&f.openWindow, &OpenWindowAction::requested);
    f.click({0, 0, 2, 7});
    ASSERT_NE(f.card(), nullptr);
    QTest::mouseClick(f.card()->worldInfoButton(), Qt::LeftButton);
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests[0][0].value<WindowRequest>(),
              (WindowRequest{windowid::worldInfo, GalacticCoordinates{0, 0, 2, 7}}));
}

TEST(SystemOverlayCard, ExpandedWorldListScrollsInsideTheCardsLargestHeight)
{
    ScreenFixture f;
    test::editRecord(*f.universe, f.universe->data(), 2, [](HexData& hex) {
        std::vector<WorldData>& worlds = hex.starSystem.stars[0].worlds;
        // The 60 worlds are added to those Gamma already has, each with an id of its own, and make
        // a list far taller than the card may grow.
        for (int i = 0; i < 60; ++i) {
            WorldData world;
            world.id = QUuid::createUuid();
            world.name = QStringLiteral("World %1").arg(i);
            worlds.push_back(world);
        }
    });
    f.click({0, 0, 2, 7});
    ASSERT_NE(f.card(), nullptr);
    // Kept as a number before the list is opened, because the card's height changes in place and
    // could not be compared with itself later.
    const int collapsed = f.card()->height();
    QTest::mouseClick(f.card()->worldsView()->disclosureButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    // A second pass handles events that the first one leaves posted, so the height is read only
    // once the layout has settled.
    QCoreApplication::processEvents();
    EXPECT_GT(f.card()->height(), collapsed);
    // The green body is at most 570 high; the card adds 8 around it for its shadow.
    EXPECT_LE(f.card()->height(), 570 + 16);
    const QRect cardRect(f.card()->mapTo(f.screen.get(), QPoint()), f.card()->size());
    EXPECT_TRUE(f.screen->rect().contains(cardRect));
}

TEST(SystemOverlayCard, SystemWithoutMainWorldOffersOnlyTheCloseButton)
{
    ScreenFixture f;
    // Index 1 is Beta. With the flag cleared on its first world the system has no main world, so
    // there is nothing to copy and no world window to open.
    test::editRecord(*f.universe, f.universe->data(), 1, [](HexData& record) {
        record.starSystem.stars[0].worlds[0].mainWorld = false;
    });
    f.click({0, 0, 6, 8});
    ASSERT_NE(f.card(), nullptr);
    EXPECT_FALSE(f.card()->worldInfoButton()->isVisibleTo(f.card()));
    EXPECT_FALSE(f.card()->copyButton()->isVisibleTo(f.card()));
    EXPECT_TRUE(f.card()->closeButton()->isVisibleTo(f.card()));
    QStringList texts;
    // findChildren() also returns hidden labels, so a "Factions" heading must not exist at all;
    // hiding it would not be enough.
    for (QLabel* label : f.card()->refereeSection()->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("No main world"));
    EXPECT_FALSE(texts.contains("Factions"));
}

TEST(MapControlsPanel, PlayerViewHidesTheRefereeSectionAndTheRefereeFilters)
{
    ScreenFixture f;
    f.click({0, 0, 3, 4});
    MapControlsPanel* panel = f.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->awarenessGroup()->isVisibleTo(panel));
    EXPECT_TRUE(panel->factionGroup()->isVisibleTo(panel));
    ASSERT_NE(f.card(), nullptr);
    ASSERT_TRUE(f.card()->refereeSection()->isVisibleTo(f.card()));

    QTest::mouseClick(panel->playerButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.screen->controller().filter().viewMode, MapViewMode::player);
    EXPECT_FALSE(panel->awarenessGroup()->isVisibleTo(panel));
    ASSERT_NE(f.card(), nullptr);
    // Vesta is known to the first power, so its card survives the change of view and only loses
    // the referee's part.
    EXPECT_FALSE(f.card()->refereeSection()->isVisibleTo(f.card()));
    // Both buttons stay in the player view.
    EXPECT_TRUE(f.card()->worldInfoButton()->isVisibleTo(f.card()));
    EXPECT_TRUE(f.card()->copyButton()->isVisibleTo(f.card()));

    // A system the players do not know is hidden with its card.
    QTest::mouseClick(panel->refereeButton(), Qt::LeftButton);
    f.click({0, 0, 6, 8});
    ASSERT_NE(f.card(), nullptr);
    QTest::mouseClick(panel->playerButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.card(), nullptr);
}

TEST(MapControlsPanel, HidingACategoryRemovesItsLabelsAndIsSaved)
{
    ScreenFixture f;
    MapControlsPanel* panel = f.panel();
    ASSERT_TRUE(panel->categoryMenuButton()->isVisibleTo(panel));
    EXPECT_EQ(panel->categoryMenuButton()->text(), "All categories");
    EXPECT_EQ(f.drawnLabels(), (QSet<QString>{"Spinward Trade", "Old Front", "Here be dragons"}));

    QAction* war = f.menuAction(panel->categoryMenu(), "War");
    ASSERT_NE(war, nullptr);
    // A checked entry means a category that is shown, so triggering it hides the category.
    EXPECT_TRUE(war->isChecked());
    war->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.drawnLabels(), (QSet<QString>{"Spinward Trade", "Here be dragons"}));
    EXPECT_EQ(f.hiddenOnDisk(), QStringList{"War"});
    // What is left is "Trade" and the label without a category, which counts as a category of its
    // own.
    EXPECT_EQ(panel->categoryMenuButton()->text(), "2 categories");

    QAction* uncategorized = f.menuAction(panel->categoryMenu(), "Uncategorized");
    ASSERT_NE(uncategorized, nullptr);
    uncategorized->trigger();
    // With a single category left the button shows its name instead of a count.
    EXPECT_EQ(panel->categoryMenuButton()->text(), "Trade");
    EXPECT_EQ(f.drawnLabels(), QSet<QString>{"Spinward Trade"});

    // Labels off: no menu and no labels; on again, the hidden categories still apply.
    f.toggle(panel->labelsSwitch());
    EXPECT_FALSE(panel->categoryMenuButton()->isVisibleTo(panel));
    EXPECT_TRUE(f.drawnLabels().isEmpty());
    f.toggle(panel->labelsSwitch());
    EXPECT_EQ(f.drawnLabels(), QSet<QString>{"Spinward Trade"});

    // Shows everything again by emptying the hidden list, in memory and on disk, whatever was
    // hidden one by one before.
    f.menuAction(panel->categoryMenu(), "All categories")->trigger();
    EXPECT_EQ(f.drawnLabels().size(), 3);
    EXPECT_EQ(f.hiddenOnDisk(), QStringList{});
}

TEST(MapControlsPanel, HiddenCategoryKeepsTheMenuAfterItsLabelsGo)
{
    ScreenFixture f;
    MapControlsPanel* panel = f.panel();
    f.menuAction(panel->categoryMenu(), "War")->trigger();
    // Only one category is left among the labels, but "War" is still hidden: the menu stays.
    f.universe->setStarmapLabels({f.universe->starmapLabels().front()});
    ASSERT_TRUE(panel->categoryMenuButton()->isVisibleTo(panel));
    EXPECT_EQ(panel->categoryMenuButton()->text(), "Trade");
    // With one category and nothing hidden there is nothing left to choose, so the menu button
    // goes.
    f.menuAction(panel->categoryMenu(), "All categories")->trigger();
    EXPECT_TRUE(f.universe->hiddenLabelCategories().isEmpty());
    EXPECT_FALSE(panel->categoryMenuButton()->isVisibleTo(panel));
}

TEST(MapControlsPanel, FactionFilterFollowsTheMenuAndIsNeverSaved)
{
    ScreenFixture f;
    MapControlsPanel* panel = f.panel();
    // Connected after the fixture has set up its data, so only saves reported from here on are
    // counted.
    QSignalSpy saves(&*f.universe, &ZozuvuzezUniverse::saveSucceeded);
    EXPECT_EQ(panel->factionMenuButton()->text(), "All factions");
    EXPECT_FALSE(panel->factionResetButton()->isEnabled());

    QAction* guild = f.menuAction(panel->factionMenu(), "Guild (GU)");
    ASSERT_NE(guild, nullptr);
    guild->trigger();
    // The menu entry gives the short name too, the button only the full name.
    EXPECT_EQ(panel->factionMenuButton()->text(), "Guild");
    EXPECT_TRUE(panel->factionResetButton()->isEnabled());
    // Only Vesta's main world lists the guild.
    ASSERT_EQ(f.screen->controller().scene().visibleHexes().size(), 1u);
    EXPECT_EQ(f.screen->controller().scene().visibleHexes()[0]->starSystem.name, "Vesta");

    // Choosing a list replaces the choice of the single faction, so the button shows the list's
    // name alone.
    f.menuAction(panel->factionMenu(), "Traders")->trigger();
    EXPECT_EQ(panel->factionMenuButton()->text(), "Traders");
    // A long title is cut to the panel's width and shown whole as the tooltip.
    const QString longName = "The Free Traders of the Spinward Marches and Beyond";
    // The list is renamed while it is the active filter, and the button must follow without the
    // menu being opened again.
    test::editRecord(*f.universe, f.universe->factionLists(), 0, [&](FactionList& record) { record.name = longName; });
    EXPECT_TRUE(panel->factionMenuButton()->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(panel->factionMenuButton()->toolTip(), longName);
    EXPECT_LE(panel->factionMenuButton()->sizeHint().width(), panel->width());
    QTest::mouseClick(panel->factionResetButton(), Qt::LeftButton);
    EXPECT_EQ(panel->factionMenuButton()->text(), "All factions");
    EXPECT_EQ(panel->factionMenuButton()->toolTip(), "");
    EXPECT_EQ(f.screen->controller().scene().visibleHexes().size(), 3u);
    EXPECT_EQ(saves.count(), 0);
}

TEST(MapControlsPanel, SwitchesWriteTheMapState)
{
    ScreenFixture f;
    MapControlsPanel* panel = f.panel();
    EXPECT_EQ(panel->ruttersSwitch()->text(), "Rutters");
    EXPECT_EQ(panel->firstPowerSwitch()->text(), "Zozuvuzezs");
    // Pairs each switch with the field it writes. The pointer to member lets one loop read a
    // different field of the filter each time.
    struct Case {
        QCheckBox* box;
        bool MapState::*field;
    };
    for (const Case& c : {Case{panel->ruttersSwitch(), &MapState::showRutters},
                          Case{panel->nebulaeSwitch(), &MapState::showNebulae},
                          Case{panel->regionsSwitch(), &MapState::showRegions},
                          Case{panel->surveyedDataSwitch(), &MapState::showSurveyedData},
                          Case{panel->firstPowerSwitch(), &MapState::showZozuvuzezs},
                          Case{panel->secondPowerSwitch(), &MapState::showSathar},
                          Case{panel->otherPowersSwitch(), &MapState::showOther}}) {
        // The switch must start on, or the click below would turn it on. Each one stays off after
        // its turn, so all seven are off when the loop ends, which the check for the empty state
        // needs.
        ASSERT_TRUE(c.box->isChecked()) << c.box->text().toStdString();
        f.toggle(c.box);
        EXPECT_FALSE(f.screen->controller().filter().*c.field) << c.box->text().toStdString();
    }
    // Gamma and Vesta are known only to the first power, Beta only to the second: with every
    // awareness switch off no system is left.
    EXPECT_TRUE(f.screen->isShowingEmptyState());
    // The panel lies over the empty state, so the switches can be turned back on.
    EXPECT_TRUE(panel->isVisibleTo(f.screen.get()));
    f.toggle(panel->secondPowerSwitch());
    ASSERT_EQ(f.screen->controller().scene().visibleHexes().size(), 1u);
    EXPECT_EQ(f.screen->controller().scene().visibleHexes()[0]->starSystem.name, "Beta");
}

TEST(MapControlsPanel, SearchByKeysFindsAndSelectsASystem)
{
    ScreenFixture f;
    MapControlsPanel* panel = f.panel();
    EXPECT_EQ(panel->searchField()->placeholderText(), "Search systems");
    EXPECT_FALSE(panel->clearSearchButton()->isVisibleTo(panel));
    panel->searchField()->setFocus();
    QTest::keyClicks(panel->searchField(), "gamma");
    EXPECT_TRUE(panel->clearSearchButton()->isVisibleTo(panel));
    // Typing alone searches nothing.
    EXPECT_FALSE(f.screen->controller().selection().has_value());
    // Only Return starts the search. It ignores case: "gamma" finds "Gamma".
    QTest::keyClick(panel->searchField(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.screen->controller().selection(), (GalacticCoordinates{0, 0, 2, 7}));
    ASSERT_NE(f.card(), nullptr);
    EXPECT_EQ(f.card()->titleLabel()->text(), "Gamma");

    // Clearing empties the field and moves nothing.
    const auto transform = f.screen->controller().transform();
    QTest::mouseClick(panel->clearSearchButton(), Qt::LeftButton);
    EXPECT_EQ(panel->searchField()->text(), "");
    EXPECT_EQ(f.screen->controller().filter().searchText, "");
    EXPECT_FALSE(panel->clearSearchButton()->isVisibleTo(panel));
    EXPECT_EQ(f.screen->controller().transform(), transform);
    // An unknown name finds nothing and keeps the selection.
    QTest::keyClicks(panel->searchField(), "Nowhere");
    QTest::keyClick(panel->searchField(), Qt::Key_Return);
    EXPECT_EQ(f.screen->controller().selection(), (GalacticCoordinates{0, 0, 2, 7}));
    // Tab leaves the field for the next control.
    QTest::keyClick(panel->searchField(), Qt::Key_Tab);
    EXPECT_FALSE(panel->searchField()->hasFocus());
}

// Saves the screen in both views for people to look at. Nothing is compared with a stored picture;
// the test fails only when a file can't be written, and is skipped when no directory is given.
TEST(MapControlsPanel, Pictures)
{
    const QString directory = qEnvironmentVariable("KELVARA_GALLERY_DIR");
    if (directory.isEmpty())
        GTEST_SKIP() << "KELVARA_GALLERY_DIR is not set";
    ScreenFixture f;
    // The map's own layers, labels included.
    installMapLayers(f.screen->renderer(), mapFontFamily(),
                     QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // The tiles may still hold the picture made with the recorder, which paints no labels, so they
    // must be drawn again with the real layers.
    f.screen->canvas()->invalidatePicture(MapDamage::everything());
    f.click({0, 0, 3, 4});
    QCoreApplication::processEvents();
    QDir().mkpath(directory);
    EXPECT_TRUE(f.screen->grab().save(QDir(directory).filePath("star_map_referee.png")));
    QTest::mouseClick(f.panel()->playerButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.screen->grab().save(QDir(directory).filePath("star_map_player.png")));
}
