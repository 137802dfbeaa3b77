// Links the program hands to the desktop (the user guide, the developer's web site), and what the
// user sees when nothing on the system opens them or the program that tried failed.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace kelvara {

// Why a link did not open.
struct OpenFailure {
    // The program that tried to open it; empty when no program took it.
    QString program;
    // What that program reported (its output, its exit code) or why it could not run, as a clause:
    // "it ended with code 3: no method available".
    QString reason;

    bool operator==(const OpenFailure&) const = default;
};

// Called once an opener knows how the link fared: nothing when it opened, else why not.
using OpenedReply = std::function<void(const std::optional<OpenFailure>&)>;

// Hands a URL to the desktop and answers through `reply`, at once or, when a program was started
// to open it, once that program has finished. Never waits for that program.
using UrlOpener = std::function<void(const QUrl& url, const OpenedReply& reply)>;

// The desktop's own opener: `xdg-open` from the PATH, as Qt itself uses on a desktop it doesn't
// know, run as a separate process; without one, QDesktopServices.
void openWithDesktop(const QUrl& url, const OpenedReply& reply);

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

// Opens `url` with `open`. When that fails, now or when the program that tried finishes, a message
// over `parent` (or on its own, when `parent` has closed meanwhile) says so with the reason and
// gives the link's location, so that it can be opened by hand. The window goes on meanwhile.
void openDesktopLink(const QUrl& url, const DesktopLink& link, const UrlOpener& open, QWidget* parent);

} // namespace kelvara
