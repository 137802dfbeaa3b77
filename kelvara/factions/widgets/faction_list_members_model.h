// The checkable faction rows of the faction-list editor, in name order.
#pragma once

#include "factions/faction_list_editor.h"

#include <QAbstractListModel>

#include <vector>

namespace kelvara {

// A thin adapter: the rows come from FactionListEditor::factionRows() and the check states from
// the editor's ticked identifiers; ticking writes into the editor only. Call reload() when the
// universe's factions change: the rows follow by the factions' identifiers, removed, inserted or
// changed in place, and the model never resets.
class FactionListMembersModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { ShortCodeRole = Qt::UserRole + 1, FactionIdRole };

    explicit FactionListMembersModel(FactionListEditor& editor, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void reload();
    // Every check state read again from the editor, after a save cleared them.
    void refreshChecks();

signals:
    // A row was ticked or cleared by the user.
    void membersChanged();

private:
    FactionListEditor& m_editor;
    std::vector<FactionListEditor::FactionRow> m_rows;
};

} // namespace kelvara
