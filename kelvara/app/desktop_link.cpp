/*
 * Opens links through xdg-open in a separate process, or through QDesktopServices where that
 * program is not found, and reports the outcome to a callback. A failure travels as a program name
 * and a clause built from the exit status and output; openDesktopLink turns it into a message box.
 * The answer can come long after the call, so the callbacks hold copies or shared data.
 */
#include "app/desktop_link.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <memory>

namespace kelvara {

namespace {

// What an opener printed is shown up to this length: enough for its message, not for a flood.
constexpr qsizetype kMaxReported = 400;

// Line breaks and runs of spaces become single spaces. A text of 500 characters is cut to 399 plus
// the ellipsis, 400 in all.
QString reported(const QByteArray& output)
{
    QString text = QString::fromLocal8Bit(output).simplified();
    if (text.size() > kMaxReported)
        text = text.left(kMaxReported - 1) + QStringLiteral("…");
    return text;
}

// After a crash the exit code means nothing, so it is left out. Code 4 with no output gives “it
// ended with code 4”.
QString failureReason(const QProcess& process, const QByteArray& output)
{
    QString reason;
    if (process.exitStatus() == QProcess::CrashExit)
        reason = QStringLiteral("it stopped unexpectedly");
    else
        reason = QStringLiteral("it ended with code %1").arg(process.exitCode());
    const QString said = reported(output);
    return said.isEmpty() ? reason : reason + QStringLiteral(": ") + said;
}

} // namespace

void openWithDesktop(const QUrl& url, const OpenedReply& reply)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        // Here the reply comes before this function returns. The empty program name later selects
        // the “No program” wording.
        if (QDesktopServices::openUrl(url))
            reply(std::nullopt);
        else
            reply(OpenFailure{});
        return;
    }
    // The process is its own: closing the window that asked must not stop the opener half way.
    auto* process = new QProcess;
    // Error messages join standard output, so one handler collects both.
    process->setProcessChannelMode(QProcess::MergedChannels);
    auto output = std::make_shared<QByteArray>();
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process, output] {
        // At most 1600 bytes are kept here: with 1500 held, 100 more are taken.
        const QByteArray read = process->readAllStandardOutput();
        // A chatty opener keeps being read (so that it never blocks on a full pipe) but not kept.
        if (output->size() < 4 * kMaxReported)
            output->append(read.left(4 * kMaxReported - output->size()));
    });
    QObject::connect(process, &QProcess::finished, process, [process, output, reply] {
        // Collects what was still unread at the end; reported shortens the total.
        output->append(process->readAllStandardOutput().left(4 * kMaxReported));
        if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0)
            reply(std::nullopt);
        else
            reply(OpenFailure{QStringLiteral("xdg-open"), failureReason(*process, *output)});
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, reply](QProcess::ProcessError error) {
        // A process that fails to start never emits finished, so it is answered here. A crash
        // emits both signals, and replying here too would answer twice.
        if (error != QProcess::FailedToStart)
            return;
        reply(OpenFailure{QStringLiteral("xdg-open"),
                          QStringLiteral("it could not be started: %1").arg(process->errorString())});
        process->deleteLater();
    });
    // Started last, so that the handlers are connected before an early failure.
    process->start(opener, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
}

QString linkLocation(const QUrl& url)
{
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString();
}

void openDesktopLink(const QUrl& url, const DesktopLink& link, const UrlOpener& open, QWidget* parent)
{
    // The link is copied, and the QPointer becomes null if the parent is destroyed before the
    // reply.
    open(url, [url, link, parent = QPointer<QWidget>(parent)](const std::optional<OpenFailure>& failure) {
        if (!failure)
            return;
        const QString what = failure->program.isEmpty()
                                 ? QStringLiteral("No program on this system opened %1.").arg(link.what)
                                 : QStringLiteral("%1 couldn’t open %2: %3.")
                                       .arg(failure->program, link.what, failure->reason);
        QMessageBox box(parent.data());
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(link.title);
        box.setText(link.headline);
        // Set before the loop below, because the box creates this text's label only now.
        box.setInformativeText(
            what + QStringLiteral(" You can open it by hand in a web browser:\n%1").arg(linkLocation(url)));
        // What an opener printed is its own text, never markup.
        for (QLabel* label : box.findChildren<QLabel*>())
            label->setTextFormat(Qt::PlainText);
        box.setTextInteractionFlags(Qt::TextSelectableByMouse);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    });
}

} // namespace kelvara
