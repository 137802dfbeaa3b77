// Lists of record names that a picker pops up: a cut name ends in "…" on the side its text ends,
// on the left of an Arabic or Hebrew name, and shows whole as typed in its row's tooltip.
#include "widgets/elided_text.h"
#include "widgets/record_name_delegate.h"
#include "widgets/system_picker_popup.h"

#include "support/ellipsis_side.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QListView>
#include <QStandardItemModel>
#include <QToolTip>

using namespace kelvara;
using kelvara::test::InkEnd;

namespace {

const QString kArabic = QStringLiteral("مجموعة النجوم البعيدة في أطراف المجرة الشمالية الكبرى والبعيدة جداً عن المركز");
const QString kHebrew = QStringLiteral("מערכת הכוכבים הרחוקה בקצה הגלקסיה הצפונית הגדולה והרחוקה מאוד מן המרכז");
const QString kLatin = QStringLiteral("The Extraordinarily Long Name of a Distant Star System at the <b>Rim</b>");

} // namespace

TEST(RecordNameLists, TheSystemPickerCutsEachNameAtItsOwnEndWithTheWholeNameAsTooltip)
{
    QWidget anchor;
    anchor.resize(280, 30);
    anchor.show();
    SystemPickerPopup popup(&anchor);
    const QStringList names{kArabic, kHebrew, kLatin, QStringLiteral("Regina")};
    popup.setEntries(names, {{0, 0, 1, 1}, {0, 0, 1, 2}, {0, 0, 1, 3}, {0, 0, 1, 4}});
    popup.popUp(&anchor, -1);
    QCoreApplication::processEvents();
    QListView* list = popup.list();
    const QImage image = list->viewport()->grab().toImage();
    image.save(QStringLiteral("/tmp/picker-systems.png"));

    struct Case {
        QString name;
        InkEnd end;
    };
    for (const Case& c : {Case{kArabic, InkEnd::left}, Case{kHebrew, InkEnd::left}, Case{kLatin, InkEnd::right},
                          Case{QStringLiteral("Regina"), InkEnd::neither}}) {
        SCOPED_TRACE(c.name.toStdString());
        const int row = int(names.indexOf(c.name));
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        ASSERT_TRUE(list->viewport()->rect().contains(rect));
        const InkEnd end = test::ellipsisEnd(image, rect, list->fontMetrics());
        if (c.end == InkEnd::neither)
            EXPECT_NE(end, InkEnd::left) << "a name that fits is drawn whole";
        else
            EXPECT_EQ(end, c.end);

        QHelpEvent help(QEvent::ToolTip, rect.center(), list->viewport()->mapToGlobal(rect.center()));
        QCoreApplication::sendEvent(list->viewport(), &help);
        if (c.end == InkEnd::neither) {
            EXPECT_FALSE(help.isAccepted()) << "a name drawn whole has no tooltip";
        } else {
            ASSERT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), plainToolTip(c.name));
        }
    }
    QToolTip::hideText();
    // The name chosen is the whole name, however it was drawn.
    EXPECT_EQ(popup.shownName(0), kArabic);
}

// A list keeps the cuts it drew: what a row shows follows its name, its width and its font all the
// same, and the text is placed where the style places the whole name.
TEST(RecordNameLists, ARowShowsItsNameAsItIsNowWhateverItShowedBefore)
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(kLatin));
    QListView list;
    list.setModel(&model);
    auto* delegate = new RecordNameDelegate(&list);
    list.setItemDelegate(delegate);
    list.resize(300, 200);
    list.show();
    QCoreApplication::processEvents();
    const QModelIndex row = model.index(0, 0);

    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.widget = &list;
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.rect = QRect(0, 0, 160, 24);
    auto shownIn = [&](int width) {
        option.rect.setWidth(width);
        return delegate->shownText(option, row);
    };
    auto expected = [&](const QString& text, int width) {
        option.rect.setWidth(width);
        return elidedText(text, QFontMetrics(option.font), delegate->textRect(option, row).width()).shown;
    };

    const QString narrow = shownIn(160);
    EXPECT_TRUE(narrow.contains(QChar(0x2026)));
    EXPECT_EQ(narrow, expected(kLatin, 160));
    EXPECT_EQ(shownIn(260), expected(kLatin, 260)) << "a wider row shows more of the name";
    EXPECT_NE(shownIn(260), narrow);

    model.item(0)->setText(QStringLiteral("Regina"));
    EXPECT_EQ(shownIn(160), QStringLiteral("Regina")) << "a renamed row shows its new name";
    model.item(0)->setText(kHebrew);
    EXPECT_EQ(shownIn(160), expected(kHebrew, 160));

    QFont larger = option.font;
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    model.item(0)->setFont(larger);
    EXPECT_EQ(shownIn(160), elidedText(kHebrew, QFontMetrics(larger), delegate->textRect(option, row).width()).shown)
        << "a row in another font is cut in that font";

    // The row's text takes the width the style gives the whole name, though the style is given
    // only the name's beginning.
    const QString huge = QString(20000, QChar(u'W'));
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    for (const QString& name : {huge, kLatin, kArabic, QStringLiteral("Regina")}) {
        for (const int width : {40, 160, 400}) {
            SCOPED_TRACE(QStringLiteral("%1 letters in %2 pixels").arg(name.size()).arg(width).toStdString());
            model.item(0)->setText(name);
            option.rect.setWidth(width);
            QStyleOptionViewItem whole = option;
            whole.text = name;
            whole.font = larger;
            whole.fontMetrics = QFontMetrics(larger);
            const QRect placed = delegate->textRect(option, row);
            const QRect styled = list.style()->subElementRect(QStyle::SE_ItemViewItemText, &whole, &list);
            EXPECT_EQ(placed.left(), styled.left() + margin);
            EXPECT_EQ(placed.right(), styled.right() - margin);
        }
    }
}
