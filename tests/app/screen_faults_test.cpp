// The checks the sweep of screens runs on every window find each kind of fault on a small window
// that shows it, and let pass the same window where the text or chips are cut with a sign.
#include "support/screen_faults.h"

#include "widgets/chip.h"
#include "widgets/chip_row.h"
#include "widgets/elided_text.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTest>

#include <functional>
#include <memory>

using namespace kelvara;

namespace {

// 64 characters, which need far more than the 120 to 200 pixels of the windows that show them
// whole; the cases of cut text rest on that.
const QString longText = QStringLiteral("The Extraordinarily Long-Named Binary Star System of Far Vessaly");

// Takes the names in turn and starts over after the seventh, so a count of 7 gives seven different
// chips and an eighth would be "Abandoned-colony" again.
QList<Chip*> tagChips(int count)
{
    static const char* const names[] = {"Abandoned-colony", "Alien-ruins", "Badlands-world", "Bubble-cities",
                                        "Civil-war",        "Anarchists",  "Beastmasters"};
    QList<Chip*> chips;
    // The 7 is the length of `names`; the two have to change together, or the index runs past the
    // array or skips names.
    for (int i = 0; i < count; ++i)
        chips << worldTagChip(QString::fromLatin1(names[i % 7]));
    return chips;
}

// A row of the given widgets in a window of a fixed width.
void rowOf(QWidget& window, const QList<QWidget*>& widgets, int width)
{
    // A layout made on the window hands the widgets added to it to that window as children, so
    // they are deleted with it and the builders need not keep them.
    auto* layout = new QHBoxLayout(&window);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The stretch takes up the width left over, so that widgets narrower than the window keep
    // their own size instead of being spread across it.
    layout->addStretch();
    // A fixed size keeps the layout from widening the window to its contents' minimum. The widgets
    // have to be squeezed instead, which is what brings the faults out.
    window.setFixedSize(width, 80);
}

// A label that a layout may make narrower than its text, as the cut cases need.
QLabel* squeezableLabel(const QString& text)
{
    auto* label = new QLabel(text);
    // Without this, the label's minimum size hint, the full width of its one line, would hold the
    // layout back. An explicit minimum takes the hint's place.
    label->setMinimumWidth(1);
    return label;
}

// The list has one row, row 0, and no parent until rowOf puts it in a window.
QListWidget* listOf(const QString& text)
{
    auto* list = new QListWidget;
    list->addItem(text);
    return list;
}

// Draws each row's whole text from the row's middle, past its right edge.
class OverflowingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Neither elides the text nor clips it to the row, so a long text that starts at the row's
    // middle runs out over the right edge.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->drawText(option.rect.center().x(), option.rect.bottom() - 2, index.data().toString());
    }
    // Claims 40 pixels whatever the text, so the list takes its row to fit and shows no horizontal
    // scroll bar. The fault then appears in the painting alone, not in the sizes.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {40, 20}; }
};

// One line of a test's table: a window to build and what the check has to say about it.
struct Case {
    // Names the case in failure messages, since all cases of a table run inside one test.
    const char* what;
    // Gets an empty window that is not shown yet, and fills it.
    std::function<void(QWidget& window)> build;
    // A piece of the fault found; empty when the window shows none.
    const char* fault;
};

// Builds the case's window, shows it and expects `check` to find the case's fault in it, or none.
void expectFault(const Case& test, const std::function<std::vector<std::string>(QWidget&)>& check)
{
    // Each case has a window of its own, destroyed with its widgets on return, so nothing carries
    // over to the next case.
    auto window = std::make_unique<QWidget>();
    test.build(*window);
    window->show();
    // A failed ASSERT leaves this function but not the caller's loop, so the remaining cases still
    // run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get())) << test.what;
    // Runs the event loop a little longer, so that layout and paint events still queued after the
    // window appears are handled before the check looks.
    QTest::qWait(20);
    std::string all;
    for (const std::string& fault : check(*window))
        all += fault + '\n';
    // The empty case needs its own branch: find("") succeeds in every string, so a window with
    // unexpected faults would pass. A clean window must give no finding at all, while a faulty one
    // may give others besides the expected one.
    if (std::string(test.fault).empty())
        EXPECT_TRUE(all.empty()) << test.what << ":\n" << all;
    else
        EXPECT_NE(all.find(test.fault), std::string::npos) << test.what << ":\n" << all;
}

} // namespace

// Most faults stand beside a near twin that must pass, so that the checks are held to both finding
// the fault and leaving the signed cut alone.
TEST(ScreenFaults, FindEachFaultAndLetTheSignedCutsPass)
{
    const Case cases[] = {
        {"a label cut short", [](QWidget& w) { rowOf(w, {squeezableLabel(longText)}, 150); }, "with no …"},
        {"a label cut to … with the whole text as tooltip",
         [](QWidget& w) {
             // The label is made empty first because the text is cut with the label's own font
             // metrics. At 100 pixels it fits the 150 pixel window, so the layout does not cut it
             // a second time.
             QLabel* label = squeezableLabel(QString());
             label->setText(label->fontMetrics().elidedText(longText, Qt::ElideRight, 100));
             label->setToolTip(longText);
             rowOf(w, {label}, 150);
         },
         ""},
        {"a label cut to … without a tooltip",
         [](QWidget& w) {
             // The same label as in the case before, less the tooltip; that difference alone makes
             // the fault.
             QLabel* label = squeezableLabel(QString());
             label->setText(label->fontMetrics().elidedText(longText, Qt::ElideRight, 100));
             rowOf(w, {label}, 150);
         },
         "without its whole text as tooltip"},
        {"a button narrower than its caption",
         [](QWidget& w) {
             auto* button = new QPushButton(longText);
             // A button resists shrinking as a label does. The minimum of 1 replaces its minimum
             // size hint, and the Ignored policy makes the layout disregard the width its caption
             // asks for.
             button->setMinimumWidth(1);
             button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
             rowOf(w, {button}, 150);
         },
         "is cut at"},
        {"chips squeezed to fit a row",
         [](QWidget& w) {
             // A QList<Chip*> does not convert to the QList<QWidget*> that rowOf takes, so the
             // pointers are copied over one by one.
             QList<QWidget*> chips;
             for (Chip* chip : tagChips(7))
                 chips << chip;
             rowOf(w, chips, 300);
         },
         "squeezed instead of counted"},
        {"a chip row that counts what it leaves out",
         [](QWidget& w) {
             // The same seven chips in the same 300 pixel window, but held by a ChipRow, which has
             // to count the chips it cannot show.
             auto* row = new ChipRow(5);
             row->setChips(tagChips(7));
             row->setFixedWidth(280);
             rowOf(w, {row}, 300);
         },
         ""},
        {"a chip hidden without a count",
         [](QWidget& w) {
             const QList<Chip*> chips = tagChips(3);
             rowOf(w, {chips[0], chips[1], chips[2]}, 500);
             // Hidden explicitly, the chip stays hidden when its window is shown. No widget here
             // counts it, hence "1 chips hidden but 0 counted".
             chips[2]->hide();
         },
         "1 chips hidden but 0 counted"},
        {"a list whose row is wider than it", [](QWidget& w) { rowOf(w, {listOf(longText)}, 200); },
         "a horizontal scroll bar shown"},
        {"a page wider than its scroll area, with no scroll bar",
         [](QWidget& w) {
             auto* area = new QScrollArea;
             area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
             auto* page = new QWidget;
             // The page keeps its 600 pixels inside a 200 pixel window, and with the bar switched
             // off above, the part beyond the edge cannot be reached.
             page->setFixedSize(600, 20);
             area->setWidget(page);
             rowOf(w, {area}, 200);
         },
         "has no scroll bar to show the rest"},
        {"a list whose delegate paints past its edge",
         [](QWidget& w) {
             QListWidget* list = listOf(longText);
             // setItemDelegate does not take ownership, so the list is made the delegate's parent
             // to have it deleted.
             list->setItemDelegate(new OverflowingDelegate(list));
             rowOf(w, {list}, 200);
         },
         "paints past the view's edges"},
        {"a list whose rows fit", [](QWidget& w) { rowOf(w, {listOf(QStringLiteral("Regina"))}, 200); }, ""},
    };
    for (const Case& test : cases)
        expectFault(test, [](QWidget& window) { return test::screenFaults(window); });
}

// The checks for windows that show records' texts: a record's markup read as rich text by a label
// or a tooltip, a menu or tooltip larger than the screen, and a row cut with no tooltip; each found
// on a small window, and passed where the text is shown as typed or the row has its tooltip.
TEST(ScreenFaults, FindMarkupReadAsRichTextScreenWideMenusAndToolTipsAndCutRowsWithoutToolTip)
{
    // Read as rich text, the image makes a tooltip at least 4000 pixels wide. The case below looks
    // for "the tooltip is 40", which leaves room for margins: 4000 to 4099 all match.
    const QString markup = QStringLiteral("<img src='file:///etc/hostname' width=4000 height=4000><b>Bold</b>");
    // Parts of the markup as it was typed, by which the label and tooltip checks can recognise the
    // record's text.
    const QStringList pieces = {QStringLiteral("<img src='file:///etc/hostname'"), QStringLiteral("<b>Bold</b>")};
    // One word without a space, so there is no place to wrap it, and far wider than a screen.
    const QString word = QString(20000, QLatin1Char('W'));
    // An empty tip leaves the button without a tooltip, which is how the menu cases use it.
    const auto button = [](const QString& tip) {
        auto* shown = new QPushButton(QStringLiteral("Go"));
        shown->setToolTip(tip);
        return shown;
    };
    const Case cases[] = {
        {"a label that guesses its format", [&](QWidget& w) { rowOf(w, {new QLabel(markup)}, 300); },
         "reads a record's markup as rich text"},
        {"a label of plain text",
         [&](QWidget& w) {
             auto* label = squeezableLabel(markup);
             // Set before the text, so that the label never guesses the format of the markup.
             label->setTextFormat(Qt::PlainText);
             label->setText(label->fontMetrics().elidedText(markup, Qt::ElideRight, 200));
             // Tooltips guess their format too. The conversion escapes the markup, so the tooltip
             // shows the tags as they were typed.
             label->setToolTip(Qt::convertFromPlainText(markup));
             rowOf(w, {label}, 300);
         },
         ""},
        {"a tooltip of markup", [&](QWidget& w) { rowOf(w, {button(markup)}, 300); }, "the tooltip is 40"},
        {"a tooltip of one long word", [&](QWidget& w) { rowOf(w, {button(word)}, 300); },
         "px on a screen of"},
        {"a menu of a long name",
         [&](QWidget& w) {
             QPushButton* shown = button(QString());
             // setMenu does not take ownership of the menu; its parent, the button, deletes it.
             auto* menu = new QMenu(shown);
             menu->addAction(word);
             shown->setMenu(menu);
             rowOf(w, {shown}, 300);
         },
         "the menu is"},
        {"a menu of a name cut to …",
         [&](QWidget& w) {
             QPushButton* shown = button(QString());
             auto* menu = new QMenu(shown);
             menu->addAction(shown->fontMetrics().elidedText(word, Qt::ElideRight, 300));
             shown->setMenu(menu);
             rowOf(w, {shown}, 300);
         },
         ""},
        {"a row cut with no tooltip", [&](QWidget& w) { rowOf(w, {listOf(longText)}, 120); },
         "is cut and shows no tooltip"},
        {"a row cut with its tooltip",
         [&](QWidget& w) {
             QListWidget* list = listOf(longText);
             // The tooltip belongs to the row's item, not to the list, because it is the row that
             // is cut.
             list->item(0)->setToolTip(longText);
             rowOf(w, {list}, 120);
         },
         ""},
    };
    for (const Case& test : cases)
        expectFault(test, [&](QWidget& window) {
            // The three checks' findings are joined, so a case that expects no fault has to pass
            // all three.
            std::vector<std::string> found = test::recordMarkupReadAsRich(window, pieces);
            for (auto more : {test::menuFaults(window), test::toolTipFaults(window, pieces)})
                found.insert(found.end(), more.begin(), more.end());
            return found;
        });
}

// A pile of marks shown anywhere a text is drawn is found, as the widget or its delegate draws it;
// the same text in a field that edits it, or drawn with its marks cut, passes.
TEST(ScreenFaults, FindPilesOfMarksShownOutsideTheFieldsThatEditThem)
{
    QString pile = QStringLiteral("Z");
    // Runs through the 112 combining marks from U+0300 to U+036F and starts again: mark 112 is
    // U+0300 once more. All 400 sit on the one letter Z.
    for (int i = 0; i < 400; ++i)
        pile += QChar(char16_t(0x0300 + i % 0x70));
    pile += QStringLiteral("algo");
    const QString drawn = withMarkRunsCut(pile);
    // Draws each row's text with its marks cut, as the program's delegates do.
    class CuttingDelegate : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        // The item still holds the whole pile and the marks are cut in the painting alone, so this
        // row passes only if the check goes by what is drawn, not by the model's data.
        void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            painter->drawText(option.rect, withMarkRunsCut(index.data().toString()));
        }
    };
    const Case cases[] = {
        {"a label", [&](QWidget& w) { rowOf(w, {new QLabel(pile)}, 300); }, "QLabel \"Z"},
        {"a label with its marks cut", [&](QWidget& w) { rowOf(w, {new QLabel(drawn)}, 300); }, ""},
        {"a button", [&](QWidget& w) { rowOf(w, {new QPushButton(pile)}, 300); }, "QPushButton"},
        {"a tooltip", [&](QWidget& w) { rowOf(w, {new QPushButton(QStringLiteral("Go"))}, 300);
                                       // findChild finds the button because rowOf has already made
                                       // it the window's child.
                                       w.findChild<QPushButton*>()->setToolTip(pile); },
         "the tooltip of QPushButton"},
        {"a window title", [&](QWidget& w) { rowOf(w, {}, 300); w.setWindowTitle(pile); }, "the title of QWidget"},
        {"a row of the style's delegate", [&](QWidget& w) { rowOf(w, {listOf(pile)}, 300); }, "QListWidget, row 0"},
        {"a row of a delegate that cuts the marks",
         [&](QWidget& w) {
             QListWidget* list = listOf(pile);
             list->setItemDelegate(new CuttingDelegate(list));
             rowOf(w, {list}, 300);
         },
         ""},
        {"a combo box's entry",
         [&](QWidget& w) {
             auto* box = new QComboBox;
             box->addItem(pile);
             rowOf(w, {box}, 300);
         },
         "QComboBox \"Z"},
        {"fields that edit the text",
         [&](QWidget& w) {
             auto* box = new QComboBox;
             // Being editable is what lets this box pass; the box in the case before holds the
             // same entry, cannot be edited and is a fault.
             box->setEditable(true);
             box->addItem(pile);
             auto* notes = new QPlainTextEdit(pile);
             rowOf(w, {new QLineEdit(pile), notes, box}, 600);
         },
         ""},
        {"a read-only field", [&](QWidget& w) {
             auto* shown = new QLineEdit(pile);
             // A read-only field just shows its text, so it is held to the same rule as a label.
             shown->setReadOnly(true);
             rowOf(w, {shown}, 300);
         },
         "the read-only QLineEdit"},
    };
    for (const Case& test : cases)
        expectFault(test, [](QWidget& window) { return test::markPilesShown(window); });

    // A menu's entry, as the menu opens.
    expectFault({"a menu entry",
                 [&](QWidget& w) {
                     // Nothing in this window opens the menu, so the case goes to menuFaults
                     // rather than to markPilesShown.
                     auto* button = new QPushButton(QStringLiteral("Go"));
                     auto* menu = new QMenu(button);
                     menu->addAction(pile);
                     button->setMenu(menu);
                     rowOf(w, {button}, 300);
                 },
                 "the menu entry"},
                [](QWidget& window) { return test::menuFaults(window); });
}
