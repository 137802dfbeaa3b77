// The list view of the system list's rows, which lays its rows out again only when a row's size
// changed.
#pragma once

#include <QListView>

namespace kelvara {

// A list view in list mode lays out every row again after any change of a row's data, which over
// charted space costs a walk of tens of thousands of rows per edit. This one asks its delegate, when
// it is a SystemListRowDelegate, whether the changed rows keep their sizes, and then only repaints
// them.
//
// Rows are laid out in the width of the viewport and never ask for more, so the list never scrolls
// sideways; when the viewport becomes narrower than the rows were laid out for (a narrower window,
// the vertical scroll bar coming), they are laid out again in its width.
class SystemListRowsView : public QListView {
    Q_OBJECT

public:
    using QListView::QListView;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void updateGeometries() override;

private:
    bool m_layingOut = false;
};

} // namespace kelvara
