// The rows of the region editor's anchor list, over the editor's anchors.
#pragma once

#include <QAbstractListModel>

namespace kelvara {

class RegionEditor;

// One row per anchor in border order: its number, "address · corner n" and the system's name.
// Dragging rows moves anchors through moveRows; rows are removed through the editor's own list
// and reload() is called after every change made elsewhere.
class AnchorListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit AnchorListModel(RegionEditor& editor, QObject* parent = nullptr);

    void reload();
    // The system names of the rows changed with the universe's hexes; the rows stay.
    void retitle();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    // Moves the rows before `destinationChild`, an offset counted before the move.
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

signals:
    // After rows moved, so the form can show its new state.
    void anchorsMoved();

private:
    RegionEditor& m_editor;
};

} // namespace kelvara
