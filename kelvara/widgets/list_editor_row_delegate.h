// Draws the rows of a list-beside-editor screen: a swatch, the title and the detail lines.
#pragma once

#include <QStyledItemDelegate>

namespace kelvara {

class ListEditorModel;

// Paints from ListEditorModel::rowContent, so no row needs a widget of its own. Every record row of
// a source shows the same lines, so every record row is as high as the first: the height is worked
// out once per font (and again when the list's records come or go), and no row's texts are made to
// measure it. The creation row keeps the height of its one line of text.
class ListEditorRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ListEditorRowDelegate(const ListEditorModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row whose title or a detail line is cut gives its whole texts as tooltip, one a line.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    int rowHeight(const QFont& font) const;

    const ListEditorModel& m_model;
    mutable QFont m_measuredFont;
    mutable bool m_measuredRecords = false;
    mutable int m_height = -1;
};

} // namespace kelvara
