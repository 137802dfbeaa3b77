/*
 * Runs a separate save program, kills it after a random delay, then reads the universe file back,
 * first directly and then through UniverseManager. The name and the hidden label categories inside
 * the file carry the same number, so a file mixed from two saves would show a mismatch.
 */
#include "model/store/universe_manager.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

using namespace kelvara;

// A save killed at any moment leaves the previous or the next complete file, never a mixture,
// and the universe still opens.
TEST(InterruptedSave, LeavesACompleteFile)
{
    test::TempHome home;
    const QUuid id = QUuid::createUuid();
    const QString path = home.folder().filePath(id);
    // The fixed seed repeats the same delays on each run, though the point where a kill lands in a
    // save still varies.
    QRandomGenerator random(20261212);

    for (int round = 0; round < 12; ++round) {
        QProcess victim;
        victim.start(QStringLiteral(KELVARA_SAVE_LOOP),
                     {home.documents(), id.toString(QUuid::WithoutBraces)});
        ASSERT_TRUE(victim.waitForStarted(10000));
        // Output from the child stands for a finished first save, so a complete file exists before
        // the kill.
        ASSERT_TRUE(victim.waitForReadyRead(30000)) << "the first save never finished";
        QThread::msleep(random.bounded(5, 400));
        victim.kill();
        ASSERT_TRUE(victim.waitForFinished(10000));

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const auto result = ZozuvuzezUniverse::read(file.readAll(), home.folder());
        ASSERT_TRUE(result.universe) << result.error.toStdString();
        const QString name = result.universe->name();
        ASSERT_TRUE(name.startsWith(QStringLiteral("Iteration "))) << name.toStdString();
        // "Iteration 7" gives the prefix "7-", which each category must then start with.
        const QString prefix = name.mid(10) + QLatin1Char('-');
        const QSet<QString>& categories = result.universe->hiddenLabelCategories();
        // The full count rules out a shortened list.
        EXPECT_EQ(categories.size(), 40000);
        for (const QString& category : categories)
            ASSERT_TRUE(category.startsWith(prefix)) << category.toStdString();

        // The store opens it too.
        home.settings().setValue(QStringLiteral("lastUniverseID"), id.toString(QUuid::WithoutBraces));
        UniverseManager store(home.folder(), home.settings());
        EXPECT_EQ(store.current()->id(), id);
    }
    // No temporary file is listed as a universe.
    for (const auto& header : UniverseManager::refreshHeaders(home.folder()))
        EXPECT_EQ(header.id, id);
}
