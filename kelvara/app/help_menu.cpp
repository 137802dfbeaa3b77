/*
 * Builds a one-item menu whose action hands the guide's address and the wording for a failure to
 * openDesktopLink.
 */
#include "app/help_menu.h"

namespace kelvara {

void openUserGuide(const QUrl& guide, const UrlOpener& open, QWidget* parent)
{
    openDesktopLink(guide,
                           DesktopLink{QStringLiteral("Kelvara Help"), QStringLiteral("Couldn’t open Kelvara Help"),
                                       QStringLiteral("the user guide")},
                           open, parent);
}

HelpMenu::HelpMenu(const QUrl& documentation, QWidget* parent, UrlOpener open)
    : QMenu(QStringLiteral("&Help"), parent), m_help(addAction(QStringLiteral("Kelvara Help")))
{
    // parentWidget() is read when the item is chosen, so the message appears over the parent of
    // that moment.
    connect(m_help, &QAction::triggered, this,
            [this, documentation, open = std::move(open)] { openUserGuide(documentation, open, parentWidget()); });
}

} // namespace kelvara
