// The root page of the system list: the search field, the toolbar, and the list of systems or the
// empty and no-match states.
#pragma once

#include "model/hex_data.h"
#include "widgets/menu_button.h"

#include <QWidget>

class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace kelvara {

class EmptyState;
class OpenWindowAction;
class RandomSource;
class SystemListMemory;
class SystemListModel;
class ZozuvuzezUniverse;

class SystemListPage : public QWidget {
    Q_OBJECT

public:
    // The list works everything out anew.
    SystemListPage(ZozuvuzezUniverse& universe, OpenWindowAction& openWindow, RandomSource& random,
                   QWidget* parent = nullptr);
    // The list is made over what `memory` keeps of its universe; `memory` must outlive the page.
    SystemListPage(SystemListMemory& memory, OpenWindowAction& openWindow, RandomSource& random,
                   QWidget* parent = nullptr);

    SystemListModel& model() const { return *m_model; }
    // The search field and the buttons, for the navigation bar of the page's host.
    QWidget* toolbar() const { return m_toolbar; }
    QLineEdit* searchField() const { return m_search; }
    QListView* listView() const { return m_list; }
    MenuButton* sortButton() const { return m_sort; }
    MenuButton* subsectorButton() const { return m_subsector; }
    QPushButton* uwpReferenceButton() const { return m_uwpReference; }
    QToolButton* diceButton() const { return m_dice; }
    // The empty state, the no-match state or the list, whichever shows.
    QWidget* content() const;
    // The menu a row's context menu shows, built for the row; the caller owns it.
    QMenu* makeRowMenu(const HexData& hex);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A row was chosen: show that record's detail.
    void hexChosen(const kelvara::HexData& hex);

private:
    void showContent();
    void fillSubsectorMenu();
    void openRowMenu(const QPoint& position);

    SystemListMemory* m_memory;
    SystemListModel* m_model;
    RandomSource& m_random;
    QWidget* m_toolbar;
    QLineEdit* m_search;
    QPushButton* m_uwpReference;
    QToolButton* m_dice;
    MenuButton* m_sort;
    MenuButton* m_subsector;
    QMenu* m_sortMenu;
    QMenu* m_subsectorMenu;
    QStackedWidget* m_content;
    EmptyState* m_noSystems;
    EmptyState* m_noResults;
    QListView* m_list;
};

} // namespace kelvara
