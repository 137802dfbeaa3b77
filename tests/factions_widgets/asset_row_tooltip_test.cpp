/*
 * Shows a narrow list of two asset rows painted by the delegate and asks for the tooltip at four
 * points: the name line and the detail line of both rows. One row has a long name and a short
 * detail, the other the reverse, so both kinds of line are tried cut and whole.
 */
#include "factions/widgets/asset_list_view.h"
#include "factions/widgets/asset_row_delegate.h"
#include "support/list_tooltip.h"
#include "widgets/elided_text.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QStandardItemModel>
#include <QTest>

using namespace kelvara;

// An asset's name or detail cut with "…" shows whole in the tooltip over its line; a line shown
// whole has none.
TEST(AssetRowDelegate, ACutNameOrDetailShowsWholeInItsTooltip)
{
    const QString longName = QStringLiteral("<b>Fleet</b> of the Consolidated Interstellar Mercantile Company");
    const QString longDetail = QStringLiteral("Military · Capital Squadron of the Spinward Marches Expeditionary Force");
    QStandardItemModel model;
    for (const auto& [name, detail] : {std::pair{longName, QStringLiteral("Military")},
                                       std::pair{QStringLiteral("Base"), longDetail}}) {
        auto* item = new QStandardItem(name);
        item->setData(detail, AssetListView::DetailRole);
        model.appendRow(item);
    }
    QListView list;
    // The list is also the delegate's parent and so deletes it; setItemDelegate does not take
    // ownership.
    list.setItemDelegate(new AssetRowDelegate(&list));
    list.setModel(&model);
    list.resize(220, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    const int nameHeight = list.fontMetrics().height();
    const QRect first = list.visualRect(model.index(0, 0));
    const QRect second = list.visualRect(model.index(1, 0));
    // Four pixels below the row's top plus half a text height hits the name; three pixels past the
    // name's height hits the detail. These offsets must follow the delegate's layout.
    const QPoint nameLine(first.center().x(), first.top() + 4 + nameHeight / 2);
    const QPoint detailLine(first.center().x(), first.top() + 4 + nameHeight + 3);
    EXPECT_EQ(test::tooltipAt(list, nameLine), plainToolTip(longName));
    EXPECT_EQ(test::tooltipAt(list, detailLine), QString());
    EXPECT_EQ(test::tooltipAt(list, nameLine + QPoint(0, second.top() - first.top())), QString());
    EXPECT_EQ(test::tooltipAt(list, detailLine + QPoint(0, second.top() - first.top())), plainToolTip(longDetail));
}
