// The About window's content: the turning icon, the name, the version, the maker and the notices.
#pragma once

#include "app/app_information.h"
#include "app/desktop_link.h"

#include <QWidget>

class QLabel;

namespace kelvara {

class RotatingIcon;

class AboutView : public QWidget {
    Q_OBJECT

public:
    // `year` is the one of the rights line; the window builds a fresh view with the current year
    // each time it opens. The links are handed to `open`; one that nothing opens is said in a
    // message with its location.
    AboutView(const BuildInformation& build, const ProgramLinks& links, int year, QWidget* parent = nullptr,
              UrlOpener open = openWithDesktop);

    // Whether the pointer is over the icon; the icon then turns once a second instead of once in
    // eight seconds.
    bool isHovering() const { return m_isHovering; }
    RotatingIcon* icon() const { return m_icon; }

    QString versionText() const;
    QString rightsText() const;
    QStringList noticeTexts() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void setHovering(bool hovering);
    QLabel* linkLabel(const QString& title, const QUrl& url);

    bool m_isHovering = false;
    QWidget* m_iconSlot;
    RotatingIcon* m_icon = nullptr;
    QLabel* m_version;
    QLabel* m_rights;
    QList<QLabel*> m_notices;
};

} // namespace kelvara
