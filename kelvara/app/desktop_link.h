// Links the program hands to the desktop (the user guide, the developer's web site), and what the
// user sees when nothing on the system opens them.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kelvara {

// Hands a URL to the desktop; false when nothing could open it.
using UrlOpener = std::function<bool(const QUrl&)>;

// The desktop's own opener (QDesktopServices).
bool openWithDesktop(const QUrl& url);

// How a link that failed to open is named in the message that says so.
struct DesktopLink {
    // The message's window title.
    QString title;
    // Its headline: "Couldn’t open …".
    QString headline;
    // What the link leads to, inside a sentence: "the user guide".
    QString what;
};

// Where the link leads, as a user would type it into a browser or a file manager.
QString linkLocation(const QUrl& url);

// Opens `url` with `open`. When that fails, a message over `parent` says so and gives the link's
// location, so that it can be opened by hand. Returns whether the link was handed on.
bool openDesktopLink(const QUrl& url, const DesktopLink& link, const UrlOpener& open, QWidget* parent);

} // namespace kelvara
