/*
 * Tests a two-part screen, a list of records beside an editor for the chosen one, with simulated
 * clicks and keys. A change of the test's notes makes the source refresh, the model then updates
 * its rows, and the screen decides whether the open editor stays. That decision hangs on the
 * selected key: the same key keeps the editor and its unsaved text, another key makes a fresh one.
 * The source's callbacks leave counters and positions in the fixture, which the tests read as
 * evidence of what was called. Two tests need no screen: one checks the one-line text conversion,
 * the other how a source follows reported changes.
 */
#include "model/one_line_text.h"
#include "widgets/collection_list_source.h"
#include "widgets/editor_host.h"
#include "widgets/empty_state.h"
#include "widgets/list_editor_model.h"
#include "widgets/list_editor_screen.h"

#include "support/saved_lists.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <set>

using namespace kelvara;

namespace {

struct Note {
    QUuid id;
    QString text;

    // Equality covers the text as well as the id, so an edited note no longer equals an earlier
    // copy of itself. The tests on marked rows depend on this.
    friend bool operator==(const Note&, const Note&) = default;
};

Note note(const QString& text)
{
    return Note{QUuid::createUuid(), text};
}

// A collection of the test's own with the change signal a universe collection has.
class Notes : public QObject {
    Q_OBJECT

public:
    std::vector<Note> items;
    QString header = QStringLiteral("Notes");

    // The signal comes once, after the whole edit, so listeners never see a half-edited vector.
    void change(const std::function<void(std::vector<Note>&)>& edit)
    {
        edit(items);
        emit changed();
    }

signals:
    void changed();
};

// An editor that says which record it was made for and holds one unsaved value.
class NoteEditor : public QLineEdit {
    Q_OBJECT

public:
    // An empty optional means the editor is for creating a record. The copy is not updated later,
    // so tests can tell which state of a record an editor was made from.
    explicit NoteEditor(std::optional<Note> note) : made(std::move(note)) {}
    std::optional<Note> made;
};

class ListEditorScreenTest : public ::testing::Test {
protected:
    ListEditorScreenTest()
    {
        using Source = CollectionListSource<Note>;
        Source::Binding binding;
        // Builds the texts anew from `notes.header` at each call, so a test can rename the header
        // while the screen is open.
        binding.texts = [this] {
            return ListEditorSource::Texts{notes.header,          QStringLiteral("No notes"),
                                           QStringLiteral("New Note"), QStringLiteral("textformat"),
                                           QStringLiteral("No Note Selected"),
                                           QStringLiteral("Choose a note or create a new one.")};
        };
        binding.records = [this] { return notes.items; };
        // Counts the calls, which lets the test of the long list see how many rows were really
        // asked for.
        binding.row = [this](const Note& n) {
            ++rowsMade;
            return ListEditorSource::Row{n.text, {{QStringLiteral("detail"), ListEditorSource::TextStyle::caption}},
                                         ListEditorSource::Swatch::circle, QColor(Qt::red)};
        };
        binding.makeEditor = [this](const std::optional<Note>& n) -> QWidget* {
            ++editorsMade;
            return new NoteEditor(n);
        };
        // Deletes by id, so several records that share an id all go in one change.
        binding.deleteRecord = [this](const Note& n) {
            notes.change([&](std::vector<Note>& items) {
                std::erase_if(items, [&](const Note& item) { return item.id == n.id; });
            });
        };
        // Positions refer to the list as it was before the deletion. Copying the survivors keeps
        // them valid throughout, whereas erasing one by one would shift the later ones.
        binding.deleteRows = [this](const QList<int>& positions) {
            deletedPositions = positions;
            const std::set<int> doomed(positions.begin(), positions.end());
            notes.change([&](std::vector<Note>& items) {
                std::vector<Note> kept;
                for (size_t i = 0; i < items.size(); ++i)
                    if (!doomed.contains(int(i)))
                        kept.push_back(items[i]);
                items = kept;
            });
        };
        auto* source = new Source(std::move(binding));
        // With the source as the receiver, Qt drops the connection when the source is destroyed.
        QObject::connect(&notes, &Notes::changed, source, &Source::refresh);
        screen = std::make_unique<ListEditorScreen>(source);
        screen->resize(900, 500);
        screen->show();
    }
    ~ListEditorScreenTest() override
    {
        // Destroyed by hand so that the deferred deletions can run next, while the notes and
        // counters captured by the callbacks still exist. No event loop runs between tests to do
        // it.
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QListView& list() { return *screen->list(); }
    // Null when no editor is open, so tests assert on it before using it.
    NoteEditor* editor() { return qobject_cast<NoteEditor*>(screen->editor()); }
    // Includes the rows that are not records: the line for an empty list and the creation row at
    // the end.
    QStringList rowTitles()
    {
        QStringList titles;
        for (int row = 0; row < screen->model()->rowCount(); ++row)
            titles << screen->model()->index(row).data().toString();
        return titles;
    }
    // The rows marked as selected in the list.
    QList<int> markedRows()
    {
        QList<int> rows;
        for (const QModelIndex& index : list().selectionModel()->selectedIndexes())
            rows << index.row();
        return rows;
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rect = list().visualRect(screen->model()->index(row));
        // In a helper, ASSERT leaves only the helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(rect.isValid()) << row;
        QTest::mouseClick(list().viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    // Takes its own copy, so a test may pass `notes.items` itself, as one does to signal a change
    // without altering anything.
    void setNotes(std::vector<Note> items)
    {
        notes.change([&](std::vector<Note>& stored) { stored = std::move(items); });
    }

    Notes notes;
    int editorsMade = 0;
    int rowsMade = 0;
    QList<int> deletedPositions;
    std::unique_ptr<ListEditorScreen> screen;
};

TEST_F(ListEditorScreenTest, OpensOnTheCreationEditorAndListsRecordsInStoredOrder)
{
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::newRecord);
    EXPECT_EQ(screen->selectedKey(), "new");
    ASSERT_NE(editor(), nullptr);
    EXPECT_FALSE(editor()->made.has_value());
    EXPECT_EQ(screen->sectionHeader()->text(), "Notes");
    EXPECT_EQ(screen->list()->parentWidget()->width(), ListEditorScreen::kListWidth);

    // No records: the line that says so cannot be chosen, by click or by keys.
    EXPECT_EQ(rowTitles(), (QStringList{"No notes", "New Note"}));
    EXPECT_EQ(markedRows(), QList<int>{1});
    EXPECT_FALSE(screen->model()->flags(screen->model()->index(0)) & Qt::ItemIsSelectable);
    clickRow(0);
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::newRecord);
    EXPECT_EQ(markedRows(), QList<int>{1});
    list().setFocus();
    // The row above is the line for an empty list, so Up has nowhere to go.
    QTest::keyClick(&list(), Qt::Key_Up);
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::newRecord);

    setNotes({note(QStringLiteral("zeta")), note(QStringLiteral("alpha"))});
    EXPECT_EQ(rowTitles(), (QStringList{"zeta", "alpha", "New Note"}));
    // The creation row moves from 1 to 2 as records appear above it. The mark must move along
    // without a new editor, which the count below confirms.
    EXPECT_EQ(markedRows(), QList<int>{2});
    EXPECT_EQ(editorsMade, 1);

    // The texts are read again at every change.
    notes.header = QStringLiteral("Routes");
    setNotes(notes.items);
    EXPECT_EQ(screen->sectionHeader()->text(), "Routes");
}

TEST_F(ListEditorScreenTest, ChangingTheKeyMakesAFreshEditorAndTheSameKeyKeepsUnsavedValues)
{
    const Note a = note(QStringLiteral("A"));
    const Note b = note(QStringLiteral("B"));
    setNotes({a, b});
    // A QPointer turns null when its object is destroyed, so it serves both to recognise the same
    // editor and to prove that an old one is gone.
    QPointer<NoteEditor> creation = editor();
    QTest::keyClicks(creation, QStringLiteral("typed"));

    // Choosing `new` again keeps the creation editor and what was typed.
    clickRow(2);
    EXPECT_EQ(editor(), creation.data());
    EXPECT_EQ(editor()->text(), "typed");

    clickRow(0);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->made, a);
    EXPECT_EQ(screen->selectedKey(), a.id.toString(QUuid::WithoutBraces));
    QPointer<NoteEditor> editorOfA = editor();
    QTest::keyClicks(editorOfA, QStringLiteral("unsaved"));

    clickRow(1);
    EXPECT_EQ(editor()->made, b);
    // Back to A: a fresh editor, made from A's record as it is when its row is chosen.
    notes.change([](std::vector<Note>& items) { items[0].text = QStringLiteral("A2"); });
    clickRow(0);
    EXPECT_NE(editor(), editorOfA.data());
    EXPECT_EQ(editor()->text(), "");
    EXPECT_EQ(editor()->made->text, "A2");
    // One for creation, then A, B and A again. Choosing the creation row a second time made none.
    EXPECT_EQ(editorsMade, 4);
    // Replaced editors are deleted later, not on the spot, because the change may come from a
    // signal of their own. The pending deletions are run here before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(creation.isNull());
    EXPECT_TRUE(editorOfA.isNull());

    // The editor saves a change of A: the row no longer equals the kept copy and shows unselected,
    // but the editor stays with its values; choosing the row again keeps that editor too.
    QPointer<NoteEditor> open = editor();
    QTest::keyClicks(open, QStringLiteral("kept"));
    notes.change([](std::vector<Note>& items) { items[0].text = QStringLiteral("A3"); });
    EXPECT_EQ(rowTitles()[0], "A3");
    EXPECT_TRUE(markedRows().isEmpty());
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::existing);
    EXPECT_EQ(editor(), open.data());
    clickRow(0);
    EXPECT_EQ(editor(), open.data());
    EXPECT_EQ(editor()->text(), "kept");
    EXPECT_EQ(markedRows(), QList<int>{0});
    // The click refreshed the screen's copy of the record to "A3", though the editor, kept because
    // the id is the same, was made from "A2".
    EXPECT_EQ(screen->selectedRecord().value<Note>().text, "A3");
}

// A right click on another row opens that row's menu and leaves the selection and the open
// editor, with its unsaved value, as they were; the menu acts on the row under the pointer.
TEST_F(ListEditorScreenTest, RightClickActsOnTheRowUnderThePointerAndKeepsTheOpenEditor)
{
    const Note a = note(QStringLiteral("A"));
    const Note b = note(QStringLiteral("B"));
    const Note c = note(QStringLiteral("C"));
    setNotes({a, b, c});
    clickRow(0);
    QPointer<NoteEditor> open = editor();
    ASSERT_NE(open, nullptr);
    QTest::keyClicks(open, QStringLiteral("unsaved"));

    bool shown = false;
    // Queued before the right click so that it runs while the menu is open, and it closes the menu
    // again. ASSERT in here leaves only the lambda, so `shown` is set after it and checked
    // outside.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        shown = true;
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    test::rightClickRow(&list(), 1);
    EXPECT_TRUE(shown);
    // Runs pending deletions first; an editor that had been replaced would be gone by now and the
    // comparison would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor(), open.data());
    EXPECT_EQ(editor()->text(), "unsaved");
    EXPECT_EQ(screen->selectedKey(), a.id.toString(QUuid::WithoutBraces));
    EXPECT_EQ(markedRows(), QList<int>{0});
    EXPECT_EQ(list().currentIndex().row(), 0);

    // "Delete" removes the record under the pointer, not the selected one.
    test::deleteFromContextMenu(&list(), 2);
    EXPECT_EQ(notes.items, (std::vector<Note>{a, b}));
}

// A name with line breaks and control characters shows on its row's one line, as the name with
// spaces for the breaks does.
TEST_F(ListEditorScreenTest, RowsShowNamesOnOneLine)
{
    // Compares pixels of the drawn list, since the model's text alone would not show a line break
    // being painted. Each call makes one new note in the same row, so only the name can change the
    // picture.
    auto rows = [this](const QString& name) {
        setNotes({note(name)});
        return list().viewport()->grab().toImage();
    };
    const QImage expected = rows(QStringLiteral("Regina Prime Station"));
    EXPECT_EQ(rows(QStringLiteral("Regina\nPrime\r\nStation\u0007")), expected);
    // Guards the comparison itself: if the names were not painted at all, the check above would
    // pass for any text.
    EXPECT_NE(rows(QStringLiteral("Regina")), expected);
}

TEST(OneLineText, LineBreaksBecomeSpacesAndControlCharactersGo)
{
    // A CR followed by LF counts as one break and gives one space, while two LFs give two. A break
    // at the end stays as a space, so the result is not trimmed. Tabs and the Unicode line and
    // paragraph separators count as breaks; other control characters leave nothing behind. The
    // last case holds accents, a dash and a surrogate pair, which must pass unchanged.
    const struct {
        QString text;
        QString shown;
    } cases[] = {
        {"Regina", "Regina"},
        {"", ""},
        {"Regina\nPrime", "Regina Prime"},
        {"Regina\r\nPrime", "Regina Prime"},
        {"Regina\rPrime\n", "Regina Prime "},
        {"A\n\nB", "A  B"},
        {"A\tB\vC\fD", "A B C D"},
        {QString::fromUtf16(u"A\u2028B\u2029C\u0085D"), "A B C D"},
        {QString::fromUtf16(u"\u0007Bell\u001b\u007f\u009b"), "Bell"},
        {QString::fromUtf16(u"Zhodani \u00e9l\u00e8ve \u2014 \U0001F680"),
         QString::fromUtf16(u"Zhodani \u00e9l\u00e8ve \u2014 \U0001F680")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(oneLineText(c.text), c.shown) << c.text.toStdString();
    const QString plain = QStringLiteral("Regina");
    // Text with nothing to replace comes back sharing the same buffer, so ordinary names cost no
    // copy.
    EXPECT_TRUE(oneLineText(plain).isSharedWith(plain));
}

// Record rows are all as high as the first: a change of a long list makes the texts of the rows on
// screen only, not of every row to measure it. The creation row after them keeps its one line.
TEST_F(ListEditorScreenTest, RecordRowsShareOneHeightAndALongListMakesOnlyTheRowsOnScreen)
{
    std::vector<Note> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back(note(QStringLiteral("Note %1").arg(i)));
    setNotes(many);
    // Lets the first layout finish before the counter is reset, so only the work caused by the
    // small change is counted.
    QCoreApplication::processEvents();
    rowsMade = 0;
    notes.change([](std::vector<Note>& items) { items.pop_back(); });
    QCoreApplication::processEvents();
    list().viewport()->repaint();
    EXPECT_GT(rowsMade, 0);
    // Well below the 4999 records left, yet roomy enough for the visible rows to be asked for more
    // than once.
    EXPECT_LT(rowsMade, 200);

    const int height = list().visualRect(screen->model()->index(0)).height();
    // More than one and a half lines of text: a record row has a title and a detail under it.
    EXPECT_GT(height, list().fontMetrics().height() + list().fontMetrics().height() / 2);
    // The second record and the last one, far off screen, must have the height measured on the
    // first.
    for (const int row : {1, 4998})
        EXPECT_EQ(list().visualRect(screen->model()->index(row)).height(), height) << row;
    // With one of 5000 notes removed, the records fill rows 0 to 4998 and the creation row follows
    // them.
    ASSERT_EQ(screen->model()->creationRow(), 4999);
    const int creationHeight = list().visualRect(screen->model()->index(4999)).height();
    EXPECT_LT(creationHeight, height);
    EXPECT_LT(creationHeight, 2 * list().fontMetrics().height());

    // With no records, the line that says so and the creation row are one line high, the creation
    // row as high as beside the records.
    setNotes({});
    QCoreApplication::processEvents();
    EXPECT_LT(list().visualRect(screen->model()->index(0)).height(), height);
    EXPECT_EQ(list().visualRect(screen->model()->index(1)).height(), creationHeight);
    EXPECT_EQ(rowTitles(), (QStringList{"No notes", "New Note"}));
}

TEST_F(ListEditorScreenTest, DeselectingShowsThePlaceholderAndTheNextChoiceAFreshEditor)
{
    setNotes({note(QStringLiteral("A"))});
    QTest::keyClicks(editor(), QStringLiteral("typed"));
    // Control-click takes the mark off the chosen row, as in any list.
    clickRow(1, Qt::ControlModifier);
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::none);
    EXPECT_EQ(screen->selectedKey(), "");
    EXPECT_EQ(screen->editor(), nullptr);
    ASSERT_TRUE(screen->placeholder()->isVisible());
    EXPECT_EQ(screen->placeholder()->title(), "No Note Selected");
    EXPECT_EQ(screen->placeholder()->description(), "Choose a note or create a new one.");
    EXPECT_EQ(screen->placeholder()->symbol(), "textformat");

    clickRow(1);
    ASSERT_NE(editor(), nullptr);
    // The earlier text is gone: deselecting closed that editor, so choosing the same row again
    // does not bring it back.
    EXPECT_EQ(editor()->text(), "");
    EXPECT_FALSE(screen->placeholder()->isVisible());

    // A click on the blank part of the list deselects too.
    QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, QPoint(50, list().viewport()->height() - 10));
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::none);
    EXPECT_TRUE(markedRows().isEmpty());
    EXPECT_TRUE(screen->placeholder()->isVisible());
}

TEST_F(ListEditorScreenTest, DeleteKeyDeletesTheMarkedRowOnlyWhereTheScreenAsksForIt)
{
    const Note a = note(QStringLiteral("A"));
    const Note b = note(QStringLiteral("B"));
    setNotes({a, b});
    clickRow(1);
    list().setFocus();

    // The key is off until a screen turns it on, so the same press has no effect here and deletes
    // below.
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(notes.items.size(), 2u);
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::existing);

    screen->setDeleteKeyEnabled(true);
    QTest::keyClick(&list(), Qt::Key_Delete);
    // The key goes through deleteRows with positions, not through deleteRecord with an id as the
    // context menu does.
    EXPECT_EQ(deletedPositions, QList<int>{1});
    EXPECT_EQ(notes.items, std::vector<Note>{a});
    // The record being edited is gone, so the screen falls back to the creation row, now row 1
    // after the one note left.
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::newRecord);
    EXPECT_EQ(markedRows(), QList<int>{1});
    ASSERT_NE(editor(), nullptr);
    EXPECT_FALSE(editor()->made.has_value());

    // On the creation row the key deletes nothing.
    deletedPositions.clear();
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_TRUE(deletedPositions.isEmpty());
    EXPECT_EQ(notes.items.size(), 1u);

    // Keys move through the rows as clicks do.
    QTest::keyClick(&list(), Qt::Key_Up);
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::existing);
    EXPECT_EQ(editor()->made, a);
}

TEST_F(ListEditorScreenTest, ContextMenuDeletesEveryRecordWithTheRowsIdentifierAndReturnsToCreation)
{
    Note a = note(QStringLiteral("A"));
    const Note b = note(QStringLiteral("B"));
    Note twin = a;
    // Same id as `a` but another text, so the two are unequal as values and match only by
    // identifier.
    twin.text = QStringLiteral("A twin");
    setNotes({a, b, twin});
    // Opens B, which is not the record deleted below. Deleting from the menu still returns the
    // screen to creation and drops B's unsaved text.
    clickRow(1);
    QTest::keyClicks(editor(), QStringLiteral("lost"));

    // Row 3 is the creation row after three records; it has nothing to delete and so no menu.
    EXPECT_EQ(screen->makeRowMenu(3), nullptr);
    test::deleteFromContextMenu(&list(), 0);

    EXPECT_EQ(notes.items, std::vector<Note>{b});
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::newRecord);
    ASSERT_NE(editor(), nullptr);
    EXPECT_FALSE(editor()->made.has_value());
    EXPECT_EQ(markedRows(), QList<int>{1});

    // The menu key opens the menu of the current row.
    clickRow(0);
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        chosen = true;
        menu->close();
    });
    // A keyboard event carries no useful position, so the menu has to come from the current row
    // and not from the point in the event.
    QContextMenuEvent keyEvent(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(&list(), &keyEvent);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(notes.items, std::vector<Note>{b});
    clickRow(1);

    // With the creation editor already open it stays, with what was typed.
    QTest::keyClicks(editor(), QStringLiteral("kept"));
    QPointer<NoteEditor> creation = editor();
    // The menu is the caller's to delete, hence the unique_ptr. It is never shown; triggering its
    // first action deletes the last note.
    std::unique_ptr<QMenu> menu(screen->makeRowMenu(0));
    ASSERT_NE(menu, nullptr);
    menu->actions()[0]->trigger();
    EXPECT_TRUE(notes.items.empty());
    EXPECT_EQ(rowTitles(), (QStringList{"No notes", "New Note"}));
    EXPECT_EQ(editor(), creation.data());
    EXPECT_EQ(editor()->text(), "kept");
}


TEST_F(ListEditorScreenTest, RowsFollowEachChangeOfTheRecordsWithoutAReset)
{
    const Note alpha = note(QStringLiteral("alpha"));
    const Note beta = note(QStringLiteral("beta"));
    const Note gamma = note(QStringLiteral("gamma"));
    // Checks the model's signals against its contents at every change and aborts the run on the
    // first mismatch, such as a row count that changes without its signal.
    QAbstractItemModelTester tester(screen->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(screen->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(screen->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(screen->model(), &QAbstractItemModel::rowsRemoved);
    struct Step {
        const char* what;
        std::function<void(std::vector<Note>&)> edit;
        QStringList titles;
        // Counts of signals, not rows: appending two notes together must give one insertion.
        int inserts, removals;
    };
    // The line for an empty list is reused, not removed: the first record turns it into "alpha"
    // with no insertion. Clearing two records removes one row and turns the other back into that
    // line, hence one removal.
    const std::vector<Step> steps{
        {"the first record takes the place of the empty line", [&](auto& items) { items = {alpha}; },
         {"alpha", "New Note"}, 0, 0},
        {"two appended", [&](auto& items) { items.insert(items.end(), {beta, gamma}); },
         {"alpha", "beta", "gamma", "New Note"}, 1, 0},
        {"one edited", [&](auto& items) { items[1].text = QStringLiteral("beta 2"); },
         {"alpha", "beta 2", "gamma", "New Note"}, 0, 0},
        {"the middle one removed", [&](auto& items) { items.erase(items.begin() + 1); },
         {"alpha", "gamma", "New Note"}, 0, 1},
        {"all removed: the empty line again", [&](auto& items) { items.clear(); },
         {"No notes", "New Note"}, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared for each step, while `resets` is not, so it has to stay at zero across all of
        // them.
        inserted.clear();
        removed.clear();
        notes.change(step.edit);
        EXPECT_EQ(rowTitles(), step.titles);
        EXPECT_EQ(resets.size(), 0);
        EXPECT_EQ(inserted.size(), step.inserts);
        EXPECT_EQ(removed.size(), step.removals);
    }

    // A chosen record stays chosen, in its new row, while others come and go.
    setNotes({alpha, beta, gamma});
    clickRow(2);
    ASSERT_EQ(screen->selection(), ListEditorScreen::Selection::existing);
    notes.change([&](std::vector<Note>& items) { items.erase(items.begin()); });
    EXPECT_EQ(screen->selection(), ListEditorScreen::Selection::existing);
    EXPECT_EQ(markedRows(), QList<int>{1});
    // The id and not the position ties the selection to its record: gamma moved from row 2 to row
    // 1 when the first note went.
    EXPECT_EQ(editor()->made->id, gamma.id);
}

TEST(CollectionListSource, FollowsAChangeOfItsWholeCollectionWithoutReadingItAgain)
{
    std::vector<Note> items{note("a"), note("b"), note("c"), note("d")};
    int reads = 0;
    // Only `records` is bound; no screen is attached here that would ask for rows or editors.
    CollectionListSource<Note>::Binding binding;
    binding.records = [&] {
        ++reads;
        return items;
    };
    CollectionListSource<Note> source(binding);
    QSignalSpy changed(&source, &ListEditorSource::changed);
    struct Step {
        const char* what;
        std::function<CollectionChange()> edit;
    };
    // Each step edits the vector and then reports what it did; the source must bring its own copy
    // to the same state from the report.
    const std::vector<Step> steps{
        {"one replaced", [&] {
             items[1].text = "b2";
             return CollectionChange::replaced(1);
         }},
        {"two inserted", [&] {
             items.insert(items.begin() + 2, {note("x"), note("y")});
             return CollectionChange::inserted(2, 2);
         }},
        {"two removed", [&] {
             // The report names positions from before the removal. From a, b2, x, y, c, d the
             // positions 0 and 4 are a and c, leaving b2, x, y, d. Erasing the higher one first
             // keeps the lower index valid.
             items.erase(items.begin() + 4);
             items.erase(items.begin());
             return CollectionChange::removed({0, 4});
         }},
        {"a change that does not match the copy", [&] {
             // The report is wrong on purpose: one note was added, but a replacement is announced.
             // The source then has to take over the whole vector it is handed.
             items.push_back(note("z"));
             return CollectionChange::replaced(0);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        source.follow(step.edit(), items);
        EXPECT_EQ(source.records(), items);
    }
    // One read for the source's whole life. Even the mismatched step makes do with the vector
    // passed to follow().
    EXPECT_EQ(reads, 1);
    // One signal for each step, including the one where the report did not match.
    EXPECT_EQ(changed.size(), int(steps.size()));
}

} // namespace

#include "list_editor_screen_test.moc"
