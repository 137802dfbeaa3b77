/*
 * Feeds names containing control characters through the system screens' rows, detail, world lists,
 * editor, list model and search, and compares the resulting texts with the one-line form. Both
 * tests build a fresh home folder and universe for each entry of the table, so no data carries
 * over between names. The first saves its universe before building any screen content and reads
 * the file back last. The second runs one table of searches through two search paths, then through
 * the model. Failure messages carry the entry's description to tell which name broke.
 */
#include "systems/rutter_destination.h"
#include "systems/system_detail_content.h"
#include "systems/system_editor.h"
#include "systems/system_editor_world_list.h"
#include "systems/system_list_index.h"
#include "systems/system_list_model.h"
#include "systems/system_list_row_content.h"
#include "systems/system_search.h"
#include "systems/system_worlds.h"

#include "support/scripted_random_source.h"
#include "support/seeded_random_source.h"
#include "support/temp_home.h"
#include "support/typed_names.h"
#include "system_list_fixtures.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace kelvara;
using kelvara::test::TypedName;
using kelvara::test::typedNames;
using kelvara::test::at;
using kelvara::test::listHex;
using kelvara::test::listWorld;
using kelvara::test::systemNames;

// Every text of the system screens that shows a system's or a world's name shows it on one line,
// and the universe keeps it as typed.
TEST(ShownNames, SystemScreensShowNamesOnOneLine)
{
    for (const TypedName& name : typedNames) {
        test::TempHome home;
        ZozuvuzezUniverse universe(home.folder());
        // The suffix is joined without a space, so a trailing control character ends up inside the
        // name: the bell entry gives "Castor Pollux\aPrime", expected as "Castor PolluxPrime",
        // while a line break or CR LF leaves exactly one space before "Prime".
        WorldData main = listWorld(name.typed + "Prime", true);
        main.uwp.population = 5;
        const HexData castor = listHex(at(0, 0, 1, 2), name.typed, {main, listWorld(name.typed + "Moon")});
        const HexData far = listHex(at(0, 0, 3, 2), name.typed + "Far");
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        // The rutter is given only the coordinates of its ends, so the name expected at its
        // destination has to come from the other system in the universe.
        rutter.start = castor.coordinates;
        rutter.end = far.coordinates;
        universe.setData({castor, far});
        universe.setRutters({rutter});
        ASSERT_TRUE(universe.save()) << name.what;

        const SystemListRowContent row = SystemListRowContent::of(universe, castor);
        EXPECT_EQ(row.title, name.shown) << name.what;
        EXPECT_EQ(row.mainWorldName, name.shown + "Prime") << name.what;
        // A fatal check, since the next line indexes the list. The main world is expected only in
        // its own field, which leaves the moon as the single entry.
        ASSERT_EQ(row.namedWorlds.size(), 1u) << name.what;
        EXPECT_EQ(row.namedWorlds[0].name, name.shown + "Moon") << name.what;
        ASSERT_EQ(row.rutterDestinations.size(), 1u) << name.what;
        EXPECT_EQ(row.rutterDestinations[0].name, name.shown + "Far") << name.what;

        const SystemDetailContent detail = SystemDetailContent::of(universe, castor);
        EXPECT_EQ(detail.systemTitle, name.shown) << name.what;
        EXPECT_EQ(detail.mainWorldName, name.shown + "Prime") << name.what;
        ASSERT_EQ(detail.rutterDestinations.size(), 1u) << name.what;
        EXPECT_EQ(detail.rutterDestinations[0].chipText(), name.shown + "Far [2]") << name.what;

        // Both layouts must give the same names in the same order. The rows are gathered across
        // sections, so the grouping itself is not checked.
        for (const bool compact : {false, true}) {
            const SystemWorlds worlds = SystemWorlds::of(castor.starSystem, compact);
            QStringList rows;
            for (const SystemWorldSection& section : worlds.sections)
                for (const SystemWorldRow& world : section.rows)
                    rows << world.nameText;
            EXPECT_EQ(rows, QStringList({name.shown + "Prime", name.shown + "Moon"})) << name.what;
        }
        QStringList editorRows;
        for (const SystemEditorWorldSection& section : systemEditorWorldList(castor.starSystem))
            for (const SystemEditorWorldRow& world : section.rows)
                editorRows << world.name;
        EXPECT_EQ(editorRows, QStringList({name.shown + "Prime", name.shown + "Moon"})) << name.what;

        // The editor's heading and window title, and its question when the coordinates are taken.
        SystemRandomSource random = seededRandomSource(1);
        SystemEditor editor(universe, random, far);
        EXPECT_EQ(editor.title(), name.shown + "Far") << name.what;
        // Column 1 moves the second system from 0302 onto 0102, which the first one holds. The
        // save must be refused, and the question must quote the name of the system already there,
        // without "Far".
        editor.setColumn(1);
        EXPECT_FALSE(editor.saveChanges()) << name.what;
        EXPECT_TRUE(editor.collisionMessage().contains("“" + name.shown + "”")) << name.what;

        SystemListModel model(universe);
        EXPECT_EQ(model.index(0, 0).data(Qt::DisplayRole).toString(), "00-0102 " + name.shown) << name.what;

        // Kept as typed.
        QFile file(universe.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto read = ZozuvuzezUniverse::read(file.readAll(), universe.folder());
        ASSERT_TRUE(read.universe) << name.what;
        EXPECT_EQ(read.universe->data()[0].starSystem.name, name.typed) << name.what;
    }
}

// The search looks at the names as the list shows them: "Castor Pollux" finds a system stored as
// "Castor\nPollux", by the list's index, by the plain search and after a random pick.
TEST(ShownNames, SearchMatchesNamesAsShown)
{
    for (const TypedName& name : typedNames) {
        test::TempHome home;
        ZozuvuzezUniverse universe(home.folder());
        // The first system matches by its own name, the second only by its main world's, and the
        // third is a near miss that "Castor" finds but "Castor Pollux" does not. They are listed
        // in coordinate order, so one expected list serves both the plain loop and the sorted
        // index.
        universe.setData({
            listHex(at(0, 0, 1, 1), name.typed, {listWorld("Alpha", true)}),
            listHex(at(0, 0, 2, 1), "Other", {listWorld(name.typed + " Prime", true)}),
            listHex(at(0, 0, 3, 1), "Castor"),
        });
        const std::vector<HexData>& hexes = universe.data();
        SystemListIndex index(hexes);
        const struct {
            QString text;
            QStringList found;
        } cases[] = {
            {"Castor Pollux", {name.typed, "Other"}},
            {"castor pollux prime", {"Other"}},
            {"Castor", {name.typed, "Other", "Castor"}},
            {"Pollux", {name.typed, "Other"}},
        };
        for (const auto& c : cases) {
            std::vector<HexData> bySearch;
            for (const HexData& hex : hexes)
                if (matchesSystemSearch(hex, c.text))
                    bySearch.push_back(hex);
            EXPECT_EQ(systemNames(bySearch), c.found) << name.what << " " << c.text.toStdString();
            std::vector<HexData> byIndex;
            // The index answers with positions, which are valid only for the same list it was
            // built from.
            for (int position : index.filter(SystemSort::coordinates, std::nullopt, c.text))
                byIndex.push_back(hexes[size_t(position)]);
            EXPECT_EQ(systemNames(byIndex), c.found) << name.what << " " << c.text.toStdString();
        }

        SystemListModel model(universe);
        model.setSearchText("Castor Pollux");
        EXPECT_EQ(systemNames(model.filteredHexes()), QStringList({name.typed, "Other"})) << name.what;
        // A random pick searches for the name as shown, which finds the system picked.
        ScriptedRandomSource random({{3, 0}});
        // The script expects a bound of 3, so the pick must draw from all three systems although
        // the search has narrowed the list to two. The value 0 takes the first.
        model.pickRandomSystem(random);
        EXPECT_EQ(model.searchText(), name.shown) << name.what;
        // The second system stays listed after the pick, because its main world's name contains
        // the picked name too.
        EXPECT_EQ(systemNames(model.filteredHexes()), QStringList({name.typed, "Other"})) << name.what;
    }
}
