/*
 * Opens entries of the UWP reference view and compares what they show with fixed titles, codes and
 * row counts. Rows are read through the layout of an entry's body, which is null in a new view, so
 * setExpanded(true) comes before any look at codes. The view holds a universe by pointer and
 * reacts to setData on it, which changes the rows of an open entry. The last two tests show the
 * window, because keyboard focus and final geometry depend on that.
 */
#include "worlds/widgets/uwp_reference_view.h"
#include "worlds/widgets/uwp_reference_view_entry.h"

#include "model/zozuvuzez_universe.h"
#include "worlds/uwp_reference.h"
#include "support/font_sets.h"
#include "support/main_world_hex.h"
#include "support/screen_faults.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTest>
#include <QToolButton>

using namespace kelvara;

namespace {

// The universes here are built on this folder and then filled, where a test needs data, through
// setData.
const UniverseFolder kNowhere(QStringLiteral("/nonexistent-documents"));

HexData hexWithMainWorld(TechnologyLevel level)
{
    return test::hexWithMainWorld({}, QString(), QString(), level);
}

// Counts the items of the body's layout, whatever they hold. An entry without a body counts as 0
// rows.
int rowCount(const UWPReferenceViewEntry* entry)
{
    return entry->body() ? entry->body()->layout()->count() : 0;
}

// Collects the text of the first label found inside each row, in layout order. findChild looks at
// descendants and not at the row itself, so a row that is a bare label adds nothing, nor does a
// layout item without a widget. The list can therefore be shorter than rowCount. The body is used
// unchecked: the entry must have been opened before.
QStringList codesShown(const UWPReferenceViewEntry* entry)
{
    QStringList codes;
    QLayout* layout = entry->body()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* row = layout->itemAt(i)->widget();
        if (auto* label = row ? row->findChild<QLabel*>() : nullptr)
            codes << label->text();
    }
    return codes;
}

} // namespace

TEST(UWPReferenceView, EntriesInOrderAllClosedAtFirst)
{
    ZozuvuzezUniverse universe(kNowhere);
    UWPReferenceView view(&universe);
    QStringList titles;
    for (const UWPReferenceViewEntry* entry : view.entries()) {
        titles << entry->title();
        EXPECT_FALSE(entry->isExpanded());
        // A closed entry has no body yet, so building the view creates no rows.
        EXPECT_EQ(entry->body(), nullptr);
    }
    // The lists are compared whole, so a missing, added or moved entry fails. The double spaces
    // are part of the titles, and view.entry() in the tests below takes titles spelled this way.
    EXPECT_EQ(titles, (QStringList{"Starport", "Size", "Atmosphere", "Hydrographics", "Population",
                                   "Government", "Law Level", "Tech Level", "Bases", "Trade Codes",
                                   "Importance  {Ix}", QString::fromUtf8("Economic  (Ex) \u2192 (RLI+E)"),
                                   QString::fromUtf8("Cultural  [Cx] \u2192 [HASS]"), "Nobility",
                                   "Resource Units", "eHex"}));
    EXPECT_EQ(view.headerLine()->text(), UWPReference::headerLine());
    EXPECT_EQ(view.minimumSize(), QSize(360, 400));
}

TEST(UWPReferenceView, OpenedEntriesShowTheirRows)
{
    ZozuvuzezUniverse universe(kNowhere);
    UWPReferenceView view(&universe);
    struct Case {
        QString title;
        int rows;
        QString last;
    };
    // Notes and captions count as rows: population and eHex open with a note, bases too, and
    // the trade codes have one caption per group.
    const Case cases[] = {
        {"Size", 17, "G"},      {"Law Level", 19, "J"}, {"Hydrographics", 11, "A"},
        {"Population", 17, "F"}, {"Bases", 12, "W"},   {"Trade Codes", 56, "Rs"},
        {"Nobility", 10, "H"},   {"eHex", 35, "Z"},
    };
    for (const Case& c : cases) {
        UWPReferenceViewEntry* entry = view.entry(c.title);
        // Stops the test on an unknown title, before the null entry is dereferenced.
        ASSERT_NE(entry, nullptr) << c.title.toStdString();
        entry->setExpanded(true);
        EXPECT_EQ(rowCount(entry), c.rows) << c.title.toStdString();
        EXPECT_EQ(codesShown(entry).last(), c.last) << c.title.toStdString();
        // Checked on all the listed entries, although just those that run past H could show a gap
        // there.
        EXPECT_FALSE(codesShown(entry).contains("I")) << c.title.toStdString();
    }
}

TEST(UWPReferenceView, TechLevelsFollowTheUniversesNotation)
{
    ZozuvuzezUniverse universe(kNowhere);
    UWPReferenceView view(&universe);
    // This pointer is used through all the changes of data and universe below, so the view has to
    // keep its entry objects and replace the rows inside them.
    UWPReferenceViewEntry* techLevels = view.entry("Tech Level");
    techLevels->setExpanded(true);
    // With no data there is no main world to take a notation from, and the entry falls back to
    // eight codes, with 4+ between 4 and 5.
    EXPECT_EQ(codesShown(techLevels), (QStringList{"0", "1", "2", "3", "4", "4+", "5", "6"}));

    // The entry is open, so the new data must reach its rows without closing and opening it. TL0
    // to TL22 inclusive makes 23 rows.
    universe.setData({hexWithMainWorld(TechnologyLevel::ttl9)});
    EXPECT_EQ(rowCount(techLevels), 23);
    EXPECT_EQ(codesShown(techLevels).first(), "TL0");
    EXPECT_EQ(codesShown(techLevels).last(), "TL22");

    // Another universe, whose first system has no main world.
    ZozuvuzezUniverse other(kNowhere);
    HexData withoutMainWorld = hexWithMainWorld(TechnologyLevel::ttl9);
    // The world keeps its ttl9 level and loses just the flag, which shows that an unflagged world
    // does not decide the notation.
    withoutMainWorld.starSystem.stars.front().worlds.front().mainWorld = false;
    other.setData({withoutMainWorld});
    view.setUniverse(&other);
    EXPECT_EQ(rowCount(techLevels), 8);
    // The earlier universe no longer counts.
    universe.setData({hexWithMainWorld(TechnologyLevel::ttl10)});
    EXPECT_EQ(rowCount(techLevels), 8);

    // A closed entry keeps its rows until it opens again.
    techLevels->setExpanded(false);
    other.setData({hexWithMainWorld(TechnologyLevel::ttl1)});
    // Opening is the moment when the rows catch up: there were 8 when the entry closed, and the
    // data that arrived meanwhile calls for 23.
    techLevels->setExpanded(true);
    EXPECT_EQ(rowCount(techLevels), 23);
}

TEST(UWPReferenceView, OnlyTheHeaderLineCanBeSelected)
{
    ZozuvuzezUniverse universe(kNowhere);
    UWPReferenceView view(&universe);
    // The row labels come into being as entries open, so all entries are opened before the labels
    // are collected.
    for (UWPReferenceViewEntry* entry : view.entries())
        entry->setExpanded(true);
    const QList<QLabel*> labels = view.findChildren<QLabel*>();
    // Guards the loop below, which would pass without checking much if few labels were found.
    EXPECT_GT(labels.size(), 300);
    for (const QLabel* label : labels) {
        if (label == view.headerLine())
            EXPECT_TRUE(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        else
            EXPECT_EQ(label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard),
                      Qt::TextInteractionFlags()) << label->text().toStdString();
    }
}

TEST(UWPReferenceView, EntriesOpenFromTheKeyboard)
{
    ZozuvuzezUniverse universe(kNowhere);
    UWPReferenceView view(&universe);
    view.resize(430, 680);
    view.show();
    // QApplication::focusWidget() is null while no window of the application has the focus, so the
    // key presses below need an active window.
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

    view.entries().front()->toggle()->setFocus();
    // Keys go to whatever has the focus, not to a named toggle, so the test also follows where the
    // focus travels.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(view.entries().front()->isExpanded());
    // The first entry is open by now. Tab still lands on the second toggle, so the rows in between
    // must not take the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), view.entries().at(1)->toggle());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(view.entries().at(1)->isExpanded());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Escape must leave the window open.
    EXPECT_TRUE(view.isVisible());
}

// At the window's least size, under both font sets, the header line shows whole: on one line or
// broken between its groups, each group inside the window, and nothing in the window is cut
// without a sign.
TEST(UWPReferenceView, TheHeaderFitsTheLeastSizeUnderBothFontSets)
{
    for (const char* family : test::fontSets) {
        // The font set is put in place before the view is built, so the view is laid out with it
        // from the start.
        test::FontSet font{QString::fromLatin1(family)};
        ZozuvuzezUniverse universe(kNowhere);
        UWPReferenceView view(&universe);
        view.resize(view.minimumSize());
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // One layout pass can ask for another, so events are processed several times before sizes
        // are read.
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        QLabel& header = *view.headerLine();
        const int room = header.contentsRect().width();
        const QFontMetrics metrics(header.font());
        // A wrapped header needs enough height for all its lines and enough width for its longest
        // group, since the groups are the parts between spaces. An unwrapped header just has to
        // fit as one line.
        if (header.wordWrap()) {
            EXPECT_LE(header.heightForWidth(header.width()), header.height()) << family << ": the header's last lines are cut";
            for (const QString& group : header.text().split(QLatin1Char(' ')))
                EXPECT_LE(metrics.horizontalAdvance(group), room) << family << ": " << group.toStdString();
        } else {
            EXPECT_LE(metrics.horizontalAdvance(header.text()), room) << family << ": the header is cut";
        }
        // QRect::right() is the last column inside the rectangle, so in a parent 360 wide it may
        // be at most 359.
        EXPECT_LE(header.geometry().right(), header.parentWidget()->width() - 1) << family;
        std::string found;
        // The faults are joined first, so one failure message names them all.
        for (const std::string& fault : test::screenFaults(view))
            found += fault + '\n';
        EXPECT_TRUE(found.empty()) << family << ":\n" << found;
        // The checks above that use EXPECT do not end the test, so the picture is saved even when
        // they fail. The first word of the family name goes into the file name.
        test::saveScreenshot(view, QStringLiteral("uwp-reference-least-%1").arg(QString::fromLatin1(family).section(' ', 0, 0)));
    }
}
