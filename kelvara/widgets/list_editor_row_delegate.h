// Draws the rows of a list-beside-editor screen: a swatch, the title and the detail lines.
#pragma once

#include <QStyledItemDelegate>

namespace kelvara {

class ListEditorModel;

// Paints from ListEditorModel::rowContent, so no row needs a widget of its own.
class ListEditorRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ListEditorRowDelegate(const ListEditorModel& model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ListEditorModel& m_model;
};

} // namespace kelvara
