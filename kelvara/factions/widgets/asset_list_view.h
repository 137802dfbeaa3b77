// The list of a faction's assets in the faction editor, two lines per asset, with deletion.
#pragma once

#include "factions/faction_editor.h"

#include <QListWidget>

#include <set>
#include <vector>

namespace kelvara {

// Rows are known by their position. The Delete and Backspace keys ask to delete the selected
// rows; a row's context menu offers "Delete" for that row alone.
class AssetListView : public QListWidget {
    Q_OBJECT

public:
    explicit AssetListView(QWidget* parent = nullptr);

    // Replaces the rows; the list is as tall as its rows, so it never scrolls on its own.
    void setAssets(const std::vector<FactionAsset>& assets);
    // The positions of the selected rows.
    std::set<qsizetype> selectedPositions() const;
    // The menu a row's context menu shows; the caller owns it.
    QMenu* makeContextMenu(int row);

    // Where the delegate keeps the second line of a row.
    static constexpr int DetailRole = Qt::UserRole + 1;

signals:
    void deleteRequested(qsizetype position);
    void deleteSelectedRequested(const std::set<qsizetype>& positions);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void fitHeight();
};

} // namespace kelvara
