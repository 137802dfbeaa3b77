// A row of controls that wraps onto further lines where its column is too narrow for it.
#pragma once

#include <QLayout>
#include <QList>

namespace kelvara {

// Lays its items out left to right at their preferred widths, `spacing()` apart, as a QHBoxLayout
// with a stretch at its end does; an item that would pass the right edge starts a new line below,
// and a line as narrow as the row gives its item no more than the row's width (but never less than
// the item's least width). A line is as high as its tallest item, and each item places itself in
// its line by its alignment, as in a QHBoxLayout. An item may ask for a wider gap before it than
// the spacing; the gap is left out where the item starts a line. Lines are `spacing()` apart.
class WrappingRowLayout : public QLayout {
public:
    explicit WrappingRowLayout(QWidget* parent = nullptr);
    ~WrappingRowLayout() override;

    using QLayout::addWidget;
    // `gapBefore` replaces the spacing before the widget when it is wider.
    void addWidget(QWidget* widget, int gapBefore, Qt::Alignment alignment = {});

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        int gapBefore;
    };
    // Places the items in the contents of `rect` when `apply`; returns the lines' height.
    int arrange(const QRect& rect, bool apply) const;
    int gapBefore(int index) const;

    QList<Entry> m_items;
};

} // namespace kelvara
