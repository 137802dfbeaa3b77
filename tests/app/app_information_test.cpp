/*
 * Checks that the current build reports a version and a build number, and that the version starts
 * with a digit.
 */
#include "app/app_information.h"

#include <gtest/gtest.h>

using namespace kelvara;

TEST(AppInformation, CurrentBuildCarriesTheProjectVersion)
{
    const BuildInformation build = BuildInformation::current();
    EXPECT_FALSE(build.version.isEmpty());
    EXPECT_FALSE(build.buildNumber.isEmpty());
    EXPECT_TRUE(build.version.front().isDigit()) << build.version.toStdString();
}
