/*
 * Builds a titled value and a strip of title and value pairs, then reads back the texts of their
 * child labels and their sizes. The width given to a constructor is not the whole width: both
 * kinds of view come out 10 pixels wider, so 300 gives 310.
 */
#include "widgets/parameter_label.h"
#include "widgets/parameter_strip.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace kelvara;

namespace {

QStringList labelTexts(const QWidget& widget)
{
    // The texts keep the order in which findChildren meets the labels, so the lists compared below
    // also fix the order of title and value.
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

TEST(ParameterLabel, ShowsTitleColonAndAValueThatWrapsAndGrows)
{
    ParameterLabel view(QStringLiteral("Notes"), QStringLiteral("Short"), 300);
    view.show();
    EXPECT_EQ(view.width(), 310);
    EXPECT_EQ(labelTexts(view), QStringList({"Notes:", "Short"}));
    const int oneLine = view.sizeHint().height();

    // 27 characters repeated 12 times make 324, far more than one line of 300 pixels can hold.
    view.setParameter(QString(QStringLiteral("A long value that goes on. ")).repeated(12));
    view.adjustSize();
    EXPECT_GT(view.height(), oneLine * 2);
    EXPECT_EQ(view.width(), 310);

    ParameterLabel untitled(QString(), QStringLiteral("x"), 100);
    EXPECT_EQ(labelTexts(untitled).first(), ":");
}

TEST(ParameterStrip, PairsInOneBandOfFixedHeight)
{
    // The third value has no title to go with and gets no label.
    ParameterStrip view({"Gravity", "Density"}, {"1.2 G", "5.5", "not shown"}, 400);
    EXPECT_EQ(view.size(), QSize(410, 24));
    EXPECT_EQ(labelTexts(view), QStringList({"Gravity:", "1.2 G", "Density:", "5.5"}));
    // One value for two titles: the second reads back as empty text and the earlier "5.5" is gone.
    view.setParameters({"0.8 G"});
    EXPECT_EQ(view.parameters(), QStringList({"0.8 G", ""}));

    ParameterStrip empty({}, {}, 200);
    EXPECT_EQ(empty.size(), QSize(210, 24));
    EXPECT_TRUE(labelTexts(empty).isEmpty());
}
