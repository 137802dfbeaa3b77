// The program's universes folder moved away and replaced by a link to another folder while it runs.
#include "program/application.h"

#include "app/control_view.h"
#include "app/main_window.h"
#include "app/warning_banner.h"
#include "support/file_bytes.h"
#include "support/modal_answer.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

using namespace kelvara;

namespace {

// The universe files of a folder by file name, with their contents.
QMap<QString, QByteArray> universeFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.json")}, QDir::Files))
        files.insert(name, test::fileBytes(QDir(folder).filePath(name)));
    return files;
}

ControlView* mainContent()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<MainWindow*>(window))
            return qobject_cast<ControlView*>(main->content());
    return nullptr;
}

} // namespace

// The running program saves into the folder it locked at its start or nowhere: with another
// folder at the path, a save fails with the reason in the banner, quitting asks, and once the
// folder is back, trying again saves there.
TEST(SwappedUniversesFolder, TheProgramSavesIntoTheFolderItStartedWithOrSaysWhyNot)
{
    test::TempHome home;
    const QString universes = home.folder().universesPath();
    const QString original = universes + QStringLiteral(".orig");
    const QString other = QDir(home.documents()).filePath(QStringLiteral("Other"));
    QMap<QString, QByteArray> otherBefore;
    QString bannerText;
    bool bannerShown = false;

    // Put back before the save is tried again.
    test::ModalAnswer answer(test::clickButton(QStringLiteral("Try Saving Again"), [&] {
        QFile::remove(universes);
        QDir().rename(original, universes);
    }));
    QTimer::singleShot(50, [&] {
        ControlView* view = mainContent();
        if (!view) {
            ADD_FAILURE() << "no main window";
            return;
        }
        // mv Universes Universes.orig; ln -s Other Universes, with a copy of the universe there.
        QDir().mkpath(other);
        for (const QString& name : universeFiles(universes).keys())
            QFile::copy(QDir(universes).filePath(name), QDir(other).filePath(name));
        otherBefore = universeFiles(other);
        QDir().rename(universes, original);
        QFile::link(other, universes);

        view->universe().setName(QStringLiteral("Renamed"));
        view->universe().save();
        bannerShown = view->saveWarning()->isVisibleTo(view);
        bannerText = view->saveWarning()->text();
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
    });
    EXPECT_EQ(runApplication(home.folder(), home.settings()), 0);

    EXPECT_TRUE(bannerShown);
    EXPECT_TRUE(bannerText.contains(UniverseFolder::movedReason)) << bannerText.toStdString();
    ASSERT_EQ(answer.shown(), 1);
    EXPECT_TRUE(answer.texts().join('|').contains(UniverseFolder::movedReason)) << answer.texts().join('|').toStdString();
    EXPECT_FALSE(otherBefore.isEmpty());
    EXPECT_EQ(universeFiles(other), otherBefore);
    const QMap<QString, QByteArray> saved = universeFiles(universes);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.first().contains("\"Renamed\""));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
