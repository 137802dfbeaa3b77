#include "widgets/wrapping_row_layout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <vector>

using namespace kelvara;

namespace {

// Three controls of fixed sizes in a column: 100 x 20 and 80 x 30 at the top of their line, 120 x 20
// centred in it after a gap of 50; the row is spaced 10 and has margins of 5.
struct Column {
    QWidget widget;
    QWidget* row;
    std::array<QWidget*, 3> controls{};

    explicit Column(bool wrapping)
    {
        auto* column = new QVBoxLayout(&widget);
        column->setContentsMargins(0, 0, 0, 0);
        row = new QWidget;
        const QSize sizes[] = {{100, 20}, {80, 30}, {120, 20}};
        for (size_t i = 0; i < controls.size(); ++i) {
            controls[i] = new QWidget;
            controls[i]->setFixedSize(sizes[i]);
        }
        if (wrapping) {
            auto* layout = new WrappingRowLayout(row);
            layout->setContentsMargins(5, 5, 5, 5);
            layout->setSpacing(10);
            layout->addWidget(controls[0], 0, Qt::AlignTop);
            layout->addWidget(controls[1], 0, Qt::AlignTop);
            layout->addWidget(controls[2], 50);
        } else {
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(5, 5, 5, 5);
            layout->setSpacing(10);
            layout->addWidget(controls[0], 0, Qt::AlignTop);
            layout->addWidget(controls[1], 0, Qt::AlignTop);
            layout->addSpacing(40);
            layout->addWidget(controls[2]);
            layout->addStretch(1);
        }
        column->addWidget(row);
        column->addStretch(1);
    }

    void show(int width)
    {
        widget.resize(width, 300);
        widget.show();
        QCoreApplication::processEvents();
    }

    std::vector<QRect> geometries() const
    {
        std::vector<QRect> rects;
        for (const QWidget* control : controls)
            rects.push_back(control->geometry());
        return rects;
    }
};

} // namespace

// Where the row has room, its controls stand exactly where a QHBoxLayout with a stretch at its end
// puts them, and the row is as high.
TEST(WrappingRowLayout, LaysOutOneLineAsABoxLayoutDoes)
{
    for (const int width : {420, 600, 1000}) {
        SCOPED_TRACE(width);
        Column wrapping(true);
        Column box(false);
        wrapping.show(width);
        box.show(width);
        EXPECT_EQ(wrapping.geometries(), box.geometries());
        EXPECT_EQ(wrapping.row->height(), box.row->height());
        EXPECT_EQ(wrapping.row->sizeHint(), box.row->sizeHint());
    }
}

// Narrower than its one line, the row wraps: a control that would pass the edge starts a line of its
// own at the left margin, without its gap; the row grows to hold its lines, never wider than its
// column, down to its widest control.
TEST(WrappingRowLayout, WrapsWhatPassesTheEdgeAndGrowsInHeight)
{
    struct Case {
        int width;
        std::vector<QRect> expected;
        int height;
    };
    const Case cases[] = {
        // 5 + 100 + 10 + 80 + 50 + 120 + 5 = 370: one line.
        {370, {{5, 5, 100, 20}, {115, 5, 80, 30}, {245, 10, 120, 20}}, 40},
        // One short: the last goes under the others, its gap dropped.
        {369, {{5, 5, 100, 20}, {115, 5, 80, 30}, {5, 45, 120, 20}}, 70},
        // 5 + 100 + 10 + 80 + 5 = 200 still holds the first two.
        {200, {{5, 5, 100, 20}, {115, 5, 80, 30}, {5, 45, 120, 20}}, 70},
        // Each on a line of its own, down to the widest control and the margins.
        {199, {{5, 5, 100, 20}, {5, 35, 80, 30}, {5, 75, 120, 20}}, 100},
        {130, {{5, 5, 100, 20}, {5, 35, 80, 30}, {5, 75, 120, 20}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Column column(true);
        column.show(c.width);
        EXPECT_EQ(column.geometries(), c.expected);
        EXPECT_EQ(column.row->height(), c.height);
        EXPECT_EQ(column.row->width(), c.width);
        EXPECT_EQ(column.row->minimumSizeHint().width(), 130);
    }
}
