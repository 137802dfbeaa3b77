/*
 * Turns the settings compiled into the program into its version record and its two links.
 */
#include "app/app_information.h"

#include "app/build_settings.h"

#include <QCoreApplication>
#include <QDir>

namespace kelvara {

BuildInformation BuildInformation::current()
{
    return BuildInformation{QString::fromUtf8(buildsettings::version), QString::fromUtf8(buildsettings::buildNumber)};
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
    // Strict parsing leaves a malformed address invalid, and text without a scheme counts as
    // relative; either way the result is an empty QUrl, which AboutView takes as no web site.
    const QUrl website(developerWebsite.trimmed(), QUrl::StrictMode);
    return ProgramLinks{guide, website.isValid() && !website.isRelative() ? website : QUrl()};
}

} // namespace kelvara
