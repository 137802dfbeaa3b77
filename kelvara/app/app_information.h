// What the build recorded about the program: its version, build number and web addresses.
#pragma once

#include <QString>
#include <QUrl>

namespace kelvara {

// The program's version ("1.4") and build number ("27").
struct BuildInformation {
    QString version;
    QString buildNumber;

    // What CMake recorded for the running program.
    static BuildInformation current();
};

// The addresses behind the About window's links and the Help menu.
struct ProgramLinks {
    // The user guide, a local file.
    QUrl documentation;
    // Empty when the build recorded none.
    QUrl developerWebsite;

    // The guide installed beside the running program, and the web site the build recorded.
    static ProgramLinks standard();
    // The guide in `folder`; an empty or relative `developerWebsite` gives none.
    static ProgramLinks forGuideIn(const QString& folder, const QString& developerWebsite);
};

} // namespace kelvara
