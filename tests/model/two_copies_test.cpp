// Two copies of the program on one universes folder: a copy changes nothing until it holds the
// folder, and a save never replaces a file that changed since the copy read or last wrote it.
#include "model/store/replacing_file.h"
#include "model/store/universe_folder_lock.h"
#include "model/store/universe_manager.h"
#include "support/file_bytes.h"
#include "support/folder_capabilities.h"
#include "support/running_copy.h"
#include "support/search_only_folder.h"
#include "support/temp_home.h"
#include "support/universe_files.h"
#include "support/unlisted_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelvara;
using test::RunningCopy;
using test::kSaved;
using test::saveOutcome;
using test::universesIn;
using test::writeAlpha;

namespace {

// A copy's steps: rename the current universe; add a faction to it and save; say what it holds.
RunningCopy::Step renameTo(const QString& name)
{
    return [name](UniverseManager& store) {
        store.renameCurrent(name);
        return saveOutcome(*store.current());
    };
}

RunningCopy::Step addFaction(const QString& name)
{
    return [name](UniverseManager& store) {
        std::vector<Faction> factions = store.current()->factions();
        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = name;
        factions.push_back(faction);
        store.current()->setFactions(std::move(factions));
        store.current()->save();
        return saveOutcome(*store.current());
    };
}

QString stateOf(UniverseManager& store)
{
    QStringList factions;
    for (const Faction& faction : store.current()->factions())
        factions << faction.name;
    return store.current()->name() + QStringLiteral(": ") + factions.join(QStringLiteral(", "));
}

// A home whose universes folder holds "Alpha" (faction Imperium), opened at the next start.
struct AlphaHome {
    test::TempHome home;
    QUuid alpha;
    QString universes;
    QString alphaFile;

    AlphaHome()
    {
        home.settings().setValue("didMigrateToUniverses", true);
        alpha = writeAlpha(home.folder());
        home.settings().setValue("lastUniverseID", alpha.toString(QUuid::WithoutBraces));
        home.settings().sync();
        universes = home.folder().universesPath();
        alphaFile = QFileInfo(home.folder().filePath(alpha)).fileName();
    }
};

// Gives a folder the mode while the object lives, with root's passes over permissions given up
// (see RestrictedFolder), for a mode RestrictedFolder does not make: one that can be listed.
class FolderMode {
public:
    FolderMode(QString path, mode_t mode) : m_path(std::move(path))
    {
        m_changed = ::chmod(QFile::encodeName(m_path).constData(), mode) == 0;
        m_dropped = m_changed && ::geteuid() == 0 && test::setFolderCapabilities(false);
    }
    ~FolderMode()
    {
        if (m_dropped)
            test::setFolderCapabilities(true);
        if (m_changed)
            ::chmod(QFile::encodeName(m_path).constData(), 0755);
    }
    FolderMode(const FolderMode&) = delete;
    FolderMode& operator=(const FolderMode&) = delete;

private:
    QString m_path;
    bool m_changed = false;
    bool m_dropped = false;
};

} // namespace

// Where "Universes" cannot be opened when the first copy starts (a file, or a link to nothing, in
// its place), that copy used to run with a folder nothing guarded: once the folder could be made,
// it saved into it without the lock, and a second copy started and saved over its work. Now the
// first change takes the folder, and the second copy is kept out.
TEST(TwoCopies, AFolderThatCouldNotBeOpenedAtTheStartIsTakenAtTheFirstChange)
{
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link to nothing" : "a file");
        test::TempHome home;
        home.settings().setValue("didMigrateToUniverses", true);
        home.settings().sync();
        const QString universes = home.folder().universesPath();
        if (link) {
            ASSERT_TRUE(QFile::link(QDir(home.documents()).filePath(QStringLiteral("nowhere")), universes));
        } else {
            QFile file(universes);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x\n");
        }

        RunningCopy first(home, {renameTo(QStringLiteral("A-one")), stateOf});
        ASSERT_EQ(first.started(), "not locked");
        ASSERT_TRUE(QFile::remove(universes));

        EXPECT_EQ(first.run(0), kSaved);
        RunningCopy second(home, {renameTo(QStringLiteral("B-two"))});
        EXPECT_EQ(second.started(), "not held");
        const QStringList names = universesIn(universes).values();
        EXPECT_EQ(names, QStringList{"A-one: "});
    }
}

// The first copy starts on a folder it can search only (mode 111) and opens Alpha; the folder is
// made writable, a second copy takes it, adds a faction and ends. The first copy's rename then
// takes the free lock: it used to write its stale Alpha over the second copy's work. Now the file
// is left as the second copy wrote it, and the first copy's edits are kept beside it as a
// universe of their own, which it works on from then on.
TEST(TwoCopies, ALockTakenLateDoesNotWriteOverAnotherCopysWork)
{
    AlphaHome h;
    std::optional<RunningCopy> first;
    {
        test::SearchOnlyFolder searchOnly(h.universes);
        if (!searchOnly.active())
            GTEST_SKIP() << "the folder cannot be made search-only here";
        first.emplace(h.home, std::vector<RunningCopy::Step>{renameTo(QStringLiteral("Renamed")), stateOf,
                                                             addFaction(QStringLiteral("Zhodani"))});
        ASSERT_EQ(first->started(), "not locked");
    }
    {
        RunningCopy second(h.home, {addFaction(QStringLiteral("Reft"))});
        ASSERT_EQ(second.started(), "held");
        ASSERT_EQ(second.run(0), kSaved);
    }
    const QByteArray secondsWork = test::fileBytes(QDir(h.universes).filePath(h.alphaFile));

    const QString outcome = first->run(0);
    EXPECT_TRUE(outcome.startsWith(ReplacingFile::changedReason)) << outcome.toStdString();
    EXPECT_EQ(test::fileBytes(QDir(h.universes).filePath(h.alphaFile)), secondsWork);
    const QString kept = QStringLiteral("Renamed") + ZozuvuzezUniverse::keptNameSuffix;
    EXPECT_EQ(first->run(1), kept + QStringLiteral(": Imperium"));
    QMap<QString, QString> files = universesIn(h.universes);
    EXPECT_EQ(files.take(h.alphaFile), "Alpha: Imperium, Reft");
    ASSERT_EQ(files.size(), 1);
    const QString keptFile = files.firstKey();
    EXPECT_EQ(files.first(), kept + QStringLiteral(": Imperium"));
    EXPECT_TRUE(outcome.contains(keptFile)) << outcome.toStdString();

    // Its next save goes into the file of its own.
    EXPECT_EQ(first->run(2), kSaved);
    EXPECT_EQ(universesIn(h.universes).value(keptFile), kept + QStringLiteral(": Imperium, Zhodani"));
    EXPECT_EQ(test::fileBytes(QDir(h.universes).filePath(h.alphaFile)), secondsWork);
}

// Another program changes the file the store opened, in place, by a file renamed over it or by a
// link put in its place: the next save leaves it as it is and keeps the edits beside it.
TEST(TwoCopies, AFileChangedSinceItWasReadIsNotReplaced)
{
    enum class Change { inPlace, renamedOver, link };
    const struct {
        const char* what;
        Change change;
    } cases[] = {
        {"written in place", Change::inPlace},
        {"another file renamed over it", Change::renamedOver},
        {"a link put in its place", Change::link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AlphaHome h;
        UniverseFolderLock lock(h.home.folder());
        ASSERT_EQ(lock.tryAcquire(), UniverseFolderLock::Result::acquired);
        UniverseManager store(lock.heldFolder(), h.home.settings());
        ASSERT_EQ(store.current()->id(), h.alpha);

        const QString path = QDir(h.universes).filePath(h.alphaFile);
        const QByteArray theirs = R"({"id": ")" + h.alpha.toString(QUuid::WithoutBraces).toUpper().toUtf8()
                                  + R"(", "name": "Theirs"})";
        // Not a ".json" name: the universe menu lists the file only by the universe's own name.
        const QString aside = QDir(h.universes).filePath(QStringLiteral("theirs.txt"));
        QFile file(c.change == Change::inPlace ? path : aside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(theirs);
        file.close();
        if (c.change == Change::renamedOver) {
            ASSERT_EQ(::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()), 0);
        }
        if (c.change == Change::link) {
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::link(aside, path));
        }
        const QByteArray before = test::fileBytes(path);

        testing::internal::CaptureStdout();
        store.renameCurrent(QStringLiteral("Mine"));
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(store.current()->lastSaveFailure());
        const ZozuvuzezUniverse::SaveFailure failure = *store.current()->lastSaveFailure();
        EXPECT_EQ(failure.filePath, path);
        EXPECT_TRUE(failure.reason.startsWith(ReplacingFile::changedReason)) << failure.reason.toStdString();
        EXPECT_EQ(test::fileBytes(path), before);
        EXPECT_EQ(QFileInfo(path).isSymLink(), c.change == Change::link);

        // The edits are a universe of their own beside it, listed and open.
        const QString kept = QStringLiteral("Mine") + ZozuvuzezUniverse::keptNameSuffix;
        EXPECT_EQ(store.current()->name(), kept);
        EXPECT_NE(store.current()->id(), h.alpha);
        EXPECT_EQ(failure.keptPath, store.current()->filePath());
        EXPECT_EQ(QFileInfo(failure.keptPath).dir(), QDir(h.universes));
        EXPECT_EQ(universesIn(h.universes).value(QFileInfo(failure.keptPath).fileName()),
                  kept + QStringLiteral(": Imperium"));
        QStringList listed;
        for (const auto& header : store.headers())
            listed << header.name;
        EXPECT_EQ(listed, (QStringList{kept, "Theirs"}));
        EXPECT_EQ(h.home.settings().value("lastUniverseID").toString(),
                  store.current()->id().toString(QUuid::WithoutBraces).toUpper());

        store.renameCurrent(QStringLiteral("Mine again"));
        EXPECT_EQ(saveOutcome(*store.current()), kSaved);
        EXPECT_EQ(test::fileBytes(path), before);
    }
}

// A universes folder the user can write but not read (mode 333), with a lock file the user can't
// open: no lock can be taken, and copies that started there used to save over each other. Now
// neither changes anything, and each says why; the file stays as it was.
TEST(TwoCopies, NoCopyChangesAFolderWhoseLockFileCannotBeOpened)
{
    AlphaHome h;
    const QString lockFile = UniverseFolderLock(h.home.folder()).filePath();
    {
        QFile file(lockFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(lockFile).constData(), 0), 0);
    const QByteArray before = test::fileBytes(QDir(h.universes).filePath(h.alphaFile));
    {
        test::UnlistedFolder unlisted(h.universes);
        if (!unlisted.active() || QFile(lockFile).open(QIODevice::ReadOnly))
            GTEST_SKIP() << "the folder or the lock file cannot be closed to this user here";
        RunningCopy first(h.home, {renameTo(QStringLiteral("A")), addFaction(QStringLiteral("Reft"))});
        ASSERT_EQ(first.started(), "not locked");
        RunningCopy second(h.home, {renameTo(QStringLiteral("B"))});
        ASSERT_EQ(second.started(), "not locked");

        for (const QString& outcome : {first.run(0), second.run(0), first.run(1)}) {
            EXPECT_TRUE(outcome.contains(QStringLiteral(".kelvara.lock"))) << outcome.toStdString();
            EXPECT_TRUE(outcome.contains(QStringLiteral("Permission denied"))) << outcome.toStdString();
        }
    }
    EXPECT_EQ(test::fileBytes(QDir(h.universes).filePath(h.alphaFile)), before);
}

// A universes folder the user can read but not enter (mode 644) is locked as it was before, and a
// second copy is kept out, also once the folder can be entered again.
TEST(TwoCopies, AFolderThatCanBeReadButNotEnteredIsHeld)
{
    AlphaHome h;
    std::optional<RunningCopy> first;
    {
        FolderMode readOnly(h.universes, 0644);
        struct stat info {};
        if (::stat(QFile::encodeName(QDir(h.universes).filePath(h.alphaFile)).constData(), &info) == 0)
            GTEST_SKIP() << "the folder cannot be closed to this user here";
        first.emplace(h.home, std::vector<RunningCopy::Step>{renameTo(QStringLiteral("Held"))});
        ASSERT_EQ(first->started(), "held");
        RunningCopy second(h.home, {});
        EXPECT_EQ(second.started(), "not held");
    }
    RunningCopy second(h.home, {});
    EXPECT_EQ(second.started(), "not held");
    EXPECT_EQ(first->run(0), kSaved);
    EXPECT_TRUE(universesIn(h.universes).values().contains(QStringLiteral("Held: ")));
}

// A universe file that is a link: one to a file of the held folder is saved where it leads and
// stays a link; one to a file in another copy's folder is not written, nor is anything left
// beside its target, and the other copy's file stays as it was.
TEST(TwoCopies, ASaveWritesNothingOutsideTheHeldFolderThroughALink)
{
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "a link out of the folder" : "a link within the folder");
        test::TempHome home;
        home.settings().setValue("didMigrateToUniverses", true);
        test::TempHome other;
        const QUuid alpha = writeAlpha(other.folder());
        const QString target = outside ? other.folder().filePath(alpha)
                                       : QDir(home.folder().universesPath()).filePath(QStringLiteral("kept.json"));
        QDir().mkpath(home.folder().universesPath());
        if (!outside) {
            ASSERT_TRUE(QFile::copy(other.folder().filePath(alpha), target));
        }
        const QString link = home.folder().filePath(alpha);
        ASSERT_TRUE(QFile::link(target, link));
        home.settings().setValue("lastUniverseID", alpha.toString(QUuid::WithoutBraces));
        const QByteArray before = test::fileBytes(target);
        UniverseFolderLock otherCopy(other.folder());
        ASSERT_EQ(otherCopy.tryAcquire(), UniverseFolderLock::Result::acquired);

        UniverseFolderLock lock(home.folder());
        ASSERT_EQ(lock.tryAcquire(), UniverseFolderLock::Result::acquired);
        UniverseManager store(lock.heldFolder(), home.settings());
        ASSERT_EQ(store.current()->id(), alpha);
        testing::internal::CaptureStdout();
        store.renameCurrent(QStringLiteral("Beta"));
        testing::internal::GetCapturedStdout();

        EXPECT_TRUE(QFileInfo(link).isSymLink());
        if (outside) {
            EXPECT_EQ(saveOutcome(*store.current()), ReplacingFile::linkOutOfFolderReason);
            EXPECT_EQ(test::fileBytes(target), before);
            EXPECT_EQ(store.current()->name(), "Beta");
        } else {
            EXPECT_EQ(saveOutcome(*store.current()), kSaved);
            EXPECT_EQ(universesIn(home.folder().universesPath()).value(QStringLiteral("kept.json")), "Beta: Imperium");
        }
        EXPECT_EQ(QDir(other.folder().universesPath()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}
