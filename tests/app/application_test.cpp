#include "app/application.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QMainWindow>

using namespace kelvara;

TEST(Application, OpensTheStoreAndTitlesTheMainWindow)
{
    test::TempHome home;
    Application application(home.folder(), home.settings());
    EXPECT_EQ(application.mainWindow().windowTitle(), "Kelvara");
    EXPECT_EQ(application.store().current()->name(), "My Universe");
}
