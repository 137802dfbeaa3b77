/*
 * Drives the labels screen with keys and clicks and checks three things against each other: what
 * the form shows, what the universe holds and what is on disk. The screen tests take one label
 * through creation, selection, editing and deletion, and check that values beyond the sliders'
 * ranges survive a save. The preview tests need no universe; they hand a text straight to the
 * preview and compare its lines with font metrics, so that wrapping, cutting with "…" and the
 * tooltip stay in step.
 */
#include "feature_screens_fixture.h"
#include "features/widgets/label_preview.h"
#include "features/widgets/starmap_label_editing_view.h"
#include "features/widgets/starmap_labels_view.h"
#include "widgets/map_font.h"
#include "widgets/color_picker.h"
#include "widgets/elided_text.h"
#include "widgets/hex_position_row.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <numbers>

using namespace kelvara;

namespace {

class StarmapLabelsViewTest : public test::FeatureScreensTest {
protected:
    // Looks the form up afresh on each call, so a test that saves, deletes or selects another row
    // keeps no pointer to a form the screen may have replaced.
    StarmapLabelEditingView* editor() { return editorOf<StarmapLabelEditingView>(*screen<StarmapLabelsView>()); }

    // Opens the "Existing" menu as a click does and chooses the entry with the given text.
    bool chooseExisting(const QString& text)
    {
        bool chosen = false;
        // Queued before the click, because an open menu can hold the click in an event loop of its
        // own, and the timer then fires inside that loop. The lambda writes to a local by
        // reference and the result is read right after the click, so it has to run before the
        // click returns.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                if (action->text() == text) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    chosen = true;
                    return;
                }
            }
            // Without a matching entry the menu is closed, so that the click can return and the
            // helper reports false.
            menu->close();
        });
        QTest::mouseClick(editor()->existingButton(), Qt::LeftButton);
        return chosen;
    }
};

} // namespace

TEST_F(StarmapLabelsViewTest, OpensOnTheEditorOfANewLabel)
{
    choose(Kind::labels);
    StarmapLabelsView* labels = screen<StarmapLabelsView>();
    ASSERT_TRUE(labels);
    // With no labels stored, a "No labels yet" row stands in front of "New Label"; it goes once a
    // label is saved and returns after the last is deleted.
    EXPECT_EQ(rowTitles(*labels), (QStringList{"No labels yet", "New Label"}));
    StarmapLabelEditingView* form = editor();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title()->text(), "Label Creation");
    EXPECT_EQ(form->textField()->placeholderText(), "Label text");
    EXPECT_EQ(form->categoryField()->placeholderText(), "Category (optional)");
    EXPECT_EQ(form->colorPicker()->currentText(), "White");
    EXPECT_EQ(form->sizeText()->text(), "18 pt");
    EXPECT_EQ(form->angleText()->text(), "0°");
    EXPECT_EQ(form->positionLine()->text(), "00-0101 · Unknown");
    EXPECT_FALSE(form->existingButton()->isVisible());
    EXPECT_EQ(form->preview()->text(), "Label");
    EXPECT_EQ(form->saveButton()->text(), "Create Label");
    EXPECT_FALSE(form->saveButton()->isEnabled());
    QTest::keyClicks(form->textField(), QStringLiteral("   "));
    EXPECT_FALSE(form->saveButton()->isEnabled());
    EXPECT_EQ(form->preview()->text(), "   ");
}

TEST_F(StarmapLabelsViewTest, CreateARotatedLabelSelectAnotherComeBackAndDelete)
{
    choose(Kind::labels);
    StarmapLabelsView* labels = screen<StarmapLabelsView>();
    ASSERT_TRUE(labels);

    QTest::keyClicks(editor()->textField(), QStringLiteral("Spinward Main"));
    EXPECT_TRUE(editor()->saveButton()->isEnabled());
    EXPECT_EQ(editor()->preview()->text(), "Spinward Main");
    QTest::keyClicks(editor()->categoryField(), QStringLiteral(" Routes "));
    // One step down the colour list leads from White to the grey expected in the saved label.
    QTest::keyClick(editor()->colorPicker(), Qt::Key_Down);
    // Rotated to -39° with the keys of the angle slider; the size to its largest.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(editor()->angleSlider(), Qt::Key_PageDown);
    // Four pages of 10 lead from 0 to -40, and one step right adds 1, which gives -39.
    QTest::keyClick(editor()->angleSlider(), Qt::Key_Right);
    EXPECT_EQ(editor()->angleText()->text(), "-39°");
    EXPECT_DOUBLE_EQ(editor()->preview()->angleDegrees(), -39);
    QTest::keyClick(editor()->sizeSlider(), Qt::Key_End);
    EXPECT_EQ(editor()->sizeText()->text(), "96 pt");
    // The preview stops growing at 40 points, though the label itself is saved with 96.
    EXPECT_DOUBLE_EQ(editor()->preview()->pointSize(), 40);
    typeNumber(editor()->positionRow()->columnField(), QStringLiteral("5"));
    typeNumber(editor()->positionRow()->rowField(), QStringLiteral("7"));
    EXPECT_EQ(editor()->positionLine()->text(), "00-0507 · Unknown");
    // The first label is saved with the keyboard, the second further down with the mouse, so both
    // ways are covered.
    editor()->saveButton()->setFocus();
    QTest::keyClick(editor()->saveButton(), Qt::Key_Return);

    ASSERT_EQ(universe().starmapLabels().size(), 1u);
    const StarmapLabel spinward = universe().starmapLabels()[0];
    EXPECT_EQ(spinward.text, "Spinward Main");
    // Typed as " Routes ", saved without the blanks around it.
    EXPECT_EQ(spinward.category, "Routes");
    EXPECT_EQ(spinward.color, FactionColor::grey);
    EXPECT_EQ(spinward.size, 96);
    // The form works in whole degrees while the label holds radians: -39° is stored as about
    // -0.68.
    EXPECT_DOUBLE_EQ(spinward.angle, -39 * std::numbers::pi / 180);
    EXPECT_EQ(spinward.position, (GalacticCoordinates{0, 0, 5, 7}));
    // Saving the form must change both the universe in memory and what is stored, and the two must
    // agree.
    EXPECT_EQ(onDisk()->starmapLabels(), universe().starmapLabels());
    EXPECT_EQ(rowTitles(*labels), (QStringList{"Spinward Main", "New Label"}));
    EXPECT_EQ(rowDetails(*labels, 0), (QStringList{"00-0507 · 96 pt · Routes"}));
    // Reset for the next label, which can take the existing category from the menu.
    EXPECT_EQ(editor()->textField()->text(), "");
    EXPECT_EQ(editor()->angleText()->text(), "0°");
    EXPECT_EQ(editor()->angleSlider()->value(), 0);
    // The button was hidden while no label had a category; the one just saved brings it out.
    ASSERT_TRUE(editor()->existingButton()->isVisible());
    QTest::keyClicks(editor()->textField(), QStringLiteral("Trailing"));
    EXPECT_TRUE(chooseExisting(QStringLiteral("Routes")));
    EXPECT_EQ(editor()->categoryField()->text(), "Routes");
    QTest::mouseClick(editor()->saveButton(), Qt::LeftButton);
    // The row also proves that position and size were reset: the first label's 0507 and 96 pt are
    // back to 0101 and 18 pt, which nobody entered for this one.
    EXPECT_EQ(rowDetails(*labels, 1), (QStringList{"00-0101 · 18 pt · Routes"}));

    clickRow(*labels, 0);
    EXPECT_EQ(editor()->title()->text(), "Edit Label");
    EXPECT_EQ(editor()->saveButton()->text(), "Save Changes");
    EXPECT_EQ(editor()->angleText()->text(), "-39°");
    EXPECT_EQ(editor()->angleSlider()->value(), -39);
    // This reset is not saved. Selecting the other label and coming back must therefore show the
    // stored -39° again.
    QTest::mouseClick(editor()->resetAngleButton(), Qt::LeftButton);
    EXPECT_EQ(editor()->angleText()->text(), "0°");
    clickRow(*labels, 1);
    EXPECT_EQ(editor()->textField()->text(), "Trailing");
    clickRow(*labels, 0);
    EXPECT_EQ(editor()->angleText()->text(), "-39°");

    deleteWithRowMenu(*labels, 0);
    ASSERT_EQ(onDisk()->starmapLabels().size(), 1u);
    EXPECT_EQ(onDisk()->starmapLabels()[0].text, "Trailing");
    // The first deletion moved "Trailing" up, so row 0 is now the label that was in row 1.
    deleteWithKey(*labels, 0);
    EXPECT_TRUE(onDisk()->starmapLabels().empty());
    EXPECT_EQ(rowTitles(*labels), (QStringList{"No labels yet", "New Label"}));
}

TEST_F(StarmapLabelsViewTest, ValuesOutsideTheSlidersStayUntilTheUserMovesThem)
{
    // Both numbers lie far outside the sliders: the size fits no 64-bit integer, and 7 radians are
    // about 401°, more than a full turn.
    const StarmapLabel stored{QUuid::createUuid(), QStringLiteral("Huge"), 1e300, FactionColor::gold,
                              7.0, {0, 0, 1, 1}, QString()};
    universe().setStarmapLabels({stored});
    choose(Kind::labels);
    clickRow(*screen<StarmapLabelsView>(), 0);
    StarmapLabelEditingView* form = editor();
    ASSERT_TRUE(form);
    // The text shows the largest 64-bit integer in place of 1e300, while the slider rests at its
    // end, 96. The angle is split the same way: 401° as text, 180 on the slider.
    EXPECT_EQ(form->sizeText()->text(), "9223372036854775807 pt");
    EXPECT_EQ(form->sizeSlider()->value(), 96);
    EXPECT_EQ(form->angleText()->text(), "401°");
    EXPECT_EQ(form->angleSlider()->value(), 180);
    EXPECT_DOUBLE_EQ(form->preview()->pointSize(), 40);
    // Saving an untouched form must write back 1e300 and 7.0 exactly, not the values the sliders
    // were held to.
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    EXPECT_EQ(onDisk()->starmapLabels(), (std::vector<StarmapLabel>{stored}));

    // A move counts from where the slider rests, so 96 becomes 95 and, below, 180 becomes 179;
    // from then on the slider's value is the one that gets saved.
    QTest::keyClick(form->sizeSlider(), Qt::Key_Left);
    EXPECT_EQ(form->sizeText()->text(), "95 pt");
    QTest::keyClick(form->angleSlider(), Qt::Key_Left);
    EXPECT_EQ(form->angleText()->text(), "179°");
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    EXPECT_EQ(onDisk()->starmapLabels()[0].size, 95);
    EXPECT_DOUBLE_EQ(onDisk()->starmapLabels()[0].angle, 179 * std::numbers::pi / 180);
}

namespace {

// Whether the preview paints anything but its card in its leftmost and rightmost columns, across
// the card's middle (its rounded corners left out).
bool paintsAtTheSides(LabelPreview& preview)
{
    const QImage image = preview.grab().toImage();
    // Takes the card's colour from a point near the top in the middle. The comparison works only
    // while that point is plain card, with no text or border on it.
    const QRgb card = image.pixel(image.width() / 2, 2);
    // Looks at four pixel columns on each side, and one pixel of another colour is enough for
    // true. Since the match is exact, smoothed edges of letters count as paint too.
    for (int y = 12; y < image.height() - 12; ++y)
        for (const int x : {0, 1, 2, 3, image.width() - 4, image.width() - 3, image.width() - 2, image.width() - 1})
            if (image.pixel(x, y) != card)
                return true;
    return false;
}

} // namespace

// A text wider than the card wraps onto further lines inside it rather than running past its
// sides; one too long for the card ends in "…" and has the whole text as tooltip.
TEST(LabelPreview, KeepsALongTextInsideTheCard)
{
    const QString longLabel = QStringLiteral("Here Be the Duchess's Everlasting Dragons");
    struct Case {
        QString text;
        double pointSize;
        bool cut;
    };
    // The same long text fits at 18 points and is cut at 40, so the size alone can decide. The
    // sixty letters without a blank offer no place to wrap between words.
    const Case cases[] = {
        {QStringLiteral("Label"), 18, false},
        {longLabel, 18, false},
        {longLabel, 40, true},
        {longLabel + QStringLiteral(", ") + longLabel + QStringLiteral(" and Their Hoards"), 40, true},
        {QString(60, QLatin1Char('W')), 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.pointSize));
        LabelPreview preview;
        preview.show(c.text, c.pointSize, Qt::white, 0);
        EXPECT_FALSE(paintsAtTheSides(preview));
        const QFontMetricsF metrics(mapFont(c.pointSize));
        const QStringList lines = preview.shownLines();
        EXPECT_FALSE(lines.isEmpty());
        // EXPECT_FALSE lets the test run on, and constLast() must not be called on an empty list.
        if (lines.isEmpty())
            continue;
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), LabelPreview::kWidth) << line.toStdString();
        EXPECT_LE(metrics.lineSpacing() * double(lines.size()), LabelPreview::kHeight);
        if (c.cut) {
            EXPECT_TRUE(lines.constLast().endsWith(QStringLiteral("…")));
            EXPECT_EQ(preview.toolTip(), plainToolTip(c.text));
        } else {
            // Joining with single blanks must give back the text, so wrapping may drop the blank
            // at a line's end but no letter.
            EXPECT_EQ(lines.join(QLatin1Char(' ')), c.text);
            EXPECT_TRUE(preview.toolTip().isEmpty());
        }
    }
    // A turned text keeps its lines; blanks stay blanks.
    LabelPreview preview;
    preview.show(longLabel, 18, Qt::white, -39);
    EXPECT_EQ(preview.shownLines().join(QLatin1Char(' ')), longLabel);
    preview.show(QStringLiteral("   "), 18, Qt::white, 0);
    EXPECT_EQ(preview.shownLines(), QStringList{QStringLiteral("   ")});
}

// The last line shown is the longest start of what is left that fits with "…", whatever the text
// a file holds: a word of 20,000 letters, 100,000 characters, a pile of combining marks, characters
// of two UTF-16 units (never split). How long this takes is measured in bench/hostile_text_bench.cpp.
TEST(LabelPreview, EndsTheLastLineWithTheLongestStartThatFits)
{
    // The cut line is held to a narrower width than the card, 16 less than kWidth.
    const double room = LabelPreview::kWidth - 16;
    struct Case {
        const char* name;
        QString text;
        double pointSize;
        // Whether one more character of the text would overflow the last line.
        bool longest;
    };
    const Case cases[] = {
        {"sixty W", QString(60, QLatin1Char('W')), 24, true},
        {"20,000-letter word", QString(20000, QLatin1Char('W')), 18, true},
        {"100,000 characters", QStringLiteral("Wi").repeated(50000), 40, true},
        {"emoji", QStringLiteral("\U0001F680").repeated(5000), 18, true},
        {"combining marks", QStringLiteral("A") + QString(20000, QChar(0x0301)) + QString(200, QLatin1Char('W')),
         18, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelPreview preview;
        preview.show(c.text, c.pointSize, Qt::white, 0);
        const QFontMetricsF metrics(mapFont(c.pointSize));
        const QStringList lines = preview.shownLines();
        ASSERT_FALSE(lines.isEmpty());
        ASSERT_TRUE(lines.constLast().endsWith(QStringLiteral("…")));
        EXPECT_EQ(preview.toolTip(), plainToolTip(c.text));
        // None of these texts has a blank, so the lines join without one; chopped(1) takes off the
        // "…", which is a single UTF-16 unit.
        const QString shown = lines.join(QString()).chopped(1);
        // Compared with the text after its runs of marks are cut, since that is what gets drawn;
        // the tooltip above is checked against the original.
        EXPECT_TRUE(withMarkRunsCut(c.text).startsWith(shown));
        // Ending on a high surrogate would mean that half of an emoji was shown.
        EXPECT_FALSE(shown.back().isHighSurrogate());
        EXPECT_LE(metrics.lineSpacing() * double(lines.size()), LabelPreview::kHeight);
        const QString last = lines.constLast().chopped(1);
        EXPECT_LE(metrics.horizontalAdvance(last + QStringLiteral("…")), room);
        // Skipped for the combining marks, where shown.size() is no index into the original. If
        // the letter, 30 marks and 20 W are shown, the size is 51, and position 51 of the original
        // is still one of its 20,000 marks.
        if (c.longest) {
            // The next character takes two units when it starts with a high surrogate, so an emoji
            // is added whole.
            const qsizetype next = c.text.at(shown.size()).isHighSurrogate() ? 2 : 1;
            // The shown start fits, and with one character more it must not; together the two
            // checks pin the cut to one place.
            EXPECT_GT(metrics.horizontalAdvance(last + c.text.mid(shown.size(), next) + QStringLiteral("…")), room);
        }
    }
}

// A letter under a pile of combining marks is drawn with the first 30 of them, the whole text in
// the tooltip; texts whose runs of marks are no longer show as they did.
TEST(LabelPreview, DrawsAtMostThirtyMarksOnALetter)
{
    const QString thirty(30, QChar(0x0301));
    struct Case {
        const char* name;
        QString text;
        QString drawn;
    };
    // The cases lie around the limit: 30 marks stay, 31 lose one and 40 lose ten. With two piles,
    // the count has to begin again at the second letter.
    const Case cases[] = {
        {"plain", QStringLiteral("Spinward Main"), QStringLiteral("Spinward Main")},
        {"decomposed accents", QStringLiteral("Cafe\u0301 Ve\u0302\u0323t"), QStringLiteral("Cafe\u0301 Ve\u0302\u0323t")},
        {"thirty marks", QStringLiteral("A") + thirty, QStringLiteral("A") + thirty},
        {"20,000 marks", QStringLiteral("A") + QString(20000, QChar(0x0301)), QStringLiteral("A") + thirty},
        {"two piles", QStringLiteral("A") + QString(40, QChar(0x0301)) + QStringLiteral(" B") + QString(31, QChar(0x20DD)),
         QStringLiteral("A") + thirty + QStringLiteral(" B") + QString(30, QChar(0x20DD))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelPreview preview;
        preview.show(c.text, 18, Qt::white, 0);
        EXPECT_EQ(preview.shownLines().join(QString()), c.drawn);
        // A tooltip appears only when something was left out, so an uncut text must have an empty
        // one.
        EXPECT_EQ(preview.toolTip(), c.drawn == c.text ? QString() : plainToolTip(c.text));
    }
}
