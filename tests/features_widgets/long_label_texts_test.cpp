// Labels whose texts and categories are long, right-to-left or hold markup: the list cuts them
// with "…" at the text's own end and shows them whole, as typed, in a tooltip; the "Existing"
// category menu keeps its entries to a bounded width.
#include "feature_screens_fixture.h"
#include "features/widgets/starmap_label_editing_view.h"
#include "support/ellipsis_side.h"
#include "widgets/elided_text.h"
#include "widgets/menu_text.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

using namespace kelvara;

namespace {

using test::InkEnd;

const QString kArabic = QStringLiteral("الممر التجاري الكبير بين النجوم البعيدة في أطراف المجرة الشمالية");
const QString kHebrew = QStringLiteral("נתיב הסחר הגדול בין הכוכבים הרחוקים בקצה הגלקסיה הצפונית");
const QString kLatin = QStringLiteral("The Great Trade Corridor Between the Distant Stars of the Northern Rim");
const QString kMarkup = QStringLiteral("<img src='/etc/hostname' width=4000 height=4000> and a long tail of words after it");
const QString kLongCategory = QStringLiteral("Trade & ") + QString(100, QLatin1Char('W'));

StarmapLabel label(const QString& text, const QString& category = QString())
{
    StarmapLabel value;
    value.id = QUuid::createUuid();
    value.text = text;
    value.size = 12;
    value.category = category;
    return value;
}

class LongLabelTextsTest : public test::FeatureScreensTest {
protected:
    LongLabelTextsTest()
    {
        universe().setStarmapLabels({label(kArabic), label(kHebrew), label(kLatin), label(kMarkup, kLongCategory)});
        universe().save();
        showView(1100, 700);
        choose(ControlDestination::Kind::labels);
    }

    ListEditorScreen& labels() { return *screen<StarmapLabelsView>(); }

    int rowOf(const QString& title)
    {
        for (int row = 0; row < labels().model()->rowCount(); ++row)
            if (labels().model()->rowContent(row).title == title)
                return row;
        return -1;
    }
    // The title's line, right of the label's swatch.
    QRect titleLine(int row)
    {
        const QRect rect = labels().list()->visualRect(labels().model()->index(row));
        return QRect(rect.left() + 28, rect.top() + 4, rect.width() - 28, labels().list()->fontMetrics().height() + 2);
    }
};

} // namespace

TEST_F(LongLabelTextsTest, ACutTitleEndsOnTheSideItsTextEnds)
{
    QListView& list = *labels().list();
    const QImage image = list.viewport()->grab().toImage();
    image.save(QStringLiteral("/tmp/elide-labels.png"));
    for (const QString& text : {kArabic, kHebrew, kLatin}) {
        SCOPED_TRACE(text.toStdString());
        const int row = rowOf(text);
        ASSERT_GE(row, 0);
        EXPECT_EQ(test::ellipsisEnd(image, titleLine(row), list.fontMetrics()),
                  text == kLatin ? InkEnd::right : InkEnd::left);
    }
}

// The tooltip over a cut title gives it whole and as typed; over a title shown whole there is none.
TEST_F(LongLabelTextsTest, ACutTitleShowsWholeAsTypedInItsTooltip)
{
    QListView& list = *labels().list();
    for (const QString& text : {kMarkup, kLatin}) {
        SCOPED_TRACE(text.toStdString());
        const int row = rowOf(text);
        ASSERT_GE(row, 0);
        const QPoint at = titleLine(row).center();
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list.viewport(), &help);
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), plainToolTip(text));
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible()) {
                EXPECT_LE(widget->width(), list.screen()->geometry().width());
            }
        }
        QToolTip::hideText();
    }
}

// A 108-letter category is cut to the menu's bounded width with its "&" as typed, gives its whole
// text as the entry's tooltip, and choosing it takes the whole category.
TEST_F(LongLabelTextsTest, TheExistingMenuCutsALongCategoryAndChoosesItWhole)
{
    auto* editor = qobject_cast<StarmapLabelEditingView*>(labels().editor());
    ASSERT_NE(editor, nullptr);
    QString entry;
    QString tip;
    int menuWidth = 0;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        menuWidth = menu->width();
        if (!menu->actions().isEmpty()) {
            QAction* action = menu->actions().constFirst();
            entry = action->text();
            tip = action->toolTip();
            EXPECT_TRUE(menu->toolTipsVisible());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        menu->close();
    });
    QTest::mouseClick(editor->existingButton(), Qt::LeftButton);
    EXPECT_TRUE(entry.startsWith(QStringLiteral("Trade && WWW"))) << entry.toStdString();
    EXPECT_TRUE(entry.endsWith(QStringLiteral("…"))) << entry.toStdString();
    EXPECT_EQ(tip, plainToolTip(kLongCategory));
    EXPECT_GT(menuWidth, 0);
    EXPECT_LE(menuWidth, recordEntryWidth(*editor) + 120);
    EXPECT_EQ(editor->categoryField()->text(), kLongCategory);
}
