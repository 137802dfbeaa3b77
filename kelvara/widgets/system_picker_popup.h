// The list of systems that a hex position row pops up: every hex by name, with a search field.
#pragma once

#include "model/galactic_coordinates.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <vector>

class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QStringListModel;

namespace kelvara {

// A popup rather than a menu: a menu lays out every entry before it shows, which takes seconds
// for a universe of 70,000 hexes, while a list view draws only the visible rows. Typing narrows
// the list; Up, Down, Page Up and Page Down move in it, Return or a click chooses, Escape closes.
class SystemPickerPopup : public QFrame {
    Q_OBJECT

public:
    explicit SystemPickerPopup(QWidget* parent = nullptr);

    // One entry per name, in the order given; `coordinates` holds the hex of each entry.
    void setEntries(const QStringList& names, std::vector<GalacticCoordinates> coordinates);
    // Shows the popup under `anchor` with the entry at `currentRow` selected (none when -1).
    void popUp(QWidget* anchor, int currentRow);
    // Entries shown after the search; all of them while the search field is empty.
    int shownCount() const;
    // The name of a shown entry.
    QString shownName(int row) const;
    // Chooses a shown entry as a click would.
    void choose(int row);

    QLineEdit* searchField() const { return m_search; }
    QListView* list() const { return m_list; }

signals:
    void chosen(const kelvara::GalacticCoordinates& coordinates);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void chooseIndex(const QModelIndex& shownIndex);
    void selectRow(int row);

    QLineEdit* m_search;
    QListView* m_list;
    QStringListModel* m_names;
    QSortFilterProxyModel* m_shown;
    std::vector<GalacticCoordinates> m_coordinates;
    QPointer<QWidget> m_anchor;
};

} // namespace kelvara
