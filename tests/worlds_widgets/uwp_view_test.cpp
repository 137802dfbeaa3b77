// The world-profile line on screen: its text, the second line, wrapping and updates.
#include "worlds/widgets/uwp_view.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace kelvara {
namespace {

// Checks the text and layout of UWPView. world() supplies the profile, and the tests build views
// from it with two counts, a two-line flag and a width, then read back lineText() and sizes. One
// test refills a view through setContent(); the other compares three views, which are shown first
// so that lineHeight() measures a label that has been laid out.
WorldData world()
{
    WorldData w;
    w.uwp.starport = Starport::typeC;
    w.uwp.size = 5;
    w.uwp.atmosphere = 4;
    w.uwp.hydrographics = 3;
    w.uwp.population = 4;
    w.uwp.techLevel = TechnologyLevel::ttl7;
    w.dayLength = 30;
    w.yearLength = 4000;
    w.tradeClasses = {TradeClass::nonIndustrial};
    return w;
}

int lineHeight(const UWPView& view)
{
    // The label that is not the heading is taken as the profile line. Its height is worked out for
    // the width it has now.
    QLabel* line = nullptr;
    for (QLabel* label : view.findChildren<QLabel*>())
        if (label->text() != "UWP:")
            line = label;
    return line->heightForWidth(line->width());
}

TEST(UWPView, ShowsTheLineAndFollowsItsContent)
{
    WorldData w = world();
    UWPView view(w.uwp, 1, 12, w, false, 500);
    // The year of 4000 hours is 166.7 days and rounds to 167d; the count 12 becomes the single
    // digit C.
    EXPECT_EQ(view.lineText(), "C543400-7 — 01C D:30h\\Y:167d [Ni]");
    EXPECT_EQ(view.width(), 510);
    EXPECT_EQ(view.findChildren<QLabel*>().first()->text(), "UWP:");
    EXPECT_TRUE(view.findChildren<QLabel*>().first()->font().bold());

    w.tradeClasses.clear();
    w.uwp.bases = {Base::scoutBase};
    view.setContent(w.uwp, 0, 0, w);
    EXPECT_EQ(view.lineText(), "C543400-7 S 000 D:30h\\Y:167d []");
}

TEST(UWPView, TwoLinesBreakBeforeTheTradeClassesAndANarrowViewWraps)
{
    const WorldData w = world();
    UWPView wide(w.uwp, 0, 0, w, false, 500);
    UWPView twoLines(w.uwp, 0, 0, w, true, 500);
    UWPView narrow(w.uwp, 0, 0, w, false, 160);
    for (UWPView* view : {&wide, &twoLines, &narrow}) {
        view->adjustSize();
        view->show();
    }
    EXPECT_EQ(twoLines.lineText(), "C543400-7 — 000 D:30h\\Y:167d\n[Ni]");
    EXPECT_EQ(narrow.lineText(), wide.lineText());
    EXPECT_GT(lineHeight(twoLines), lineHeight(wide));
    EXPECT_GT(lineHeight(narrow), lineHeight(wide));
    EXPECT_EQ(narrow.width(), 170);
    EXPECT_GE(narrow.height(), narrow.minimumSizeHint().height());
}

} // namespace
} // namespace kelvara
