// A save whose bytes the disk reports it could not keep: the universe file stays as it was and
// the failure is reported with the system's reason.
#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDir>

#include <atomic>
#include <cerrno>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The error the next syncs of this program fail with; 0 lets them through to the system.
std::atomic<int> failingSync{0};

} // namespace

// Stands in for the C library's, for the whole test program: a disk that loses the bytes on their
// way shows only here.
extern "C" int fdatasync(int fd)
{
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
