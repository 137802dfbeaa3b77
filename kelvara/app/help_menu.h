// The Help menu: one item that opens the user guide.
#pragma once

#include <QMenu>
#include <QUrl>

namespace kelvara {

class HelpMenu : public QMenu {
    Q_OBJECT

public:
    explicit HelpMenu(const QUrl& documentation, QWidget* parent = nullptr);

    // "Kelvara Help".
    QAction* helpAction() const { return m_help; }

private:
    QAction* m_help;
};

} // namespace kelvara
