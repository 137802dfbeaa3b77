/*
 * Drives the label form through its methods alone: a test opens it for a new label or a stored
 * one, changes values, saves, and reads back the universe and its file. The universe is the state
 * that the forms of one test share, so what one form saves shows in another's category list. The
 * form takes angles in degrees while the label holds radians, and several checks guard that
 * conversion. Whether a save replaces a label or appends one depends on finding its identifier in
 * the universe.
 */
#include "features/starmap_label_editor.h"
#include "support/temp_home.h"
#include "universe_on_disk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kelvara;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The angle is given in radians, as a label stores it. Each call makes a fresh identifier, so two
// labels with equal texts still count as different ones.
StarmapLabel storedLabel(const QString& text, double size, double angle, const QString& category = QString())
{
    return StarmapLabel{QUuid::createUuid(), text, size, FactionColor::gold, angle, {1, 0, 12, 30}, category};
}

class StarmapLabelEditorTest : public ::testing::Test {
protected:
    StarmapLabelEditorTest() : universe(home.folder()) {}

    // Members are built in the order of their declaration, so the folder exists before the
    // universe is given its path and is removed only after the universe is gone. Keep this order.
    test::TempHome home;
    ZozuvuzezUniverse universe;
};

} // namespace

TEST_F(StarmapLabelEditorTest, NewFormShowsItsDefaults)
{
    StarmapLabelEditor editor(universe);
    EXPECT_EQ(editor.title(), "Label Creation");
    EXPECT_EQ(editor.saveButtonText(), "Create Label");
    EXPECT_EQ(editor.sizeText(), "18 pt");
    EXPECT_EQ(editor.angleText(), "0°");
    EXPECT_EQ(editor.color(), FactionColor::white);
    // The new form stands at column 1, row 1 of sector 0, 0, and returns there after a label is
    // created. The universe holds no system at that hex, so its name reads "Unknown".
    EXPECT_EQ(editor.positionLine(), "00-0101 · Unknown");
    EXPECT_EQ(editor.previewText(), "Label");
    EXPECT_FALSE(editor.canSave());
    EXPECT_TRUE(editor.existingCategories().isEmpty());

    // Blanks keep the button disabled and are previewed as they are.
    editor.setText(QStringLiteral("  \n "));
    EXPECT_FALSE(editor.canSave());
    EXPECT_EQ(editor.previewText(), "  \n ");
}

TEST_F(StarmapLabelEditorTest, OpenedValuesShowBoundedAndStayUntilChanged)
{
    // The stored angle is in radians; its text, slider position and preview are in degrees.
    struct Case {
        double size;
        double angle;
        const char* sizeText;
        const char* angleText;
        int sizeSlider;
        int angleSlider;
        double previewSize;
        double previewAngle;
    };
    const double pi = std::numbers::pi;
    // The same value is shown in three ways. The text cuts the fraction towards zero and has no
    // slider bounds, while the slider rounds and stays in range: -45.7 degrees reads "-45°" but
    // puts the slider at -46, and -7 radians reads "-401°" with the slider at -180. The preview
    // size stays within 1 to 40, or 18 for NaN, and an infinite or NaN angle is previewed as 0.
    const Case cases[] = {
        {18.9, pi / 2, "18 pt", "90°", 19, 90, 18.9, 90},
        {60, -45.7 * pi / 180, "60 pt", "-45°", 60, -46, 40, -45.7},
        {4, 4 * pi, "4 pt", "720°", 8, 180, 4, 720},
        {200, -7, "200 pt", "-401°", 96, -180, 40, -7 * 180 / pi},
        {1e300, kInfinity, "9223372036854775807 pt", "9223372036854775807°", 96, 180, 40, 0},
        {-kInfinity, std::nan(""), "-9223372036854775808 pt", "0°", 8, -180, 1, 0},
        {std::nan(""), 0, "0 pt", "0°", 8, 0, 18, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeText);
        const StarmapLabel stored = storedLabel(QStringLiteral("L"), c.size, c.angle);
        universe.setStarmapLabels({stored});
        StarmapLabelEditor editor(universe, stored);
        EXPECT_EQ(editor.sizeText(), QString::fromUtf8(c.sizeText));
        EXPECT_EQ(editor.angleText(), QString::fromUtf8(c.angleText));
        EXPECT_EQ(StarmapLabelEditor::sliderPosition(editor.size(), StarmapLabelEditor::kSizeMinimum,
                                                     StarmapLabelEditor::kSizeMaximum),
                  c.sizeSlider);
        EXPECT_EQ(StarmapLabelEditor::sliderPosition(editor.angleDegrees(), StarmapLabelEditor::kAngleMinimum,
                                                     StarmapLabelEditor::kAngleMaximum),
                  c.angleSlider);
        EXPECT_DOUBLE_EQ(editor.previewPointSize(), c.previewSize);
        EXPECT_NEAR(editor.previewAngleDegrees(), c.previewAngle, 1e-9);

        // Saved without a change, size and angle are written back bit for bit.
        editor.saveLabel();
        const StarmapLabel saved = universe.starmapLabels().at(0);
        EXPECT_EQ(saved.id, stored.id);
        // NaN is unequal even to itself, so it is compared by kind first and by value only when it
        // is a number.
        EXPECT_EQ(std::isnan(saved.size), std::isnan(stored.size));
        if (!std::isnan(stored.size)) {
            EXPECT_EQ(saved.size, stored.size);
        }
        EXPECT_EQ(std::isnan(saved.angle), std::isnan(stored.angle));
        if (!std::isnan(stored.angle)) {
            EXPECT_EQ(saved.angle, stored.angle);
        }
    }
}

TEST_F(StarmapLabelEditorTest, AngleIsEditedInDegreesAndStoredInRadians)
{
    StarmapLabelEditor editor(universe);
    editor.setText(QStringLiteral("Rotated"));
    editor.setAngleDegrees(-30);
    editor.setSize(24);
    editor.saveLabel();
    ASSERT_EQ(universe.starmapLabels().size(), 1u);
    EXPECT_DOUBLE_EQ(universe.starmapLabels()[0].angle, -30 * 0.017453292519943295);

    // Whole degrees read back as they were set, although radians cannot hold them exactly.
    for (int degrees : {-180, -30, -1, 1, 7, 30, 45, 90, 179}) {
        // The text cuts fractions, so a conversion that came back as 29.999999999999996 would read
        // "29°" without some correction. The list mixes signs and sizes to catch such a loss.
        const StarmapLabel stored = storedLabel(QStringLiteral("x"), 18, degrees * 0.017453292519943295);
        EXPECT_EQ(StarmapLabelEditor(universe, stored).angleText(), QString::number(degrees) + QStringLiteral("°"));
    }
    StarmapLabelEditor reopened(universe, universe.starmapLabels()[0]);
    EXPECT_EQ(reopened.angleText(), "-30°");
    reopened.resetAngle();
    reopened.saveLabel();
    EXPECT_EQ(universe.starmapLabels()[0].angle, 0);
}

TEST_F(StarmapLabelEditorTest, SaveAppendsANewLabelReplacesAnEditedOneAndWritesTheFile)
{
    const StarmapLabel a = storedLabel(QStringLiteral("a"), 10, 0, QStringLiteral("ports"));
    const StarmapLabel b = storedLabel(QStringLiteral("b"), 11, 0);
    const StarmapLabel c = storedLabel(QStringLiteral("c"), 12, 0, QStringLiteral("Ports"));
    const StarmapLabel d = storedLabel(QStringLiteral("d"), 13, 0, QStringLiteral("Borders"));
    const StarmapLabel e = storedLabel(QStringLiteral("e"), 14, 0, QStringLiteral(" "));
    universe.setStarmapLabels({a, b, c, d, e});

    StarmapLabelEditor creating(universe);
    // Distinct texts, the empty one left out, a category of blanks kept, in case-insensitive order.
    const QStringList categories = creating.existingCategories();
    // Five labels give four categories: b has none, and "ports" and "Ports" stay apart because
    // only the sorting ignores case. Neither of those two has to come first.
    ASSERT_EQ(categories.size(), 4);
    EXPECT_EQ(categories[0], " ");
    EXPECT_EQ(categories[1], "Borders");
    EXPECT_TRUE(categories.mid(2) == (QStringList{"ports", "Ports"}) || categories.mid(2) == (QStringList{"Ports", "ports"}));

    // Saving trims the category but not the text, whose leading blank must survive.
    creating.setText(QStringLiteral(" Spinward"));
    creating.setCategory(QStringLiteral("  Routes \n"));
    creating.setColor(FactionColor::cyan);
    creating.setSize(60);
    creating.setPosition({-1, 1, 0, 99});
    creating.saveLabel();
    ASSERT_EQ(universe.starmapLabels().size(), 6u);
    const StarmapLabel created = universe.starmapLabels().back();
    EXPECT_FALSE(created.id.isNull());
    EXPECT_EQ(created.text, " Spinward");
    EXPECT_EQ(created.category, "Routes");
    EXPECT_EQ(created.size, 60);
    EXPECT_EQ(created.color, FactionColor::cyan);
    EXPECT_EQ(created.position, (GalacticCoordinates{-1, 1, 0, 99}));
    // Creating a label empties the form for the next one, back to size 18 and the default
    // position.
    EXPECT_EQ(creating.text(), "");
    EXPECT_EQ(creating.size(), 18);
    EXPECT_EQ(creating.position(), (GalacticCoordinates{0, 0, 1, 1}));
    EXPECT_TRUE(creating.existingCategories().contains("Routes"));
    EXPECT_EQ(test::universeOnDisk(universe)->starmapLabels(), universe.starmapLabels());

    // The third of six replaced in place, the others untouched.
    StarmapLabelEditor editing(universe, c);
    editing.setText(QStringLiteral("c2"));
    editing.saveLabel();
    ASSERT_EQ(universe.starmapLabels().size(), 6u);
    EXPECT_EQ(universe.starmapLabels()[2].id, c.id);
    EXPECT_EQ(universe.starmapLabels()[2].text, "c2");
    EXPECT_EQ(universe.starmapLabels()[1], b);
    EXPECT_EQ(universe.starmapLabels()[3], d);
    // Unlike creation, replacing a label leaves the form filled, so editing can go on.
    EXPECT_EQ(editing.text(), "c2");
    EXPECT_EQ(editing.title(), "Edit Label");
    EXPECT_EQ(test::universeOnDisk(universe)->starmapLabels(), universe.starmapLabels());

    // Gone meanwhile: appended under its identifier and the form reset, still editing.
    universe.setStarmapLabels({a});
    // The list now holds only a, so the identifier of c is not found and the save adds a second
    // label instead of replacing one.
    editing.saveLabel();
    ASSERT_EQ(universe.starmapLabels().size(), 2u);
    EXPECT_EQ(universe.starmapLabels()[1].id, c.id);
    EXPECT_EQ(editing.title(), "Edit Label");
    EXPECT_EQ(editing.text(), "");
}
