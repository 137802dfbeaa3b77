// The short list inside a form (a region's anchors, a nebula's hexes) with its delete actions.
#pragma once

#include <QList>
#include <QListView>

namespace kelvara {

// Rows are deleted by their context menu's "Delete" (the row it was opened on) or by the Delete
// key (the selected rows); the list reports them and its owner removes what they stand for.
class EditorRowList : public QListView {
    Q_OBJECT

public:
    // Beside Qt::DisplayRole, the main text, a row may carry these texts.
    enum Role {
        // Drawn before the main text, right-aligned in a 24-point column ("1.").
        leadingTextRole = Qt::UserRole + 1,
        // Drawn after the main text in the secondary colour.
        secondaryTextRole,
    };

    explicit EditorRowList(QWidget* parent = nullptr);

    // The context menu of the row, or null outside the rows; the caller owns it.
    QMenu* makeRowMenu(int row);

signals:
    // The context menu's "Delete" of the row.
    void deleteRowChosen(int row);
    // The list's delete command on the selected rows, in ascending order.
    void deleteRowsRequested(const QList<int>& positions);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace kelvara
