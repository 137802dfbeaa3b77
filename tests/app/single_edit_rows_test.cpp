/*
 * Checks that saving one record from its editor reaches the open main window as small row changes.
 * The test fills a universe, shows the window, then walks a table of cases. For each, it opens a
 * tool, attaches signal spies to the item models found under the view, runs the save, lets pending
 * events run and reads the counts. The spies must be attached after the tool and its selection
 * have settled, or the signals of opening the screen would be counted too. The universe and window
 * are shared, so each case starts from what the earlier saves left behind.
 */
#include "factions/faction_editor.h"
#include "factions/faction_list_editor.h"
#include "factions/rutter_editor.h"
#include "features/nebula_editor.h"
#include "features/region_editor.h"
#include "features/starmap_label_editor.h"
#include "model/random_source.h"
#include "program/standard_screens.h"
#include "systems/system_editor.h"
#include "widgets/list_editor_screen.h"
#include "widgets/open_window_action.h"
#include "support/imported_universe.h"
#include "support/screenshot.h"
#include "support/window_content_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace kelvara;

namespace {

// The row signals of one item model.
struct ModelSignals {
    // A spy counts from the moment it is constructed, so only signals emitted after this point
    // show up in the sizes read later.
    explicit ModelSignals(QAbstractItemModel* model)
        : name(model->metaObject()->className()), resets(model, &QAbstractItemModel::modelReset),
          inserted(model, &QAbstractItemModel::rowsInserted), removed(model, &QAbstractItemModel::rowsRemoved),
          moved(model, &QAbstractItemModel::rowsMoved), layouts(model, &QAbstractItemModel::layoutChanged)
    {
    }
    // Copied at construction, so the checks can still name a model that the save has destroyed.
    QString name;
    QSignalSpy resets, inserted, removed, moved, layouts;
};

// Made before the window, whose screens open other windows through it.
struct WindowOpener {
    OpenWindowAction openWindow;
};

class SingleEdits : private WindowOpener, public test::WindowContentTest {
protected:
    // Bases are built in the order they are declared, so openWindow exists by the time it is
    // passed to standardScreens. With the two bases swapped, the screens would be given an object
    // not yet constructed.
    SingleEdits() : WindowContentTest(standardScreens(openWindow)) {}
};

} // namespace

// Every kind of record saved once from its editor, with the tool that lists it open in the main
// window beside the sidebar and a universe of charted-space records: no item model of the window
// resets or lays out anew, and rows come and go no more than once each.
TEST_F(SingleEdits, ChangeRowsAndResetNoModelOfTheWindow)
{
    ZozuvuzezUniverse& universe = this->universe();
    test::fillWithImportedSectors(universe, 2000);
    // The nebula and faction list cases below edit element 0 of their collections, so one of each
    // is added here.
    Nebula nebula;
    nebula.id = QUuid::createUuid();
    nebula.name = QStringLiteral("Haze");
    nebula.hexes = {universe.data()[0].coordinates, universe.data()[1].coordinates};
    universe.append(nebula);
    FactionList list;
    list.id = QUuid::createUuid();
    list.name = QStringLiteral("Powers");
    list.factionIDs = {universe.factions()[0].id, universe.factions()[1].id};
    universe.append(list);
    ASSERT_FALSE(universe.rutters().empty());
    ASSERT_FALSE(universe.regions().empty());
    ASSERT_FALSE(universe.starmapLabels().empty());
    ASSERT_TRUE(universe.save());

    showView(1200, 800);
    SystemRandomSource random;

    struct Case {
        const char* what;
        // The name of the picture of the window after the save.
        const char* picture;
        // The tool left open during the save, which need not list the kind of record saved: the
        // faction case keeps a faction list's editor open.
        Kind tool;
        // Opens the editor beside a list: the list's first record, or a new record.
        bool selectNew;
        std::function<void()> save;
    };
    // Each lambda looks up its record when it is called, not when the table is built, so it gets
    // the universe as the earlier cases left it. Its editor is a local, gone before the events
    // after the save are processed.
    const std::vector<Case> cases{
        {"a system", "saved_system", Kind::systems, false, [&] {
             SystemEditor editor(universe, random, universe.data()[7]);
             editor.setSystemName(QStringLiteral("Renamed System"));
             editor.saveChanges();
         }},
        {"a faction, with a faction list's editor open", "saved_faction", Kind::factionLists, true, [&] {
             FactionEditor editor(universe, universe.factions()[3]);
             editor.setName(QStringLiteral("Aaa Renamed Faction"));
             editor.saveFaction();
         }},
        {"a faction list", "saved_faction_list", Kind::factionLists, false, [&] {
             FactionListEditor editor(universe, universe.factionLists()[0]);
             editor.setName(QStringLiteral("Great Powers"));
             editor.saveList();
         }},
        {"a rutter", "saved_rutter", Kind::rutters, false, [&] {
             RutterEditor editor(universe, universe.rutters()[5]);
             editor.setAge(RutterAge::uncharted);
             editor.saveRutter();
         }},
        {"a region", "saved_region", Kind::regions, false, [&] {
             RegionEditor editor(universe, universe.regions()[2]);
             editor.setName(QStringLiteral("Renamed Region"));
             editor.saveRegion();
         }},
        {"a nebula", "saved_nebula", Kind::nebulae, false, [&] {
             NebulaEditor editor(universe, universe.nebulae()[0]);
             editor.setName(QStringLiteral("Renamed Nebula"));
             editor.saveNebula();
         }},
        {"a label", "saved_label", Kind::labels, false, [&] {
             StarmapLabelEditor editor(universe, universe.starmapLabels()[4]);
             editor.setText(QStringLiteral("Renamed Label"));
             editor.saveLabel();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(c.tool);
        // A tool whose screen is of another type skips the selection and is tested as it opened.
        if (auto* screen = this->screen<ListEditorScreen>()) {
            if (c.selectNew)
                screen->selectNew();
            else
                screen->selectRecordAt(0);
            // Work queued by the selection finishes here, before the spies exist.
            QCoreApplication::processEvents();
        }
        // Built afresh for each case, so counts start at zero. The spies can't be copied or moved,
        // hence the pointers.
        std::vector<std::unique_ptr<ModelSignals>> models;
        for (QAbstractItemModel* model : view.findChildren<QAbstractItemModel*>())
            models.push_back(std::make_unique<ModelSignals>(model));
        // With no models found, the loop of checks below would pass without checking anything.
        ASSERT_GE(models.size(), 2u);

        c.save();
        // Updates that the save queued are delivered now, so they are counted as well.
        QCoreApplication::processEvents();
        test::saveScreenshot(view, QString::fromLatin1(c.picture));

        for (const auto& model : models) {
            SCOPED_TRACE(model->name.toStdString());
            EXPECT_EQ(model->resets.size(), 0);
            EXPECT_EQ(model->layouts.size(), 0);
            // These limits count signals, not rows: one insertion spanning three rows counts as 1.
            // A row that changes place may thus be removed once and inserted once, while a
            // rowsMoved signal fails the test.
            EXPECT_LE(model->inserted.size(), 1);
            EXPECT_LE(model->removed.size(), 1);
            EXPECT_EQ(model->moved.size(), 0);
        }
    }
}
