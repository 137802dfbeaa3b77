/*
 * Lays out three rows in a narrow list, one with a long main text, one with a long secondary text
 * and one with neither, and asks for the tooltip over each.
 */
#include "features/widgets/editor_row_delegate.h"
#include "features/widgets/editor_row_list.h"
#include "support/list_tooltip.h"
#include "widgets/elided_text.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QStandardItemModel>
#include <QTest>

using namespace kelvara;

// A row of a form's list (a nebula's hexes) whose main or secondary text is cut with "…" shows
// that text whole in its tooltip; a row shown whole has none.
TEST(EditorRowDelegate, ACutTextShowsWholeInItsTooltip)
{
    const QString longMain = QStringLiteral("00-0101 · The Extraordinarily Long-Named Binary Star System of Far Vessaly");
    // The tags check that markup in a text is shown as typed, not rendered.
    const QString longSecondary = QStringLiteral("Inside the nebula's haze, two parsecs from the <i>rim</i> and beyond");
    struct Case {
        QString main;
        QString secondary;
        QString tip;
    };
    const Case cases[] = {{longMain, QStringLiteral("Haze"), plainToolTip(longMain)},
                          {QStringLiteral("00-0102"), longSecondary, plainToolTip(longSecondary)},
                          {QStringLiteral("00-0103"), QStringLiteral("Haze"), QString()}};
    QStandardItemModel model;
    for (const Case& c : cases) {
        auto* item = new QStandardItem(c.main);
        item->setData(QStringLiteral("1"), EditorRowList::leadingTextRole);
        item->setData(c.secondary, EditorRowList::secondaryTextRole);
        model.appendRow(item);
    }
    QListView list;
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    list.setItemDelegate(new EditorRowDelegate(&list));
    list.setModel(&model);
    // The narrow width is what cuts the long texts; a much wider list would leave no row with a
    // tooltip.
    list.resize(260, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    for (int row = 0; row < model.rowCount(); ++row) {
        SCOPED_TRACE(row);
        // Row rectangles are read only once the window is exposed, when the list has its final
        // layout.
        const QRect rect = list.visualRect(model.index(row, 0));
        EXPECT_EQ(test::tooltipAt(list, QPoint(rect.right() - 10, rect.center().y())), cases[row].tip);
    }
}
