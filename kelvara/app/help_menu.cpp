#include "app/help_menu.h"

#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>

namespace kelvara {

namespace {

// Where the guide is, as a user would type it into a browser or a file manager.
QString guideLocation(const QUrl& guide)
{
    return guide.isLocalFile() ? QDir::toNativeSeparators(guide.toLocalFile())
                               : guide.toString(QUrl::FullyDecoded);
}

} // namespace

bool openWithDesktop(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool openUserGuide(const QUrl& guide, const UrlOpener& open, QWidget* parent)
{
    if (open(guide))
        return true;

    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Kelvara Help"));
    box.setText(QStringLiteral("Couldn’t open Kelvara Help"));
    box.setInformativeText(QStringLiteral("No program on this system opened the user guide. You can open it "
                                          "by hand in a web browser:\n%1")
                               .arg(guideLocation(guide)));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return false;
}

HelpMenu::HelpMenu(const QUrl& documentation, QWidget* parent, UrlOpener open)
    : QMenu(QStringLiteral("&Help"), parent), m_help(addAction(QStringLiteral("Kelvara Help")))
{
    connect(m_help, &QAction::triggered, this,
            [this, documentation, open = std::move(open)] { openUserGuide(documentation, open, parentWidget()); });
}

} // namespace kelvara
