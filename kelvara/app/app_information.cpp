#include "app/app_information.h"

#include "app/build_settings.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace kelvara {

namespace {

QString requiredText(const Bundle& bundle, const char* key)
{
    const QVariant value = bundle.infoDictionary.value(QLatin1String(key));
    if (value.typeId() != QMetaType::QString) {
        std::fprintf(stderr, "%s should not be missing from info dictionary\n", key);
        std::fflush(stderr);
        std::abort();
    }
    return value.toString();
}

} // namespace

Bundle Bundle::main()
{
    return Bundle{QVariantMap{
        {QStringLiteral("CFBundleShortVersionString"), QString::fromUtf8(buildsettings::version)},
        {QStringLiteral("CFBundleVersion"), QString::fromUtf8(buildsettings::buildNumber)},
    }};
}

QString appVersion(const Bundle& bundle)
{
    return requiredText(bundle, "CFBundleShortVersionString");
}

QString buildNumber(const Bundle& bundle)
{
    return requiredText(bundle, "CFBundleVersion");
}

ProgramLinks ProgramLinks::standard()
{
    return forGuideIn(QCoreApplication::applicationDirPath(),
                      QString::fromUtf8(buildsettings::developerWebsite));
}

ProgramLinks ProgramLinks::forGuideIn(const QString& folder, const QString& developerWebsite)
{
    const QUrl guide =
        QUrl::fromLocalFile(QDir(folder).absoluteFilePath(QString::fromUtf8(buildsettings::userGuideFile)));
    const QUrl website(developerWebsite.trimmed(), QUrl::StrictMode);
    return ProgramLinks{guide, website.isValid() && !website.isRelative() ? website : guide};
}

} // namespace kelvara
