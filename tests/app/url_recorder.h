// Stands in for the desktop's handler of a URL scheme and records what the program asked to open.
#pragma once

#include <QDesktopServices>
#include <QFile>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace kelvara::test {

// Puts one folder alone on the PATH while it lives, so that the program finds the desktop's opener
// (xdg-open) only where a test put one: by default an empty folder, as on a system without one.
class PathOnly {
public:
    PathOnly() : PathOnly(QString()) {}
    explicit PathOnly(const QString& folder) : m_old(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(folder.isEmpty() ? m_empty.path() : folder));
    }
    ~PathOnly() { qputenv("PATH", m_old); }
    PathOnly(const PathOnly&) = delete;
    PathOnly& operator=(const PathOnly&) = delete;

private:
    QTemporaryDir m_empty;
    QByteArray m_old;
};

// Without an opener on the PATH, links go to QDesktopServices and so to this handler.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(QStringList schemes) : m_schemes(std::move(schemes))
    {
        for (const QString& scheme : std::as_const(m_schemes))
            QDesktopServices::setUrlHandler(scheme, this, "record");
    }
    ~UrlRecorder() override
    {
        for (const QString& scheme : std::as_const(m_schemes))
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public slots:
    void record(const QUrl& url) { opened.append(url); }

private:
    PathOnly m_noOpener;
    QStringList m_schemes;
};

} // namespace kelvara::test
