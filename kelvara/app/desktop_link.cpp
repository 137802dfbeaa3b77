#include "app/desktop_link.h"

#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>

namespace kelvara {

bool openWithDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QString linkLocation(const QUrl& url)
{
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString();
}

bool openDesktopLink(const QUrl& url, const DesktopLink& link, const UrlOpener& open, QWidget* parent)
{
    if (open(url))
        return true;

    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(link.title);
    box.setText(link.headline);
    box.setInformativeText(QStringLiteral("No program on this system opened %1. You can open it by hand in a "
                                          "web browser:\n%2")
                               .arg(link.what, linkLocation(url)));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return false;
}

} // namespace kelvara
