// Lists of record names that a picker pops up: a cut name ends in "…" on the side its text ends,
// on the left of an Arabic or Hebrew name, and shows whole as typed in its row's tooltip.
#include "widgets/elided_text.h"
#include "widgets/system_picker_popup.h"

#include "support/ellipsis_side.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHelpEvent>
#include <QListView>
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
