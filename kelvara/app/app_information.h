// The version and build number of the program, read from its bundle's information dictionary.
#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace kelvara {

// What the build records about the program, under the keys "CFBundleShortVersionString" (the
// version) and "CFBundleVersion" (the build number).
struct Bundle {
    QVariantMap infoDictionary;

    // The running program's own bundle: the project version and build number CMake recorded.
    static Bundle main();
};

// The version text ("1.4"). A bundle without one, or with a value that is no text, stops the
// program with a fatal message.
QString appVersion(const Bundle& bundle);
// The build number text ("27"), failing the same way.
QString buildNumber(const Bundle& bundle);

// The addresses behind the About window's links and the Help menu.
struct ProgramLinks {
    // The user guide, a local file.
    QUrl documentation;
    QUrl developerWebsite;

    // The guide installed beside the running program, and the web site the build recorded.
    static ProgramLinks standard();
    // The guide in `folder`; an empty `developerWebsite` points at the guide as well.
    static ProgramLinks forGuideIn(const QString& folder, const QString& developerWebsite);
};

} // namespace kelvara
