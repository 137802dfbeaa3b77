// A ListEditorSource over a vector of records that have a QUuid `id`, put together from functions.
#pragma once

#include "model/collection_change.h"
#include "widgets/list_editor_source.h"

#include <QUuid>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kelvara {

// Keeps a copy of the listed records, read again by refresh(); connect the signal of the
// universe's collection (and of anything else a row or a text shows) to refresh(), or, for a source
// that lists its whole collection in order, the collection's signal to follow().
template <typename Record>
class CollectionListSource : public ListEditorSource {
public:
    struct Binding {
        std::function<Texts()> texts;
        // The records to list, in the order to list them.
        std::function<std::vector<Record>()> records;
        std::function<Row(const Record&)> row;
        // None for a new record.
        std::function<QWidget*(const std::optional<Record>&)> makeEditor;
        std::function<void(const Record&)> deleteRecord;
        // Positions among the listed records.
        std::function<void(const QList<int>&)> deleteRows;
    };

    explicit CollectionListSource(Binding binding, QObject* parent = nullptr)
        : ListEditorSource(parent), m_binding(std::move(binding)), m_records(m_binding.records())
    {
    }

    void refresh()
    {
        m_records = m_binding.records();
        emit changed();
    }

    // Follows a change of the collection that records() gives whole and in its order: copies only
    // the records the change inserted or replaced, and all of them after a reset.
    void follow(const CollectionChange& change, const std::vector<Record>& collection)
    {
        const std::vector<int>& rows = change.rows;
        switch (change.kind) {
        case CollectionChange::Kind::reset:
            m_records = collection;
            break;
        case CollectionChange::Kind::inserted:
            for (int position : rows)
                if (size_t(position) <= m_records.size() && size_t(position) < collection.size())
                    m_records.insert(m_records.begin() + position, collection[size_t(position)]);
            break;
        case CollectionChange::Kind::replaced:
            for (int position : rows)
                if (size_t(position) < m_records.size() && size_t(position) < collection.size())
                    m_records[size_t(position)] = collection[size_t(position)];
            break;
        case CollectionChange::Kind::removed:
            for (auto position = rows.rbegin(); position != rows.rend(); ++position)
                if (size_t(*position) < m_records.size())
                    m_records.erase(m_records.begin() + *position);
            break;
        }
        // A copy out of step with the collection is read whole.
        if (m_records.size() != collection.size())
            m_records = collection;
        emit changed();
    }

    // The rows' texts may show otherwise; the records are the same.
    void retext() { emit changed(); }

    const std::vector<Record>& records() const { return m_records; }

    Texts texts() const override { return m_binding.texts(); }
    int count() const override { return int(m_records.size()); }
    Row row(int position) const override { return m_binding.row(m_records.at(size_t(position))); }
    QVariant record(int position) const override { return QVariant::fromValue(m_records.at(size_t(position))); }
    QString key(const QVariant& record) const override
    {
        return record.value<Record>().id.toString(QUuid::WithoutBraces);
    }
    QString keyAt(int position) const override
    {
        return m_records.at(size_t(position)).id.toString(QUuid::WithoutBraces);
    }
    bool lists(int position, const QVariant& record) const override
    {
        return position >= 0 && position < count() && record.canConvert<Record>()
               && m_records[size_t(position)] == record.value<Record>();
    }
    QWidget* makeEditor(const QVariant& record) const override
    {
        if (record.isValid())
            return m_binding.makeEditor(record.value<Record>());
        return m_binding.makeEditor(std::nullopt);
    }
    void deleteRecord(const QVariant& record) override { m_binding.deleteRecord(record.value<Record>()); }
    void deleteRows(const QList<int>& positions) override { m_binding.deleteRows(positions); }

private:
    Binding m_binding;
    std::vector<Record> m_records;
};

} // namespace kelvara
