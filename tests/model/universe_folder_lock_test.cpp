#include "model/store/universe_folder_lock.h"
#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"
#include "support/read_only_folder.h"
#include "support/temp_home.h"
#include "support/unlisted_folder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <functional>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvara;

namespace kelvara {

void PrintTo(UniverseFolderLock::Result result, std::ostream* out)
{
    static const char* const names[] = {"acquired", "heldByAnotherCopy", "unavailable", "blocked"};
    *out << names[int(result)];
}

} // namespace kelvara

namespace {

using Result = UniverseFolderLock::Result;

// What taking the lock gives in a process of its own, as it does in a second copy of the program
// (the system's locks belong to each open of a file, and a process opens its own).
std::optional<Result> resultInAnotherProcess(const std::function<Result()>& take)
{
    int answer[2];
    if (::pipe(answer) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const char result = char(take());
        [[maybe_unused]] const auto written = ::write(answer[1], &result, 1);
        ::_exit(0);
    }
    ::close(answer[1]);
    char result = 0;
    const auto got = ::read(answer[0], &result, 1);
    ::close(answer[0]);
    ::waitpid(pid, nullptr, 0);
    if (got != 1)
        return std::nullopt;
    return Result(result);
}

// Opens the lock file as the system does, but fails to make it as in a folder the user may not
// write (EACCES) or on a read-only disk (EROFS); root passes both checks of permissions.
UniverseFolderLock::OpenFile failingToMake(int error)
{
    return [error](int folder, const char* name, int flags, mode_t mode) {
        if (flags & O_CREAT) {
            errno = error;
            return -1;
        }
        return ::openat(folder, name, flags, mode);
    };
}

} // namespace

TEST(UniverseFolderLock, OneCopyAtATimeWorksInAUniversesFolder)
{
    test::TempHome home;
    auto first = std::make_unique<UniverseFolderLock>(home.folder());
    EXPECT_EQ(first->tryAcquire(), UniverseFolderLock::Result::acquired);
    EXPECT_TRUE(QDir(home.folder().universesPath()).exists());
    EXPECT_TRUE(QFile::exists(first->filePath()));
    EXPECT_FALSE(first->filePath().endsWith(".json"));

    UniverseFolderLock second(home.folder());
    EXPECT_EQ(second.tryAcquire(), UniverseFolderLock::Result::heldByAnotherCopy);

    // A copy that has run for a long time still holds the folder.
    QFile lockFile(first->filePath());
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    lockFile.close();
    EXPECT_EQ(second.tryAcquire(), UniverseFolderLock::Result::heldByAnotherCopy);

    // Another documents folder is another set of universes.
    test::TempHome elsewhere;
    EXPECT_EQ(UniverseFolderLock(elsewhere.folder()).tryAcquire(), UniverseFolderLock::Result::acquired);

    first.reset();
    EXPECT_EQ(second.tryAcquire(), UniverseFolderLock::Result::acquired);
}

// A lock file that no running copy holds does not keep the program out: a power cut can leave it
// empty, anything can leave it with other contents, and another user's copy that has ended leaves
// one this user may not write.
TEST(UniverseFolderLock, FilesNoRunningCopyHoldsAreTakenOver)
{
    struct Case {
        const char* what;
        QByteArray contents;
        QFileDevice::Permissions permissions;
    };
    const auto readWrite = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                           | QFileDevice::ReadOther;
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // A process number no process has (above the kernel's largest).
    const QByteArray deadProcess = "4194305\nkelvara\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const Case cases[] = {
        {"empty", QByteArray(), readWrite},
        {"unreadable contents", QByteArray("\x00\xff\xfe garbage\n\n\n", 14), readWrite},
        {"a process that has ended", deadProcess, readWrite},
        {"a process that has ended, in a file this user may not write", deadProcess, readOnly},
    };
    for (const Case& c : cases) {
        test::TempHome home;
        UniverseFolderLock probe(home.folder());
        QDir().mkpath(home.folder().universesPath());
        QFile left(probe.filePath());
        ASSERT_TRUE(left.open(QIODevice::WriteOnly)) << c.what;
        left.write(c.contents);
        left.close();
        ASSERT_TRUE(left.setPermissions(c.permissions)) << c.what;

        auto first = std::make_unique<UniverseFolderLock>(home.folder());
        EXPECT_EQ(first->tryAcquire(), UniverseFolderLock::Result::acquired) << c.what;
        // Taken over, it keeps a second copy out as a fresh lock does.
        EXPECT_EQ(UniverseFolderLock(home.folder()).tryAcquire(), UniverseFolderLock::Result::heldByAnotherCopy)
            << c.what;
        first.reset();
        EXPECT_FALSE(QFile::exists(probe.filePath())) << c.what;
    }
}

// The lock of a copy running in another process keeps this one out until that process ends,
// however it ends.
TEST(UniverseFolderLock, ALiveCopyInAnotherProcessKeepsTheFolder)
{
    test::TempHome home;
    QDir().mkpath(home.folder().universesPath());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        UniverseFolderLock lock(home.folder());
        const char answer = lock.tryAcquire() == UniverseFolderLock::Result::acquired ? '1' : '0';
        [[maybe_unused]] const auto written = ::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(answer, '1');
    EXPECT_EQ(UniverseFolderLock(home.folder()).tryAcquire(), UniverseFolderLock::Result::heldByAnotherCopy);

    // Killed, it leaves its file behind, and holds nothing.
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    EXPECT_TRUE(QFile::exists(UniverseFolderLock(home.folder()).filePath()));
    EXPECT_EQ(UniverseFolderLock(home.folder()).tryAcquire(), UniverseFolderLock::Result::acquired);
}

TEST(UniverseFolderLock, AFolderInThePlaceOfTheLockFileBlocksIt)
{
    test::TempHome home;
    UniverseFolderLock lock(home.folder());
    ASSERT_TRUE(QDir().mkpath(lock.filePath()));
    EXPECT_EQ(lock.tryAcquire(), UniverseFolderLock::Result::blocked);
    // Nothing in it is touched.
    EXPECT_TRUE(QFileInfo(lock.filePath()).isDir());
}

// Where no lock file can be made, the folder's own lock keeps a second copy out, whether or not
// that copy can make a lock file, in this process or another; once the first copy ends, the
// folder is free again.
TEST(UniverseFolderLock, ASecondCopyIsRefusedWhereNoLockFileCanBeMade)
{
    for (const int error : {EACCES, EROFS}) {
        SCOPED_TRACE(error == EACCES ? "EACCES" : "EROFS");
        test::TempHome home;
        const auto cannotMakeIt = [&] {
            return UniverseFolderLock(home.folder(), failingToMake(error)).tryAcquire();
        };
        const auto canMakeIt = [&] { return UniverseFolderLock(home.folder()).tryAcquire(); };

        auto first = std::make_unique<UniverseFolderLock>(home.folder(), failingToMake(error));
        ASSERT_EQ(first->tryAcquire(), Result::acquired);
        EXPECT_FALSE(QFile::exists(first->filePath()));
        EXPECT_EQ(cannotMakeIt(), Result::heldByAnotherCopy);
        EXPECT_EQ(canMakeIt(), Result::heldByAnotherCopy);
        EXPECT_EQ(resultInAnotherProcess(cannotMakeIt), Result::heldByAnotherCopy);
        EXPECT_EQ(resultInAnotherProcess(canMakeIt), Result::heldByAnotherCopy);

        // Held the other way round: the copy that made its file keeps out one that cannot.
        first.reset();
        UniverseFolderLock maker(home.folder());
        ASSERT_EQ(maker.tryAcquire(), Result::acquired);
        EXPECT_TRUE(QFile::exists(maker.filePath()));
        EXPECT_EQ(cannotMakeIt(), Result::heldByAnotherCopy);
        EXPECT_EQ(resultInAnotherProcess(cannotMakeIt), Result::heldByAnotherCopy);
    }
}

// A universes folder made read-only for real; a copy that started there still keeps a second
// copy out once the folder can be written again, when both would save into it.
TEST(UniverseFolderLock, AReadOnlyFolderIsHeldAsAnyOther)
{
    test::TempHome home;
    ASSERT_TRUE(QDir().mkpath(home.folder().universesPath()));
    test::ReadOnlyFolder readOnly(home.folder().universesPath());
    if (!readOnly.active())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    const auto secondCopy = [&] { return UniverseFolderLock(home.folder()).tryAcquire(); };

    UniverseFolderLock first(home.folder());
    ASSERT_EQ(first.tryAcquire(), Result::acquired);
    EXPECT_FALSE(QFile::exists(first.filePath()));
    EXPECT_EQ(secondCopy(), Result::heldByAnotherCopy);
    EXPECT_EQ(resultInAnotherProcess(secondCopy), Result::heldByAnotherCopy);

    readOnly.restore();
    EXPECT_EQ(secondCopy(), Result::heldByAnotherCopy);
    EXPECT_EQ(resultInAnotherProcess(secondCopy), Result::heldByAnotherCopy);
}

// A universes folder the user can write but not read (mode 333) cannot be locked itself: the lock
// file keeps a second copy out, in this process or another, also once the folder can be read
// again; and the folder held is bound, so that a folder put at its path later is not taken for it.
TEST(UniverseFolderLock, AFolderThatCannotBeReadIsHeldAsAnyOther)
{
    test::TempHome home;
    const QString universes = home.folder().universesPath();
    ASSERT_TRUE(QDir().mkpath(universes));
    test::UnlistedFolder unlisted(universes);
    if (!unlisted.active())
        GTEST_SKIP() << "the folder cannot be made unreadable here";
    const auto secondCopy = [&] { return UniverseFolderLock(home.folder()).tryAcquire(); };

    auto first = std::make_unique<UniverseFolderLock>(home.folder());
    ASSERT_EQ(first->tryAcquire(), Result::acquired);
    EXPECT_TRUE(QFile::exists(first->filePath()));
    EXPECT_EQ(secondCopy(), Result::heldByAnotherCopy);
    EXPECT_EQ(resultInAnotherProcess(secondCopy), Result::heldByAnotherCopy);

    const UniverseFolder held = first->heldFolder();
    const QString file = home.folder().filePath(QUuid::createUuid());
    EXPECT_EQ(held.refusalToChange(file), std::nullopt);
    // mv Universes Universes.333; mkdir Universes
    const QString moved = universes + QStringLiteral(".333");
    ASSERT_TRUE(QDir().rename(universes, moved));
    ASSERT_TRUE(QDir().mkpath(universes));
    EXPECT_EQ(held.refusalToChange(file), UniverseFolder::movedReason);
    ASSERT_TRUE(QDir().rmdir(universes));
    ASSERT_TRUE(QDir().rename(moved, universes));
    EXPECT_EQ(held.refusalToChange(file), std::nullopt);

    unlisted.restore();
    EXPECT_EQ(secondCopy(), Result::heldByAnotherCopy);
    EXPECT_EQ(resultInAnotherProcess(secondCopy), Result::heldByAnotherCopy);
    first.reset();
    EXPECT_EQ(secondCopy(), Result::acquired);
}

// A folder made by a lock that is gone holds nothing: its changes are refused, also where no other
// copy has taken the folder since.
TEST(UniverseFolderLock, AFolderOutlivingItsLockChangesNothing)
{
    test::TempHome home;
    auto lock = std::make_unique<UniverseFolderLock>(home.folder());
    ASSERT_EQ(lock->tryAcquire(), Result::acquired);
    ZozuvuzezUniverse universe(lock->heldFolder());
    ASSERT_TRUE(universe.save());
    const QByteArray saved = test::fileBytes(universe.filePath());

    lock.reset();
    universe.setName(QStringLiteral("After"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(universe.save());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(test::fileBytes(universe.filePath()), saved);
    EXPECT_TRUE(universe.folder().refusalToChange(universe.filePath()));
    EXPECT_EQ(UniverseFolderLock(home.folder()).tryAcquire(), Result::acquired);
}
