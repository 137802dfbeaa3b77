// Long faction names in the sidebar, in Routes, in the rutter editor's owner menu and among a
// faction list's members: a cut name ends in "…" on its left, where an Arabic or Hebrew name ends,
// a Latin name keeps its "…" on the right, and a name holding markup shows as typed in its tooltip.
#include "app/control_view.h"
#include "app/sidebar_view.h"
#include "factions/widgets/faction_list_editing_view.h"
#include "factions/widgets/rutter_editing_view.h"
#include "factions/widgets/rutters_view.h"
#include "factions_widgets/faction_screens_fixture.h"
#include "model/zozuvuzez_universe.h"
#include "support/ellipsis_side.h"
#include "widgets/elided_text.h"
#include "widgets/list_editor_model.h"
#include "widgets/menu_text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <QListView>
#include <QScrollBar>
#include <QTest>

using namespace kelvara;

namespace {

using Kind = ControlDestination::Kind;
using test::InkEnd;

const QString kArabic = QStringLiteral("اتحاد التجار المستقلين في أطراف المجرة الشمالية الكبرى والبعيدة");
const QString kHebrew = QStringLiteral("איגוד הסוחרים העצמאיים בקצה הגלקסיה הצפונית הגדולה והרחוקה");
const QString kLatin = QStringLiteral("Consolidated Interstellar Mercantile and Exploration Company");
const QString kMarkup = QStringLiteral("<img src='/etc/hostname' width=4000 height=4000> Consolidated Mercantile");

Faction faction(const QString& name)
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.category = FactionCategory::megacorporation;
    value.color = FactionColor::gold;
    return value;
}

class LongFactionNamesTest : public test::FactionScreensTest {
protected:
    LongFactionNamesTest()
    {
        const std::vector<Faction> factions{faction(kArabic), faction(kHebrew), faction(kLatin), faction(kMarkup)};
        universe().setFactions(factions);
        std::vector<Rutter> rutters;
        for (const Faction& owner : factions) {
            Rutter rutter;
            rutter.id = QUuid::createUuid();
            rutter.factionID = owner.id;
            rutter.start = {0, 0, 1, 1};
            rutter.end = {0, 0, 2, 2};
            rutters.push_back(rutter);
        }
        universe().setRutters(rutters);
        universe().save();
        showView(1100, 700);
    }

    static InkEnd expectedEnd(const QString& name) { return name == kLatin ? InkEnd::right : InkEnd::left; }

    // The tooltip of the list's row at `at`, as the mouse resting there shows it, is `name` whole.
    static void expectToolTip(QAbstractItemView& list, QPoint at, const QString& name)
    {
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list.viewport(), &help);
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), plainToolTip(name));
    }

    void openGroup()
    {
        const int header = sidebar().rowOfGroup(FactionCategory::megacorporation);
        ASSERT_GE(header, 0);
        QTest::mouseClick(sidebar().viewport(), Qt::LeftButton, {},
                          sidebar().visualRect(sidebar().model()->index(header, 0)).center());
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(LongFactionNamesTest, ACutNameInTheSidebarEndsOnTheSideItsTextEnds)
{
    openGroup();
    const QImage image = sidebar().viewport()->grab().toImage();
    image.save(QStringLiteral("/tmp/elide-sidebar.png"));
    int checked = 0;
    for (int row = 0; row < sidebar().model()->rowCount(); ++row) {
        const QString name = sidebar().model()->index(row, 0).data().toString();
        if (name != kArabic && name != kHebrew && name != kLatin)
            continue;
        SCOPED_TRACE(name.toStdString());
        ASSERT_NE(sidebar().shownText(row), name) << "the name is not cut";
        EXPECT_EQ(test::ellipsisEnd(image, sidebar().textRect(row), sidebar().fontMetrics()), expectedEnd(name));
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

TEST_F(LongFactionNamesTest, ACutOwnerInRoutesEndsOnTheSideItsTextEnds)
{
    choose(Kind::rutters);
    auto* rutters = screen<RuttersView>();
    ASSERT_NE(rutters, nullptr);
    QListView* list = rutters->list();
    const QImage image = list->viewport()->grab().toImage();
    image.save(QStringLiteral("/tmp/elide-routes.png"));
    int checked = 0;
    for (int row = 0; row < rutters->model()->rowCount(); ++row) {
        const QString title = rutters->model()->rowContent(row).title;
        if (title != kArabic && title != kHebrew && title != kLatin)
            continue;
        SCOPED_TRACE(title.toStdString());
        const QRect rect = list->visualRect(rutters->model()->index(row));
        // The title's line, right of the faction's swatch.
        const QRect line(rect.left() + 28, rect.top() + 4, rect.width() - 28, list->fontMetrics().height() + 2);
        EXPECT_EQ(test::ellipsisEnd(image, line, list->fontMetrics()), expectedEnd(title));
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

// The tooltip of a cut name holding markup shows the name as typed, no wider than the screen.
TEST_F(LongFactionNamesTest, ACutNameWithMarkupShowsAsTypedInItsTooltip)
{
    openGroup();
    int row = 0;
    while (row < sidebar().model()->rowCount() && sidebar().model()->index(row, 0).data().toString() != kMarkup)
        ++row;
    ASSERT_LT(row, sidebar().model()->rowCount());
    ASSERT_NE(sidebar().shownText(row), kMarkup);
    const QPoint at = sidebar().textRect(row).center();
    QHelpEvent help(QEvent::ToolTip, at, sidebar().viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(sidebar().viewport(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), plainToolTip(kMarkup));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible()) {
            EXPECT_LE(widget->width(), sidebar().screen()->geometry().width());
            EXPECT_LE(widget->height(), sidebar().screen()->geometry().height());
        }
    }
    QToolTip::hideText();
}

// The rutter editor's owner menu lists each long name cut at its own end, no wider than a menu of
// record names, with the whole name as the entry's tooltip; the chosen owner stays whole.
TEST_F(LongFactionNamesTest, TheOwnerMenuCutsLongNamesAtTheirOwnEndsWithinABoundedWidth)
{
    // Names twice as long as the fixture's: longer than the form has room for.
    std::vector<Faction> factions = universe().factions();
    for (Faction& faction : factions)
        faction.name += QLatin1Char(' ') + faction.name;
    universe().setFactions(factions);
    auto doubled = [](const QString& name) { return name + QLatin1Char(' ') + name; };
    const QString arabic = doubled(kArabic);
    const QString hebrew = doubled(kHebrew);
    const QString latin = doubled(kLatin);
    const QString markup = doubled(kMarkup);
    choose(Kind::rutters);
    auto* rutters = screen<RuttersView>();
    ASSERT_NE(rutters, nullptr);
    rutters->selectRecordAt(0);
    QCoreApplication::processEvents();
    auto* form = qobject_cast<RutterEditingView*>(rutters->editor());
    ASSERT_NE(form, nullptr);
    FactionPicker* picker = form->factionPicker();
    const QString owner = picker->currentText();
    ASSERT_TRUE(owner == arabic || owner == hebrew || owner == latin || owner == markup);

    picker->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView* list = picker->view();
    QWidget* popup = list->window();
    ASSERT_TRUE(popup->isVisible());
    // No wider than the picker or a menu of record names with its swatches, margins and scroll bar.
    EXPECT_LE(popup->width(), std::max(picker->width(), recordEntryWidth(*list) + 100));
    EXPECT_LE(popup->width(), picker->screen()->availableGeometry().width());
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "the entries are wider than their list";

    const QImage image = list->viewport()->grab().toImage();
    image.save(QStringLiteral("/tmp/picker-owners.png"));
    int checked = 0;
    for (int row = 0; row < picker->count(); ++row) {
        const QString name = picker->itemText(row);
        if (name != arabic && name != hebrew && name != latin && name != markup)
            continue;
        SCOPED_TRACE(name.toStdString());
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        ASSERT_TRUE(list->viewport()->rect().contains(rect));
        // The swatch is drawn at the row's start, the name after it.
        if (name != markup) {
            const QRect line = rect.adjusted(picker->iconSize().width() + 12, 0, 0, 0);
            const InkEnd expected = name == latin ? InkEnd::right : InkEnd::left;
            EXPECT_EQ(test::ellipsisEnd(image, line, list->fontMetrics()), expected);
        }
        expectToolTip(*list, rect.center(), name);
        ++checked;
    }
    EXPECT_EQ(checked, 4);
    QToolTip::hideText();
    picker->hidePopup();
    EXPECT_EQ(picker->currentText(), owner);
}

// The members of a faction list: a cut name ends on the side its text ends, whole in its tooltip.
TEST_F(LongFactionNamesTest, ACutMemberOfAFactionListEndsOnTheSideItsTextEnds)
{
    FactionListEditingView editor(universe(), std::nullopt);
    editor.resize(380, 600);
    editor.show();
    QCoreApplication::processEvents();
    QListView* list = editor.factionsList();
    ASSERT_TRUE(list->isVisible());
    const QImage image = list->viewport()->grab().toImage();
    image.save(QStringLiteral("/tmp/picker-members.png"));
    // The check box and the swatch are drawn at the row's start, the name after them.
    const int nameStart = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list)
                          + list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list) + 20;
    int checked = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QString name = list->model()->index(row, 0).data().toString();
        if (name != kArabic && name != kHebrew && name != kLatin)
            continue;
        SCOPED_TRACE(name.toStdString());
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        EXPECT_EQ(test::ellipsisEnd(image, rect.adjusted(nameStart, 0, 0, 0), list->fontMetrics()), expectedEnd(name));
        expectToolTip(*list, rect.center(), name);
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    QToolTip::hideText();
}
