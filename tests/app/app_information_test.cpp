#include "app/app_information.h"

#include <gtest/gtest.h>

using namespace kelvara;

namespace {

Bundle bundleOf(QVariant version, QVariant build)
{
    Bundle bundle;
    if (version.isValid())
        bundle.infoDictionary.insert(QStringLiteral("CFBundleShortVersionString"), version);
    if (build.isValid())
        bundle.infoDictionary.insert(QStringLiteral("CFBundleVersion"), build);
    return bundle;
}

} // namespace

TEST(AppInformation, ReadsVersionAndBuildFromTheBundle)
{
    const Bundle bundle = bundleOf(QStringLiteral("1.4"), QStringLiteral("27"));
    EXPECT_EQ(appVersion(bundle), "1.4");
    EXPECT_EQ(buildNumber(bundle), "27");
}

TEST(AppInformation, MainBundleCarriesTheProjectVersion)
{
    const Bundle bundle = Bundle::main();
    EXPECT_FALSE(appVersion(bundle).isEmpty());
    EXPECT_FALSE(buildNumber(bundle).isEmpty());
    EXPECT_TRUE(appVersion(bundle).front().isDigit()) << appVersion(bundle).toStdString();
}

TEST(AppInformationDeathTest, MissingOrNonTextValuesAreFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString versionMessage = "CFBundleShortVersionString should not be missing from info dictionary";
    const QString buildMessage = "CFBundleVersion should not be missing from info dictionary";

    EXPECT_DEATH(appVersion(bundleOf({}, QStringLiteral("27"))), versionMessage.toStdString());
    EXPECT_DEATH(appVersion(bundleOf(14, QStringLiteral("27"))), versionMessage.toStdString());
    EXPECT_DEATH(buildNumber(bundleOf(QStringLiteral("1.4"), {})), buildMessage.toStdString());
    EXPECT_DEATH(buildNumber(bundleOf(QStringLiteral("1.4"), 27)), buildMessage.toStdString());
}
