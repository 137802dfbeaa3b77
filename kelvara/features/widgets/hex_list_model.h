// The rows of the nebula editor's hex list, over the editor's hexes.
#pragma once

#include <QAbstractListModel>

namespace kelvara {

class NebulaEditor;

// One row per hex in stored order: its address and the name of the system there. reload() is
// called after every change of the list.
class HexListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit HexListModel(const NebulaEditor& editor, QObject* parent = nullptr);

    void reload();
    // The system names of the rows changed with the universe's hexes; the rows stay.
    void retitle();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const NebulaEditor& m_editor;
};

} // namespace kelvara
