/*
 * Checks how faction lists are shown and deleted, using a universe kept in a temporary home
 * folder. Row texts come from static functions and need no universe. The deletion tests fill the
 * universe in memory, delete through a browser built on it, then compare what is left in memory
 * with a fresh read of the file. That second comparison proves that deleting also saves.
 */
#include "factions/faction_list_browser.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

using namespace kelvara;

namespace {

FactionList list(const QString& name, std::vector<QUuid> members = {})
{
    return FactionList{QUuid::createUuid(), name, std::move(members)};
}

// Parses the saved file anew, so the result cannot come from the universe in memory. The checks
// are EXPECT because ASSERT needs a function returning void; a failed read is recorded and an
// empty vector returned, rather than dereferencing a missing universe.
std::vector<FactionList> listsOnDisk(const ZozuvuzezUniverse& universe, const test::TempHome& home)
{
    QFile file(universe.fileURL());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << universe.fileURL().toStdString();
    auto read = ZozuvuzezUniverse::read(file.readAll(), home.folder());
    EXPECT_TRUE(read.universe) << read.error.toStdString();
    return read.universe ? read.universe->factionLists() : std::vector<FactionList>{};
}

TEST(FactionListBrowser, RowTexts)
{
    // The count is singular at 1 only, and 1234 has no group separator. The fallback title is for
    // an empty name alone: a single space is shown as it is, and padding is not trimmed.
    const struct {
        QString name;
        size_t members;
        QString title;
        QString detail;
    } cases[] = {
        {QStringLiteral("Core"), 0, QStringLiteral("Core"), QStringLiteral("0 factions")},
        {QStringLiteral("Core"), 1, QStringLiteral("Core"), QStringLiteral("1 faction")},
        {QStringLiteral("Core"), 2, QStringLiteral("Core"), QStringLiteral("2 factions")},
        {QStringLiteral("Core"), 1234, QStringLiteral("Core"), QStringLiteral("1234 factions")},
        {QString(), 0, QStringLiteral("Unnamed List"), QStringLiteral("0 factions")},
        {QStringLiteral(" "), 0, QStringLiteral(" "), QStringLiteral("0 factions")},
        {QStringLiteral("  padded  "), 0, QStringLiteral("  padded  "), QStringLiteral("0 factions")},
    };
    for (const auto& c : cases) {
        std::vector<QUuid> members;
        // Identifiers of factions that do not exist: every stored one counts.
        for (size_t i = 0; i < c.members; ++i)
            members.push_back(QUuid::createUuid());
        const FactionList value = list(c.name, members);
        EXPECT_EQ(FactionListBrowser::rowTitle(value), c.title) << c.name.toStdString();
        EXPECT_EQ(FactionListBrowser::rowDetail(value), c.detail) << c.members;
    }
    EXPECT_EQ(FactionListBrowser::texts.sectionHeader, "Faction Lists");
    EXPECT_EQ(FactionListBrowser::texts.emptyList, "No faction lists");
    EXPECT_EQ(FactionListBrowser::texts.creationRow, "New Faction List");
    EXPECT_EQ(FactionListBrowser::texts.placeholderTitle, "No List Selected");
    EXPECT_EQ(FactionListBrowser::texts.placeholderDescription, "Choose a faction list or create a new one.");
    EXPECT_EQ(FactionListBrowser::texts.placeholderSymbol, "flag.2.crossed");
}

TEST(FactionListBrowser, DeleteByIdentifierRemovesEveryListWithItKeepsTheOrderAndSaves)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    const FactionList a = list(QStringLiteral("A"));
    const FactionList b = list(QStringLiteral("B"));
    FactionList twin = list(QStringLiteral("A again"));
    twin.id = a.id;
    const FactionList c = list(QStringLiteral("C"));
    universe.setFactionLists({a, b, twin, c});
    // Attached after the lists are set, so it counts the deletion alone: two lists go, A and its
    // twin, but one signal is expected.
    QSignalSpy changed(&universe, &ZozuvuzezUniverse::factionListsChanged);

    FactionListBrowser browser(universe);
    browser.deleteList(a.id);
    EXPECT_EQ(universe.factionLists(), (std::vector<FactionList>{b, c}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(listsOnDisk(universe, home), universe.factionLists());

    // An identifier no longer among the lists removes nothing, and the file is still written.
    QFile::remove(universe.fileURL());
    // With the file removed just before, reading it back can succeed only if this call wrote it
    // again.
    browser.deleteList(a.id);
    EXPECT_EQ(universe.factionLists(), (std::vector<FactionList>{b, c}));
    EXPECT_EQ(listsOnDisk(universe, home), universe.factionLists());
}

TEST(FactionListBrowser, DeleteByPositionsRemovesTheListsShownThere)
{
    // Positions refer to the lists as they stood before the call. Removing 1 and then 2 from a
    // shrinking list would take B and then D, leaving A and C; the expected rest is A and D.
    const struct {
        QList<int> positions;
        QStringList left;
    } cases[] = {
        {{0}, {"B", "C", "D"}},
        {{3}, {"A", "B", "C"}},
        {{1, 2}, {"A", "D"}},
        {{2, 0}, {"B", "D"}},
        // Positions outside the lists are passed over.
        {{4, -1}, {"A", "B", "C", "D"}},
        {{}, {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        test::TempHome home;
        ZozuvuzezUniverse universe(home.folder());
        universe.setFactionLists({list(QStringLiteral("A")), list(QStringLiteral("B")), list(QStringLiteral("C")),
                                  list(QStringLiteral("D"))});
        FactionListBrowser(universe).deleteLists(c.positions);
        QStringList left;
        for (const FactionList& l : universe.factionLists())
            left << l.name;
        EXPECT_EQ(left, c.left) << c.positions.size();
        // The file has to exist and match even in the cases that remove nothing.
        EXPECT_EQ(listsOnDisk(universe, home), universe.factionLists());
    }
}

} // namespace
