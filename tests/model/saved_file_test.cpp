// What a save leaves on disk besides the text: the file's permissions and the links that lead to
// it, as they were before the save.
#include "model/zozuvuzez_universe.h"
#include "support/file_bytes.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvara;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

QString nameIn(const QString& path)
{
    const auto read = ZozuvuzezUniverse::read(test::fileBytes(path), UniverseFolder(QString()));
    return read.universe ? read.universe->name() : QStringLiteral("unreadable");
}

} // namespace

// A new file gets the permissions of a new file (after the umask); a file replaced keeps its own.
TEST(SavedFile, KeepsThePermissionsOfTheFileItReplaces)
{
    const mode_t previousMask = ::umask(022);
    for (const mode_t mode : {mode_t(0), mode_t(0600), mode_t(0640), mode_t(0664)}) {
        SCOPED_TRACE(mode);
        test::TempHome home;
        ZozuvuzezUniverse universe(home.folder());
        universe.setName(QStringLiteral("Before"));
        ASSERT_TRUE(universe.save());
        EXPECT_EQ(modeOf(universe.filePath()), mode_t(0644));
        if (mode == 0)
            continue;
        ASSERT_EQ(::chmod(QFile::encodeName(universe.filePath()).constData(), mode), 0);
        universe.setName(QStringLiteral("After"));
        ASSERT_TRUE(universe.save());
        EXPECT_EQ(modeOf(universe.filePath()), mode);
        EXPECT_EQ(nameIn(universe.filePath()), QStringLiteral("After"));
        EXPECT_EQ(QDir(home.folder().universesPath()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    ::umask(previousMask);
}

// A universe file that is a link is saved where the link leads, and stays a link.
TEST(SavedFile, ALinkIsFollowedAndKept)
{
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "a relative link" : "an absolute link");
        test::TempHome home;
        const QString elsewhere = QDir(home.documents()).filePath(QStringLiteral("Elsewhere"));
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        ASSERT_TRUE(QDir().mkpath(home.folder().universesPath()));
        ZozuvuzezUniverse universe(home.folder());
        const QString target = QDir(elsewhere).filePath(QStringLiteral("kept.json"));
        universe.setFilePath(target);
        universe.setName(QStringLiteral("Before"));
        ASSERT_TRUE(universe.save());

        const QString link = home.folder().filePath(universe.id());
        const QByteArray linkTarget = relative ? QByteArray("../Elsewhere/kept.json") : QFile::encodeName(target);
        ASSERT_EQ(::symlink(linkTarget.constData(), QFile::encodeName(link).constData()), 0);
        universe.setFilePath(QString());
        ASSERT_EQ(universe.filePath(), link);
        universe.setName(QStringLiteral("After"));
        ASSERT_TRUE(universe.save());

        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(nameIn(target), QStringLiteral("After"));
        EXPECT_EQ(QDir(home.folder().universesPath()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

// A disk that takes no writes (mounted read-only) keeps the file as it was, and the failure gives
// the system's reason, not a guess at the file's permissions.
TEST(SavedFile, AReadOnlyFileSystemGivesTheSystemsReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a file system takes root";
    QTemporaryDir documents;
    const QByteArray mountPoint = QFile::encodeName(documents.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "this system does not let a test mount a file system";
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount(path.constData()); }
    } unmount{mountPoint};

    ZozuvuzezUniverse universe{UniverseFolder(documents.path())};
    universe.setName(QStringLiteral("Before"));
    ASSERT_TRUE(universe.save());
    ASSERT_EQ(::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);

    universe.setName(QStringLiteral("After"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(universe.save());
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(universe.lastSaveFailure());
    EXPECT_EQ(universe.lastSaveFailure()->reason, QStringLiteral("Read-only file system"));
    EXPECT_EQ(nameIn(universe.filePath()), "Before");
}
