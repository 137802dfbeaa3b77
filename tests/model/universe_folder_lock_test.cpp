#include "model/store/universe_folder_lock.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace kelvara;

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
