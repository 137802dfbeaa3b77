// A universes folder moved away, and another put in its place, while a copy of the program works
// in it: that copy changes no file but in the folder it holds, and says so.
#include "model/store/universe_folder_lock.h"
#include "model/store/universe_manager.h"
#include "support/file_bytes.h"
#include "support/running_copy.h"
#include "support/universe_files.h"
#include "support/temp_home.h"
#include "support/search_only_folder.h"
#include "support/unlisted_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvara;
using test::RunningCopy;
using test::kSaved;
using test::saveOutcome;
using test::universesIn;
using test::writeAlpha;

namespace {

const QString kDeleted = QStringLiteral("deleted");

// Copies the universe files of one folder into a new one.
void copyFolder(const QString& from, const QString& to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString& name : QDir(from).entryList({QStringLiteral("*.json")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name)));
}

// Every file under the folder, links not followed, with its content.
QMap<QString, QByteArray> everyFile(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String("settings.ini")))
            files.insert(path, test::fileBytes(path));
    }
    return files;
}

// Deletes the universe and says what became of it: deleted, or why not.
QString deleteOutcome(UniverseManager& store, const QUuid& id)
{
    QString outcome = kDeleted;
    const auto connection = QObject::connect(&store, &UniverseManager::deleteFailed,
                                             [&](const QUuid&, const QString&, const QString& reason) {
                                                 outcome = reason;
                                             });
    store.deleteUniverse(id);
    QObject::disconnect(connection);
    return outcome;
}

// The universes folder of the home moved to `Universes.orig`, and what takes its place.
enum class Replacement { nothing, linkToAnotherFolder, emptyFolder };

// Moves the home's universes folder aside and puts the replacement in its place; returns the
// folder that now answers to the path, if any.
QString swapUniverses(const test::TempHome& home, Replacement replacement)
{
    const QString universes = home.folder().universesPath();
    const QString other = QDir(home.documents()).filePath(QStringLiteral("Other"));
    EXPECT_TRUE(QDir().rename(universes, universes + QStringLiteral(".orig")));
    switch (replacement) {
    case Replacement::nothing:
        return {};
    case Replacement::linkToAnotherFolder:
        EXPECT_TRUE(QFile::link(other, universes));
        return other;
    case Replacement::emptyFolder:
        EXPECT_TRUE(QDir().mkpath(universes));
        return universes;
    }
    return {};
}

} // namespace

// A copy works in a home, its universes folder is swapped for a link to another
// folder holding a copy of the universe, and a second copy starts on the home. Each copy's saves
// used to undo the other's without a word; now the first copy's fail, saying why, its edit stays
// open, and once the folder is back they go where they belong.
TEST(SwappedUniversesFolder, TwoCopiesNeverWriteIntoOneFolder)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    home.settings().sync();
    const QUuid alpha = writeAlpha(home.folder());
    const QString universes = home.folder().universesPath();
    const QString original = universes + QStringLiteral(".orig");
    const QString other = QDir(home.documents()).filePath(QStringLiteral("Other"));
    copyFolder(universes, other);
    const QString alphaFile = QFileInfo(home.folder().filePath(alpha)).fileName();
    const QMap<QString, QString> untouched{{alphaFile, QStringLiteral("Alpha: Imperium")}};

    enum { rename, saveAgain, deleteIt, state };
    RunningCopy first(home, {
        [](UniverseManager& store) {
            store.renameCurrent(QStringLiteral("Renamed by the first copy"));
            return saveOutcome(*store.current());
        },
        [](UniverseManager& store) {
            store.current()->save();
            return saveOutcome(*store.current());
        },
        [](UniverseManager& store) { return deleteOutcome(store, store.current()->id()); },
        [](UniverseManager& store) {
            QStringList factions;
            for (const Faction& faction : store.current()->factions())
                factions << faction.name;
            return store.current()->name() + QStringLiteral(": ") + factions.join(QStringLiteral(", "));
        },
    });
    ASSERT_EQ(first.started(), "held");

    // mv Universes Universes.orig; ln -s Other Universes
    ASSERT_EQ(swapUniverses(home, Replacement::linkToAnotherFolder), other);
    const auto originalBefore = everyFile(original);

    EXPECT_EQ(first.run(rename), UniverseFolder::movedReason);
    EXPECT_EQ(universesIn(other), untouched);

    // The second copy holds the folder now at the path, which no one held, and works in it.
    enum { removeFaction };
    RunningCopy second(home, {
        [](UniverseManager& store) {
            store.current()->setFactions({});
            store.current()->save();
            return saveOutcome(*store.current());
        },
    });
    ASSERT_EQ(second.started(), "held");
    EXPECT_EQ(second.run(removeFaction), kSaved);
    const QMap<QString, QString> secondsWork{{alphaFile, QStringLiteral("Alpha: ")}};
    EXPECT_EQ(universesIn(other), secondsWork);

    // The first copy's saves and its delete leave the second copy's folder alone, and its own;
    // its edit stays open.
    EXPECT_EQ(first.run(saveAgain), UniverseFolder::movedReason);
    EXPECT_EQ(first.run(deleteIt), UniverseFolder::movedReason);
    EXPECT_EQ(first.run(state), "Renamed by the first copy: Imperium");
    EXPECT_EQ(universesIn(other), secondsWork);
    EXPECT_EQ(everyFile(original), originalBefore);

    // Put back, the folder takes the first copy's saves again.
    ASSERT_TRUE(QFile::remove(universes));
    ASSERT_TRUE(QDir().rename(original, universes));
    EXPECT_EQ(first.run(saveAgain), kSaved);
    const QMap<QString, QString> firstsWork{{alphaFile, QStringLiteral("Renamed by the first copy: Imperium")}};
    EXPECT_EQ(universesIn(universes), firstsWork);
    EXPECT_EQ(universesIn(other), secondsWork);
}

// Whatever took the folder's place, a store bound to the folder it holds writes, removes and
// makes nothing there or anywhere: a rename, a delete, a new universe and the start of a store
// with no universe to open all fail with the reason, and the edits stay open.
TEST(SwappedUniversesFolder, NothingIsWrittenOrRemovedOutsideTheHeldFolder)
{
    const struct {
        const char* what;
        Replacement replacement;
    } cases[] = {
        {"moved away, nothing in its place", Replacement::nothing},
        {"moved away, a link to another folder in its place", Replacement::linkToAnotherFolder},
        {"moved away, an empty folder in its place", Replacement::emptyFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        home.settings().setValue("didMigrateToUniverses", true);
        const QUuid alpha = writeAlpha(home.folder());
        copyFolder(home.folder().universesPath(), QDir(home.documents()).filePath(QStringLiteral("Other")));
        UniverseFolderLock lock(home.folder());
        ASSERT_EQ(lock.tryAcquire(), UniverseFolderLock::Result::acquired);
        UniverseManager store(lock.heldFolder(), home.settings());
        ASSERT_EQ(store.current()->id(), alpha);

        swapUniverses(home, c.replacement);
        const auto before = everyFile(home.documents());
        testing::internal::CaptureStdout();

        store.renameCurrent(QStringLiteral("Beta"));
        EXPECT_EQ(saveOutcome(*store.current()), UniverseFolder::movedReason);
        EXPECT_EQ(store.current()->name(), "Beta");
        EXPECT_EQ(deleteOutcome(store, alpha), UniverseFolder::movedReason);
        EXPECT_EQ(store.current()->id(), alpha);

        // A store that starts now on the held folder lists nothing of what took its place and
        // makes no universe there.
        QSettings fresh(QDir(home.documents()).filePath(QStringLiteral("fresh.ini")), QSettings::IniFormat);
        fresh.setValue("didMigrateToUniverses", true);
        UniverseManager late(lock.heldFolder(), fresh);
        EXPECT_TRUE(late.headers().isEmpty());
        EXPECT_EQ(late.listingError(), UniverseFolder::movedReason);
        late.current()->save();
        EXPECT_EQ(saveOutcome(*late.current()), UniverseFolder::movedReason);

        store.create(QStringLiteral("Gamma"));
        EXPECT_EQ(saveOutcome(*store.current()), UniverseFolder::movedReason);
        EXPECT_EQ(store.current()->name(), "Gamma");
        // The listing that follows says why the folder's universes are not listed.
        EXPECT_TRUE(store.headers().isEmpty());
        EXPECT_EQ(store.listingError(), UniverseFolder::movedReason);
        const QString printed = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_TRUE(printed.contains(UniverseFolder::movedReason)) << printed.toStdString();

        auto after = everyFile(home.documents());
        after.remove(QDir(home.documents()).filePath(QStringLiteral("fresh.ini")));
        EXPECT_EQ(after, before);
        EXPECT_EQ(QFileInfo::exists(home.folder().universesPath()), c.replacement != Replacement::nothing);
    }
}

// A universes folder that is a link to the folder held, from the start, is that folder: the
// store works in it as in any other.
TEST(SwappedUniversesFolder, AFolderReachedThroughALinkIsTheHeldFolder)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    const QString real = QDir(home.documents()).filePath(QStringLiteral("Real"));
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, home.folder().universesPath()));
    UniverseFolderLock lock(home.folder());
    ASSERT_EQ(lock.tryAcquire(), UniverseFolderLock::Result::acquired);
    {
        UniverseManager store(lock.heldFolder(), home.settings());
        store.renameCurrent(QStringLiteral("Beta"));
        EXPECT_EQ(saveOutcome(*store.current()), kSaved);
        store.create(QStringLiteral("Gamma"));
        EXPECT_EQ(saveOutcome(*store.current()), kSaved);
        EXPECT_EQ(deleteOutcome(store, store.current()->id()), kDeleted);
    }
    QStringList names = universesIn(real).values();
    names.sort();
    EXPECT_EQ(names, QStringList{"Beta: "});
}

// The same with a universes folder the first copy can write but not read (mode 333): the copy
// that started in it opens its last universe by its path, and is still kept to that folder.
TEST(SwappedUniversesFolder, AFolderThatCannotBeReadIsGuardedAsAnyOther)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    const QUuid alpha = writeAlpha(home.folder());
    home.settings().setValue("lastUniverseID", alpha.toString(QUuid::WithoutBraces));
    home.settings().sync();
    const QString universes = home.folder().universesPath();
    const QString unreadable = universes + QStringLiteral(".333");
    const QString alphaFile = QFileInfo(home.folder().filePath(alpha)).fileName();

    const auto addFaction = [](const char* name) {
        return [name](UniverseManager& store) {
            std::vector<Faction> factions = store.current()->factions();
            Faction faction;
            faction.id = QUuid::createUuid();
            faction.name = QString::fromUtf8(name);
            factions.push_back(faction);
            store.current()->setFactions(std::move(factions));
            store.current()->save();
            return saveOutcome(*store.current());
        };
    };
    std::optional<RunningCopy> first;
    {
        test::UnlistedFolder unlisted(universes);
        if (!unlisted.active())
            GTEST_SKIP() << "the folder cannot be made unreadable here";
        // chmod 333 Universes; start the first copy.
        first.emplace(home, std::vector<RunningCopy::Step>{addFaction("Dagudashaag"), addFaction("Zarushagar")});
        ASSERT_EQ(first->started(), "held");
        // It saves into the folder it cannot read.
        EXPECT_EQ(first->run(0), kSaved);
        // A second copy on the same folder is refused.
        RunningCopy refused(home, {});
        EXPECT_EQ(refused.started(), "not held");

        // mv Universes Universes.333; mkdir Universes; cp Universes.333/<id>.json Universes/
        ASSERT_TRUE(QDir().rename(universes, unreadable));
        ASSERT_TRUE(QDir().mkpath(universes));
        ASSERT_TRUE(QFile::copy(QDir(unreadable).filePath(alphaFile), QDir(universes).filePath(alphaFile)));
    }
    const QByteArray heldBefore = test::fileBytes(QDir(unreadable).filePath(alphaFile));

    RunningCopy second(home, {addFaction("Reft")});
    ASSERT_EQ(second.started(), "held");
    EXPECT_EQ(second.run(0), kSaved);
    const QMap<QString, QString> secondsWork{{alphaFile, QStringLiteral("Alpha: Imperium, Dagudashaag, Reft")}};
    EXPECT_EQ(universesIn(universes), secondsWork);

    EXPECT_EQ(first->run(1), UniverseFolder::movedReason);
    EXPECT_EQ(universesIn(universes), secondsWork);
    EXPECT_EQ(test::fileBytes(QDir(unreadable).filePath(alphaFile)), heldBefore);
    first.reset();
    QFile::setPermissions(unreadable, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Two copies start on a universes folder that can be neither read nor written (mode 111), where
// no lock can be taken; then the folder is made writable (chmod 755). The first copy to save takes
// the folder and removes what killed saves left in it; the other's saves are refused, saying why,
// so that neither undoes the other's work. The folder stays bound from the start: one put in its
// place later takes none of the first copy's saves.
TEST(SwappedUniversesFolder, AFolderNoLockCouldBeMadeInIsTakenAtTheFirstSave)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    const QUuid alpha = writeAlpha(home.folder());
    home.settings().setValue("lastUniverseID", alpha.toString(QUuid::WithoutBraces));
    home.settings().sync();
    const QString universes = home.folder().universesPath();
    const QString alphaFile = QFileInfo(home.folder().filePath(alpha)).fileName();
    // What a save killed on its way leaves, beside a file a person keeps.
    const QString leftover = QDir(universes).filePath(alphaFile + QStringLiteral(".kelvara-save-Qx7b2K"));
    const QString kept = QDir(universes).filePath(alphaFile + QStringLiteral(".backup"));
    for (const QString& path : {leftover, kept}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"id\":");
    }

    const auto renameTo = [](const char* name) {
        return [name](UniverseManager& store) {
            store.renameCurrent(QString::fromUtf8(name));
            return saveOutcome(*store.current());
        };
    };
    const auto saveAgain = [](UniverseManager& store) {
        store.current()->save();
        return saveOutcome(*store.current());
    };
    std::optional<RunningCopy> first;
    std::optional<RunningCopy> second;
    {
        test::SearchOnlyFolder searchOnly(universes);
        if (!searchOnly.active())
            GTEST_SKIP() << "the folder cannot be made search-only here";
        first.emplace(home, std::vector<RunningCopy::Step>{renameTo("One"), saveAgain});
        ASSERT_EQ(first->started(), "not locked");
        second.emplace(home, std::vector<RunningCopy::Step>{renameTo("Two")});
        ASSERT_EQ(second->started(), "not locked");
        EXPECT_FALSE(QFile::exists(UniverseFolderLock(home.folder()).filePath()));
    }
    EXPECT_TRUE(QFile::exists(leftover));

    EXPECT_EQ(first->run(0), kSaved);
    EXPECT_TRUE(QFile::exists(UniverseFolderLock(home.folder()).filePath()));
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_EQ(second->run(0), UniverseFolder::heldElsewhereReason);
    const QMap<QString, QString> firstsWork{{alphaFile, QStringLiteral("One: Imperium")}};
    EXPECT_EQ(universesIn(universes), firstsWork);

    // mv Universes Universes.orig; mkdir Universes
    ASSERT_EQ(swapUniverses(home, Replacement::emptyFolder), universes);
    EXPECT_EQ(first->run(1), UniverseFolder::movedReason);
    EXPECT_TRUE(universesIn(universes).isEmpty());
    EXPECT_EQ(universesIn(universes + QStringLiteral(".orig")), firstsWork);
}
