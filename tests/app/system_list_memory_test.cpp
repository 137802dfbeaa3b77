#include "model/random_source.h"
#include "model/zozuvuzez_universe.h"
#include "program/standard_screens.h"
#include "systems/system_list_model.h"
#include "systems/widgets/system_list_page.h"
#include "systems/widgets/system_list_view.h"
#include "systems/widgets/system_editor_view.h"
#include "widgets/open_window_action.h"
#include "support/imported_universe.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListView>
#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace kelvara;

namespace {

// A row as the list shows it: its text, its record and the size its item asks for.
struct ShownRow {
    QString text;
    QUuid id;
    QSize size;
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
};

void PrintTo(const ShownRow& row, std::ostream* out)
{
    *out << row.text.toStdString() << " " << row.size.width() << "×" << row.size.height();
}

std::vector<ShownRow> shownRows(SystemListView& view)
{
    view.resize(1100, 700);
    view.show();
    QCoreApplication::processEvents();
    QListView& list = *view.listPage()->listView();
    const SystemListModel& model = view.listPage()->model();
    std::vector<ShownRow> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        rows.push_back({index.data().toString(), index.data(SystemListModel::IdRole).toUuid(),
                        list.sizeHintForIndex(index)});
    }
    return rows;
}

struct Document {
    QTemporaryDir dir;
    std::unique_ptr<ZozuvuzezUniverse> universe =
        std::make_unique<ZozuvuzezUniverse>(UniverseFolder(dir.path()));
};

// Systems opened through the program's screens, which keep what the list works out of a universe
// from one opening to the next.
class SystemListOpenedAgain : public testing::Test {
protected:
    std::unique_ptr<SystemListView> open(ZozuvuzezUniverse& universe)
    {
        auto* view = qobject_cast<SystemListView*>(m_screens.systemList(universe));
        EXPECT_NE(view, nullptr);
        return std::unique_ptr<SystemListView>(view);
    }
    // The rows of Systems opened on the universe, closed again after.
    std::vector<ShownRow> rowsOpened(ZozuvuzezUniverse& universe)
    {
        std::unique_ptr<SystemListView> view = open(universe);
        return shownRows(*view);
    }
    // The rows of a list that works everything out anew.
    std::vector<ShownRow> rowsWorkedOut(ZozuvuzezUniverse& universe)
    {
        SystemRandomSource random;
        SystemListView view(universe, m_openWindow, random, systemEditorViewFactory(random));
        return shownRows(view);
    }

    OpenWindowAction m_openWindow;
    DetailScreens m_screens = standardScreens(m_openWindow);
};

} // namespace

// What changed while Systems was closed shows at the next opening as a list made anew shows it:
// the rows, their order and their sizes.
TEST_F(SystemListOpenedAgain, ShowsWhatChangedWhileItWasClosed)
{
    Document document;
    ZozuvuzezUniverse& universe = *document.universe;
    test::fillWithImportedSectors(universe, 400);
    // A main world that names a faction, whose chip takes room in the row.
    ASSERT_FALSE(universe.factions().empty());
    Faction faction = universe.factions()[0];
    faction.shortName = QStringLiteral("Im");
    universe.upsert(faction);
    for (int position : {5, 70, 300}) {
        HexData hex = universe.data()[size_t(position)];
        for (Star& star : hex.starSystem.stars)
            for (WorldData& world : star.worlds)
                if (world.mainWorld)
                    world.factionIDs = {faction.id};
        universe.upsert(hex);
    }

    const struct {
        const char* what;
        std::function<void(ZozuvuzezUniverse&)> edit;
    } cases[] = {
        {"a system's notes and name edited",
         [](ZozuvuzezUniverse& u) {
             HexData hex = u.data()[10];
             hex.notes = QStringLiteral("A note long enough to wrap onto a second line in the row's main column, "
                                        "and maybe onto a third one as well, as notes written in play do.");
             hex.starSystem.name = QStringLiteral("Aaaardvark");
             u.upsert(hex);
         }},
        {"a system removed and another added",
         [](ZozuvuzezUniverse& u) {
             HexData added = u.data()[20];
             u.remove<HexData>(u.data()[20].id);
             added.id = QUuid::createUuid();
             added.coordinates = GalacticCoordinates{90, 90, 1, 1};
             added.notes = QStringLiteral("First line\nSecond line\nThird line");
             u.append(added);
         }},
        {"a faction's short code renamed",
         [](ZozuvuzezUniverse& u) {
             Faction renamed = u.factions()[0];
             renamed.shortName = QStringLiteral("Imperial Navy Reserve Squadron");
             u.upsert(renamed);
         }},
        {"a rutter added",
         [](ZozuvuzezUniverse& u) {
             Rutter rutter;
             rutter.id = QUuid::createUuid();
             rutter.start = u.data()[30].coordinates;
             rutter.end = u.data()[31].coordinates;
             u.append(rutter);
         }},
        {"the records set anew",
         [](ZozuvuzezUniverse& u) {
             std::vector<HexData> hexes(u.data().begin(), u.data().begin() + 150);
             hexes[0].notes = QStringLiteral("Set anew");
             u.setData(std::move(hexes));
         }},
    };
    rowsOpened(universe);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit(universe);
        EXPECT_EQ(rowsOpened(universe), rowsWorkedOut(universe));
    }
}

// Each document has its own rows: switching universes and back, or a document gone and another
// made in its place, shows the rows of the universe the screen is opened on.
TEST_F(SystemListOpenedAgain, ShowsTheRowsOfTheUniverseItIsOpenedOn)
{
    Document first;
    test::fillWithImportedSectors(*first.universe, 300);
    Document second;
    test::fillWithImportedSectors(*second.universe, 120);
    HexData renamed = second.universe->data()[3];
    renamed.starSystem.name = QStringLiteral("Only In The Second");
    second.universe->upsert(renamed);

    const std::vector<ShownRow> firstRows = rowsWorkedOut(*first.universe);
    const std::vector<ShownRow> secondRows = rowsWorkedOut(*second.universe);
    ASSERT_NE(firstRows, secondRows);
    EXPECT_EQ(rowsOpened(*first.universe), firstRows);
    EXPECT_EQ(rowsOpened(*second.universe), secondRows);
    // Edited while the other universe was shown.
    HexData edited = first.universe->data()[7];
    edited.notes = QStringLiteral("Edited while away\non two lines");
    first.universe->upsert(edited);
    EXPECT_EQ(rowsOpened(*first.universe), rowsWorkedOut(*first.universe));
    EXPECT_EQ(rowsOpened(*second.universe), secondRows);

    // A document made after another went may take its place in memory.
    first.universe.reset();
    first.universe = std::make_unique<ZozuvuzezUniverse>(UniverseFolder(first.dir.path()));
    test::fillWithImportedSectors(*first.universe, 50);
    EXPECT_EQ(rowsOpened(*first.universe), rowsWorkedOut(*first.universe));
}

// The second opening finds the records' index and the rows' sizes ready: the list over the same
// document shares them with the first, while a screen is open or not.
TEST_F(SystemListOpenedAgain, KeepsWhatItWorkedOutWithTheDocument)
{
    Document document;
    test::fillWithImportedSectors(*document.universe, 100);
    Document other;
    test::fillWithImportedSectors(*other.universe, 100);
    const SystemListRecords* kept = &open(*document.universe)->listPage()->model().records();
    EXPECT_EQ(&open(*document.universe)->listPage()->model().records(), kept);
    EXPECT_NE(&open(*other.universe)->listPage()->model().records(), kept);
    std::unique_ptr<SystemListView> shown = open(*document.universe);
    EXPECT_EQ(&open(*document.universe)->listPage()->model().records(), kept);
}
