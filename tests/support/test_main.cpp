// Test entry: the Qt application object the tests need, on the offscreen platform, in en_US.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>

#ifdef KELVARA_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    // The platform's one screen is a desktop's, 1920 x 1200 at 96 dots per inch (the fixture
    // offscreen_screen.json), so that windows open at the size they ask for: the platform's own
    // screen, 800 x 800, is smaller than the main window. A program may name another of the fixtures
    // folder as its own, and KELVARA_TEST_SCREEN another for a run of its own.
#ifndef KELVARA_TEST_SCREEN
#define KELVARA_TEST_SCREEN "offscreen_screen.json"
#endif
    const QByteArray screen = qEnvironmentVariableIsSet("KELVARA_TEST_SCREEN") ? qgetenv("KELVARA_TEST_SCREEN")
                                                                                : QByteArray(KELVARA_TEST_SCREEN);
    const QByteArray platform = "offscreen:configfile=" KELVARA_TEST_DATA_DIR "/" + screen;
    qputenv("QT_QPA_PLATFORM", platform);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
