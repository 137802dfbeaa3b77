// Draws the rows of a list-beside-editor screen: a swatch, the title and the detail lines.
#pragma once

#include "widgets/elided_text.h"
#include "widgets/elided_text_cache.h"
#include "widgets/list_editor_model.h"

#include <QStyledItemDelegate>

namespace kelvara {

// Paints from ListEditorModel::rowContent, so no row needs a widget of its own. Every record row of
// a source shows the same lines, so every record row is as high as the first: the height is worked
// out once per font (and again when the list's records come or go), and no row's texts are made to
// measure it. The creation row keeps the height of its one line of text. A line cut to the row's
// width ends in "…" and shows whole in the tooltip over it.
class ListEditorRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ListEditorRowDelegate(const ListEditorModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    struct Layout {
        QRect swatch;
        QRect icon;
        QList<ElidedLine> lines;
    };

    int rowHeight(const QFont& font) const;
    // Where a row's swatch or icon and each of its lines go.
    Layout layout(const QStyleOptionViewItem& option, ListEditorModel::RowKind kind,
                  const ListEditorSource::Row& row) const;

    const ListEditorModel& m_model;
    mutable QFont m_measuredFont;
    mutable bool m_measuredRecords = false;
    mutable int m_height = -1;
    mutable ElidedTextCache m_cuts;
};

} // namespace kelvara
