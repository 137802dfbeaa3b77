#include "app/help_menu.h"

#include <QDesktopServices>

namespace kelvara {

HelpMenu::HelpMenu(const QUrl& documentation, QWidget* parent)
    : QMenu(QStringLiteral("&Help"), parent), m_help(addAction(QStringLiteral("Kelvara Help")))
{
    connect(m_help, &QAction::triggered, this, [documentation] { QDesktopServices::openUrl(documentation); });
}

} // namespace kelvara
