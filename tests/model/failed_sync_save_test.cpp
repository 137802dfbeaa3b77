// A save whose bytes the disk reports it could not keep: the universe file stays as it was and
// the failure is reported with the system's reason.
#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"
#include "model/store/universe_folder_lock.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <functional>
#include <utility>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The error the next syncs of this program fail with; 0 lets them through to the system.
std::atomic<int> failingSync{0};
// How many syncs this program has asked for.
std::atomic<int> syncs{0};
// Done on the way into the sync of that number, once.
std::function<void()> duringSync;
int duringSyncNumber = 0;

} // namespace

// Stands in for the C library's, for the whole test program: a disk that loses the bytes on their
// way shows only here, and so does what happens while a save waits for the disk.
extern "C" int fdatasync(int fd)
{
    const int number = ++syncs;
    if (duringSync && number == duringSyncNumber)
        std::exchange(duringSync, nullptr)();
    if (const int error = failingSync.load()) {
        errno = error;
        return -1;
    }
    return int(::syscall(SYS_fdatasync, fd));
}

using namespace kelvara;

TEST(FailedSyncSave, TheOldFileStaysAndTheSystemsReasonIsReported)
{
    struct Case {
        int error;
        bool saved;
    };
    const Case cases[] = {
        {EIO, false},
        {ENOSPC, false},
        {EDQUOT, false},
        // A file that cannot be synced at all leaves the sync to the system, as before.
        {EINVAL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        test::TempHome home;
        ZozuvuzezUniverse universe(home.folder());
        universe.setName(QStringLiteral("Before"));
        ASSERT_TRUE(universe.save());
        const QByteArray before = test::fileBytes(universe.filePath());

        universe.setName(QStringLiteral("After"));
        QString reported;
        QObject::connect(&universe, &ZozuvuzezUniverse::saveFailed,
                         [&reported](const QString&, const QString& reason) { reported = reason; });
        testing::internal::CaptureStdout();
        failingSync = c.error;
        const bool saved = universe.save();
        failingSync = 0;
        testing::internal::GetCapturedStdout();

        EXPECT_EQ(saved, c.saved);
        if (c.saved) {
            EXPECT_TRUE(reported.isEmpty());
            continue;
        }
        EXPECT_EQ(reported, qt_error_string(c.error));
        ASSERT_TRUE(universe.lastSaveFailure());
        EXPECT_EQ(universe.lastSaveFailure()->reason, qt_error_string(c.error));
        EXPECT_EQ(test::fileBytes(universe.filePath()), before);
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(home.folder().universesPath()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        // Once the disk keeps the bytes, the same save goes through.
        EXPECT_TRUE(universe.save());
        const auto reread = ZozuvuzezUniverse::read(test::fileBytes(universe.filePath()), home.folder());
        ASSERT_TRUE(reread.universe);
        EXPECT_EQ(reread.universe->name(), QStringLiteral("After"));
    }
}

// The universes folder swapped for a link to another folder that holds a copy of the universe
// (or for a folder with such a copy) while a save waits for the disk, at each of its syncs: the
// save goes into the folder this copy holds, or fails saying why, and never into the other one.
TEST(SwapDuringTheSave, TheSaveNeverLandsInTheFolderPutInThePlaceOfTheHeldOne)
{
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link to another folder" : "another folder");
        test::TempHome home;
        const QString universes = home.folder().universesPath();
        const QString held = universes + QStringLiteral(".held");
        const QString other = QDir(home.documents()).filePath(QStringLiteral("Other"));
        UniverseFolderLock lock(home.folder());
        ASSERT_EQ(lock.tryAcquire(), UniverseFolderLock::Result::acquired);
        ZozuvuzezUniverse universe(lock.heldFolder());
        universe.setName(QStringLiteral("Before"));
        ASSERT_TRUE(universe.save());
        const QString fileName = QFileInfo(universe.filePath()).fileName();

        // The syncs of one save.
        syncs = 0;
        ASSERT_TRUE(universe.save());
        const int syncsOfASave = syncs;
        ASSERT_GE(syncsOfASave, 1);

        for (int swapAt = 1; swapAt <= syncsOfASave; ++swapAt) {
            SCOPED_TRACE(swapAt);
            ASSERT_TRUE(QDir().mkpath(other));
            QFile::remove(QDir(other).filePath(fileName));
            ASSERT_TRUE(QFile::copy(universe.filePath(), QDir(other).filePath(fileName)));
            const QByteArray othersBefore = test::fileBytes(QDir(other).filePath(fileName));
            const QString name = QStringLiteral("After %1").arg(swapAt);
            universe.setName(name);

            syncs = 0;
            duringSyncNumber = swapAt;
            duringSync = [&] {
                // mv Universes Universes.held; ln -s Other Universes (or mv Other Universes)
                EXPECT_TRUE(QDir().rename(universes, held));
                EXPECT_TRUE(link ? QFile::link(other, universes) : QDir().rename(other, universes));
            };
            testing::internal::CaptureStdout();
            const bool saved = universe.save();
            testing::internal::GetCapturedStdout();
            EXPECT_FALSE(duringSync);
            duringSync = nullptr;

            const QString othersFile = QDir(link ? other : universes).filePath(fileName);
            EXPECT_EQ(test::fileBytes(othersFile), othersBefore);
            const auto inHeld = ZozuvuzezUniverse::read(test::fileBytes(QDir(held).filePath(fileName)), home.folder());
            ASSERT_TRUE(inHeld.universe);
            if (saved) {
                EXPECT_EQ(inHeld.universe->name(), name);
            } else {
                ASSERT_TRUE(universe.lastSaveFailure());
                EXPECT_EQ(universe.lastSaveFailure()->reason, UniverseFolder::movedReason);
                EXPECT_NE(inHeld.universe->name(), name);
            }
            // No file but the universe's (and the lock file) is left in either folder.
            EXPECT_EQ(QDir(held).entryList(QDir::Files | QDir::Hidden).size(), 2);
            EXPECT_EQ(QDir(link ? other : universes).entryList(QDir::Files | QDir::Hidden).size(), 1);

            // Put back.
            if (link)
                ASSERT_TRUE(QFile::remove(universes));
            else
                ASSERT_TRUE(QDir().rename(universes, other));
            ASSERT_TRUE(QDir().rename(held, universes));
        }
    }
}
