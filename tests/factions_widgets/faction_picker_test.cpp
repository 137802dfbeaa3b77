// The rutter editor's owner picker: sized as a combo box sized to its contents, without measuring
// a name longer than any screen whole.
#include "factions/widgets/faction_picker.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QScreen>
#include <QStandardItemModel>

namespace kelvara {
namespace {

QIcon swatch()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkRed);
    return QIcon(pixmap);
}

// Ordinary names ask for exactly the size a combo box sized to its contents asks for.
TEST(FactionPicker, AsksForTheSizeOfAComboBoxSizedToItsNames)
{
    const QStringList names{QStringLiteral("Zhodani Consulate"), QStringLiteral("Imperium"),
                            QStringLiteral("Two Thousand Worlds of the Outer Reach"), QStringLiteral("ממשלה")};
    FactionPicker picker;
    QComboBox box;
    box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const QString& name : names) {
        picker.addItem(swatch(), name);
        box.addItem(swatch(), name);
    }
    EXPECT_EQ(picker.sizeHint(), box.sizeHint());
    EXPECT_EQ(picker.minimumSizeHint().height(), box.minimumSizeHint().height());

    FactionPicker plain;
    QComboBox plainBox;
    plainBox.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    EXPECT_EQ(plain.sizeHint(), plainBox.sizeHint());
    plain.addItem(QStringLiteral("Solomani"));
    plainBox.addItem(QStringLiteral("Solomani"));
    EXPECT_EQ(plain.sizeHint(), plainBox.sizeHint());
}

// The size is measured once, and again whenever the names, the font or the model change.
TEST(FactionPicker, MeasuresItsNamesAgainWhenTheyChange)
{
    FactionPicker picker;
    picker.addItem(QStringLiteral("Imperium"));
    const int shortWidth = picker.sizeHint().width();

    picker.addItem(QStringLiteral("The Imperium of the Third Expansion"));
    const int longWidth = picker.sizeHint().width();
    EXPECT_GT(longWidth, shortWidth);

    picker.setItemText(1, QStringLiteral("The Imperium of the Third Expansion, Renewed and Extended"));
    EXPECT_GT(picker.sizeHint().width(), longWidth);

    picker.removeItem(1);
    EXPECT_EQ(picker.sizeHint().width(), shortWidth);

    QFont larger = picker.font();
    larger.setPointSize(larger.pointSize() * 2);
    picker.setFont(larger);
    EXPECT_GT(picker.sizeHint().width(), shortWidth);

    QStandardItemModel other;
    other.appendRow(new QStandardItem(QStringLiteral("X")));
    picker.setModel(&other);
    EXPECT_LT(picker.sizeHint().width(), shortWidth);
    other.appendRow(new QStandardItem(QStringLiteral("The Imperium of the Third Expansion, Renewed and Extended")));
    EXPECT_GT(picker.sizeHint().width(), shortWidth);
}

// A name of 100,000 characters asks for the screen's width at most, and no less than a shorter
// name that fills it.
TEST(FactionPicker, ANameLongerThanAnyScreenAsksForTheScreensWidth)
{
    FactionPicker picker;
    picker.addItem(QStringLiteral("Imperium"));
    picker.addItem(QString(100000, QLatin1Char('w')));
    ASSERT_NE(picker.screen(), nullptr);
    EXPECT_EQ(picker.sizeHint().width(), picker.screen()->availableGeometry().width());
    EXPECT_LE(picker.minimumSizeHint().width(), 120);
}

} // namespace
} // namespace kelvara
