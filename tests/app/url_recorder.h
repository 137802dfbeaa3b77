// Stands in for the desktop's handler of a URL scheme and records what the program asked to open.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace kelvara::test {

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
    QStringList m_schemes;
};

} // namespace kelvara::test
