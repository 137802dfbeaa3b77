// The list-beside-editor screen: a fixed-width list of one collection's records on the left and,
// on the right, the editor of the selected record, the editor of a new record, or a placeholder.
#pragma once

#include "widgets/list_editor_source.h"

#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class QLabel;
class QListView;
class QMenu;
class QStackedLayout;

namespace kelvara {

class EditorHost;
class EmptyState;
class ListEditorModel;

// The selection is none, `existing` (a copy of one record, taken when its row was chosen) or
// `new`, and starts at `new`. The editor is keyed by "new" or by the record's identifier, so it is
// made afresh only when that key changes; choosing the same record again keeps its unsaved values.
// A row shows as selected while its record equals the kept copy in every field. The list opens
// showing its first rows, though the creation row it opens with selected stands below them all.
// Every deletion, of whichever record, ends at `new`. The screen changes nothing itself: the
// source removes and saves, and the editors write their records.
class ListEditorScreen : public QWidget {
    Q_OBJECT

public:
    enum class Selection { none, existing, newRecord };

    static constexpr int kListWidth = 280;

    // Takes ownership of the source.
    explicit ListEditorScreen(ListEditorSource* source, QWidget* parent = nullptr);
    ~ListEditorScreen() override;

    // Puts a widget above the section header, across the list column (a filter, a search field).
    void addAboveList(QWidget* widget);
    // Whether the Delete key deletes the selected row; off unless a screen asks for it.
    void setDeleteKeyEnabled(bool enabled) { m_deleteKeyEnabled = enabled; }

    Selection selection() const { return m_selection; }
    // The copy kept by an `existing` selection; invalid otherwise.
    const QVariant& selectedRecord() const { return m_selectedRecord; }
    // "new", the selected record's identifier, or empty when nothing is selected.
    QString selectedKey() const;

    void selectNew();
    // Selects the record listed at the position (a copy of it as it is now).
    void selectRecordAt(int position);
    void clearSelection();
    // The context menu's "Delete": every record with the copy's identifier, then `new`.
    void deleteRecord(const QVariant& record);
    // The list's delete command: the records listed at the positions, then `new`.
    void deleteRows(const QList<int>& positions);

    ListEditorSource& source() const { return *m_source; }
    ListEditorModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    QLabel* sectionHeader() const { return m_sectionHeader; }
    EditorHost* editorHost() const { return m_host; }
    // The editor shown now; null while the placeholder is shown.
    QWidget* editor() const;
    EmptyState* placeholder() const { return m_placeholder; }
    // The menu of the row at the model row, or null for a row that has none; the caller owns it.
    QMenu* makeRowMenu(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelection();
    // Marks in the list the row that the selection names, without taking it for a user's choice.
    void markSelectedRow();
    void onListSelectionChanged();
    void onSourceChanged();

    std::unique_ptr<ListEditorSource> m_source;
    ListEditorModel* m_model;
    QWidget* m_listColumn;
    QLabel* m_sectionHeader;
    QListView* m_list;
    QStackedLayout* m_detail;
    EditorHost* m_host;
    EmptyState* m_placeholder;
    Selection m_selection = Selection::newRecord;
    QVariant m_selectedRecord;
    bool m_deleteKeyEnabled = false;
    bool m_marking = false;
};

} // namespace kelvara
