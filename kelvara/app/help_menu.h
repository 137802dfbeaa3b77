// The Help menu: one item that opens the user guide.
#pragma once

#include "app/desktop_link.h"

#include <QMenu>
#include <QUrl>

namespace kelvara {

// Opens the user guide with `open`. When that fails, a message over `parent` says so and names
// where the guide is, so that it can be opened by hand.
void openUserGuide(const QUrl& guide, const UrlOpener& open, QWidget* parent);

class HelpMenu : public QMenu {
    Q_OBJECT

public:
    explicit HelpMenu(const QUrl& documentation, QWidget* parent = nullptr, UrlOpener open = openWithDesktop);

    // "Kelvara Help".
    QAction* helpAction() const { return m_help; }

private:
    QAction* m_help;
};

} // namespace kelvara
