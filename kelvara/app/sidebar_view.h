// The main window's sidebar list: shows a SidebarContent and reports what the user chooses.
#pragma once

#include "app/sidebar_content.h"

#include <QListView>

#include <optional>
#include <vector>

class QStandardItemModel;

namespace kelvara {

class SidebarItemDelegate;

// Section titles and group headers are rows that cannot be selected; a click on a group header
// asks for the group to open or close. The list never scrolls sideways: each row takes the list's
// width, and a text wider than that ends in "…". Clearing the selection (a control-click on the chosen row)
// reports none.
class SidebarView : public QListView {
    Q_OBJECT

public:
    explicit SidebarView(QWidget* parent = nullptr);

    // Replaces the rows and selects the entry of `selection` when one leads there. Reports nothing.
    void setContent(const SidebarContent& content, const std::optional<ControlDestination>& selection);
    const SidebarContent& content() const { return m_content; }

    // The list row of the first entry that leads to `destination`, or -1. A faction entry is found
    // by the faction's identifier, so a faction keeps its row when its record changes.
    int rowOf(const ControlDestination& destination) const;
    // The list row of the header of a faction group, or -1.
    int rowOfGroup(FactionCategory category) const;
    // The sidebar row behind a list row; none for a section title.
    const SidebarRow* sidebarRow(int row) const;
    std::optional<ControlDestination> selectedDestination() const;
    // The text list row `row` shows at the list's width: its whole text, or the text cut with "…"
    // (the row's tooltip then gives the whole text).
    QString shownText(int row) const;
    // Where list row `row` draws its chevron, in the viewport; empty for a row without one.
    QRect chevronRect(int row) const;
    // Where list row `row` draws its text, in the viewport.
    QRect textRect(int row) const;

signals:
    void destinationChosen(const std::optional<kelvara::ControlDestination>& destination);
    void groupToggled(kelvara::FactionCategory category);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    // Space or Return on a group header opens or closes it, like a click.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onSelectionChanged();
    void onClicked(const QModelIndex& index);
    // The option the delegate draws the row of `index` with.
    QStyleOptionViewItem rowDrawOption(const QModelIndex& index) const;
    const SidebarItemDelegate& rowDelegate() const;

    QStandardItemModel* m_model;
    SidebarContent m_content;
    // Per list row: the sidebar row, or null for a section title.
    std::vector<const SidebarRow*> m_rows;
    bool m_rebuilding = false;
};

} // namespace kelvara
