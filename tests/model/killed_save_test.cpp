// A save killed on its way leaves its file under a passing name; the copy that holds the folder
// next removes it, and nothing else.
#include "model/store/universe_folder_lock.h"
#include "model/store/universe_manager.h"
#include "support/file_bytes.h"
#include "support/read_only_folder.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether the next rename of this process kills it on its way in: a save killed after its file
// got a name and before that file took the universe's place.
std::atomic<bool> killAtRename{false};

} // namespace

// Stands in for the C library's, for the whole test program; a save renames its file by it.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    if (killAtRename.load())
        ::raise(SIGKILL);
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

using namespace kelvara;

namespace {

// The names in the universes folder but the lock file's, sorted.
QStringList namesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot,
                                               QDir::Name);
    names.removeAll(QStringLiteral(".kelvara.lock"));
    return names;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A copy of the program in a process of its own holds the home's folder and saves the universe of
// that id, and is killed in the save: whether it was.
bool saveKilledOnItsWay(const test::TempHome& home, const QUuid& id)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        UniverseFolderLock lock(home.folder());
        if (lock.tryAcquire() != UniverseFolderLock::Result::acquired)
            ::_exit(2);
        ZozuvuzezUniverse universe(lock.heldFolder());
        universe.setId(id);
        universe.setName(QStringLiteral("After"));
        killAtRename = true;
        universe.save();
        ::_exit(3);
    }
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

// A copy holding the folder is killed in a save; the next copy that holds it removes the file the
// save left, at its start, and keeps every other file, also those whose names are close to it.
// A store that holds no folder removes nothing.
TEST(KilledSave, WhatItLeavesIsRemovedByTheNextCopyThatHoldsTheFolder)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    ZozuvuzezUniverse before(home.folder());
    before.setName(QStringLiteral("Before"));
    ASSERT_TRUE(before.save());
    const QString universes = home.folder().universesPath();
    const QString own = QFileInfo(before.filePath()).fileName();
    const QByteArray saved = test::fileBytes(before.filePath());
    home.settings().setValue("lastUniverseID", before.id().toString(QUuid::WithoutBraces));
    home.settings().sync();

    // Names a person or another program may give a file here.
    const QStringList keptNames{
        own + QStringLiteral(".backup"),
        own + QStringLiteral(".bak"),
        own + QStringLiteral(".kelvara-save-Ab3"),
        own + QStringLiteral(".kelvara-save-Ab3dE5x"),
        own + QStringLiteral(".kelvara-save-Ab_dE5"),
        QStringLiteral(".kelvara-save-Ab3dE5"),
        QStringLiteral("notes.txt"),
        // The mark and six letters after a name the store gives no universe file.
        QStringLiteral("notes.txt.kelvara-save-draft1"),
        QStringLiteral("My Campaign.json.kelvara-save-backup"),
        own.toLower() + QStringLiteral(".kelvara-save-Ab3dE5"),
    };
    for (const QString& name : keptNames)
        writeFile(QDir(universes).filePath(name), "kept");
    // Something no file removal takes.
    ASSERT_TRUE(QDir(universes).mkdir(own + QStringLiteral(".kelvara-save-DirDir")));

    ASSERT_TRUE(saveKilledOnItsWay(home, before.id()));

    QStringList expected = keptNames;
    expected << own << own + QStringLiteral(".kelvara-save-DirDir");
    expected.sort();
    const QStringList leftBehind = namesIn(universes);
    ASSERT_EQ(leftBehind.size(), expected.size() + 1) << leftBehind.join(' ').toStdString();
    EXPECT_EQ(test::fileBytes(before.filePath()), saved);

    // A store that holds no folder is no sole writer: it removes nothing.
    {
        UniverseManager unheld(home.folder(), home.settings());
        EXPECT_EQ(namesIn(universes), leftBehind);
    }
    {
        UniverseFolderLock lock(home.folder());
        ASSERT_EQ(lock.tryAcquire(), UniverseFolderLock::Result::acquired);
        UniverseManager store(lock.heldFolder(), home.settings());
        EXPECT_EQ(namesIn(universes), expected);
        EXPECT_EQ(store.current()->id(), before.id());
        EXPECT_EQ(store.current()->name(), "Before");
        for (const QString& name : keptNames)
            EXPECT_EQ(test::fileBytes(QDir(universes).filePath(name)), "kept") << name.toStdString();
    }
}

// A copy that holds a folder it cannot change yet (made read-only) removes what a killed save left
// at its first save once it can.
TEST(KilledSave, WhatItLeavesInAFolderThatCannotBeChangedYetGoesAtTheNextSave)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    ZozuvuzezUniverse before(home.folder());
    ASSERT_TRUE(before.save());
    home.settings().setValue("lastUniverseID", before.id().toString(QUuid::WithoutBraces));
    const QString universes = home.folder().universesPath();
    const QString own = QFileInfo(before.filePath()).fileName();
    ASSERT_TRUE(saveKilledOnItsWay(home, before.id()));
    ASSERT_EQ(namesIn(universes).size(), 2);

    UniverseFolderLock lock(home.folder());
    std::optional<UniverseManager> store;
    {
        test::ReadOnlyFolder readOnly(universes);
        if (!readOnly.active())
            GTEST_SKIP() << "the folder cannot be made read-only here";
        ASSERT_EQ(lock.tryAcquire(), UniverseFolderLock::Result::acquired);
        store.emplace(lock.heldFolder(), home.settings());
        EXPECT_EQ(namesIn(universes).size(), 2);
    }
    ASSERT_EQ(store->current()->id(), before.id());
    EXPECT_TRUE(store->current()->save());
    EXPECT_EQ(namesIn(universes), QStringList{own});
}
