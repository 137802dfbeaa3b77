#include "widgets/parameter_view.h"
#include "widgets/parameters_view.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace kelvara;

namespace {

QStringList labelTexts(const QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

} // namespace

TEST(ParameterView, ShowsTitleColonAndAValueThatWrapsAndGrows)
{
    ParameterView view(QStringLiteral("Notes"), QStringLiteral("Short"), 300);
    view.show();
    EXPECT_EQ(view.width(), 310);
    EXPECT_EQ(labelTexts(view), QStringList({"Notes:", "Short"}));
    const int oneLine = view.sizeHint().height();

    view.setParameter(QString(QStringLiteral("A long value that goes on. ")).repeated(12));
    view.adjustSize();
    EXPECT_GT(view.height(), oneLine * 2);
    EXPECT_EQ(view.width(), 310);

    ParameterView untitled(QString(), QStringLiteral("x"), 100);
    EXPECT_EQ(labelTexts(untitled).first(), ":");
}

TEST(ParametersView, PairsInOneBandOfFixedHeight)
{
    ParametersView view({"Gravity", "Density"}, {"1.2 G", "5.5", "not shown"}, 400);
    EXPECT_EQ(view.size(), QSize(410, 24));
    EXPECT_EQ(labelTexts(view), QStringList({"Gravity:", "1.2 G", "Density:", "5.5"}));
    view.setParameters({"0.8 G"});
    EXPECT_EQ(view.parameters(), QStringList({"0.8 G", ""}));

    ParametersView empty({}, {}, 200);
    EXPECT_EQ(empty.size(), QSize(210, 24));
    EXPECT_TRUE(labelTexts(empty).isEmpty());
}
