// The rows of a list-beside-editor screen: the listed records, or one line saying there are none,
// then the row that starts a new record.
#pragma once

#include "widgets/list_editor_source.h"

#include <QAbstractListModel>
#include <QStringList>

#include <vector>

namespace kelvara {

// A thin adapter over a ListEditorSource. When the source changes, the rows follow by the records'
// keys: the rows of records that went are removed, those of new records inserted, and the others
// changed in place; the model never resets.
class ListEditorModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class RowKind { record, emptyList, creation };

    explicit ListEditorModel(ListEditorSource& source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    RowKind kind(int row) const;
    // The position of the record among the source's listed records; -1 for the other rows.
    int recordPosition(int row) const { return kind(row) == RowKind::record ? m_positions[size_t(row)] : -1; }
    int creationRow() const { return rowCount() - 1; }
    ListEditorSource::Row rowContent(int row) const;
    ListEditorSource& source() const { return m_source; }

signals:
    // Around the row signals that follow a change of the source.
    void sourceAboutToBeFollowed();
    void sourceFollowed();

private:
    void reload();
    QStringList sourceKeys() const;

    ListEditorSource& m_source;
    int m_count = 0;
    // Per record row, the position of its record in the source (-1 while its row is removed), and
    // the key of that record.
    std::vector<int> m_positions;
    QStringList m_keys;
    ListEditorSource::Texts m_texts;
};

} // namespace kelvara
