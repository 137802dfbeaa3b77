// The rows of a list-beside-editor screen: the listed records, or one line saying there are none,
// then the row that starts a new record.
#pragma once

#include "widgets/list_editor_source.h"

#include <QAbstractListModel>

namespace kelvara {

// A thin adapter over a ListEditorSource; it resets whenever the source changes, because the
// universe names the collection that changed, not the row.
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
    int recordPosition(int row) const { return kind(row) == RowKind::record ? row : -1; }
    int creationRow() const { return rowCount() - 1; }
    ListEditorSource::Row rowContent(int row) const;
    ListEditorSource& source() const { return m_source; }

private:
    void reload();

    ListEditorSource& m_source;
    int m_count = 0;
    ListEditorSource::Texts m_texts;
};

} // namespace kelvara
