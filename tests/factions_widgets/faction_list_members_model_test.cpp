/*
 * Checks the faction rows that a list's editor offers for ticking, first as a model and then as
 * the delegate draws them. The model test edits a universe step by step and, after each edit,
 * compares the rows with the editor's own and counts the row signals. The delegate tests put
 * factions with extreme names into a shown list and ask the delegate directly for its tooltip or
 * its text. Universe, editor, model and list are set up in that order, since the later ones use
 * the earlier ones.
 */
#include "factions/faction_list_editor.h"
#include "factions/widgets/faction_list_member_delegate.h"
#include "factions/widgets/faction_list_members_model.h"
#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"
#include "widgets/elided_text.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHelpEvent>
#include <QListView>
#include <QTest>
#include <QToolTip>
#include <QSignalSpy>

#include <functional>

using namespace kelvara;

namespace {

Faction named(const QString& name)
{
    Faction faction;
    faction.id = QUuid::createUuid();
    faction.name = name;
    return faction;
}

// The universe's factions in a shown member list, drawn by the member delegate.
struct ShownMembers {
    // Members are initialised in the order of their declaration, so the editor must stay above the
    // model that is built from it.
    FactionListEditor editor;
    FactionListMembersModel model;
    QListView list;
    FactionListMemberDelegate delegate;

    ShownMembers(ZozuvuzezUniverse& universe, int height) : editor(universe), model(editor)
    {
        // The view takes ownership of neither the delegate nor the model, so both live beside it
        // as plain members.
        list.setItemDelegate(&delegate);
        list.setModel(&model);
        list.resize(400, height);
        list.show();
    }

    // Palette, state and font metrics come from the viewport; the rectangle, which initFrom sets
    // to the whole viewport, is then narrowed to the row. The widget field stays unset, so a test
    // that needs it fills it in.
    QStyleOptionViewItem option(const QModelIndex& row)
    {
        QStyleOptionViewItem made;
        made.initFrom(list.viewport());
        made.rect = list.visualRect(row);
        return made;
    }
};

} // namespace

TEST(FactionListMembersModel, RowsFollowEachChangeOfTheFactionsWithoutAReset)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    const Faction alpha = named(QStringLiteral("Alpha"));
    const Faction beta = named(QStringLiteral("Beta"));
    const Faction delta = named(QStringLiteral("Delta"));
    // Stored as Delta, Alpha, Beta, while the rows start as Alpha, Beta, Delta. The expected
    // signal counts rest on the row order.
    universe.setFactions({delta, alpha, beta});
    FactionListEditor editor(universe);
    FactionListMembersModel model(editor);
    QObject::connect(&universe, &ZozuvuzezUniverse::factionsChanged, &model, &FactionListMembersModel::reload);
    // In fatal mode the tester aborts the run as soon as the model's signals and its rows
    // contradict each other.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // This spy is not cleared between the steps, so a single reset fails its own step and the
    // later ones too.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The copy keeps the identifier, so upsert changes the faction that is there and does not add
    // one.
    const auto renamed = [&](const Faction& faction, const QString& name) {
        Faction changedFaction = faction;
        changedFaction.name = name;
        universe.upsert(changedFaction);
    };
    struct Step {
        const char* what;
        std::function<void()> edit;
        // Row signals: inserted, removed, changed in place.
        int inserts, removals, changes;
    };
    // Each step starts from the rows the last one left, so their order matters: Alpha, Beta,
    // Delta; then Alpha, Bravo, Delta; then Aardvark, Alpha, Bravo; Charlie joins at the end;
    // Alpha goes; Beta comes in before Bravo.
    const std::vector<Step> steps{
        {"a name that keeps the row's place", [&] { renamed(beta, QStringLiteral("Bravo")); }, 0, 0, 1},
        {"a colour", [&] {
             Faction recoloured = alpha;
             recoloured.color = FactionColor::red;
             universe.upsert(recoloured);
         }, 0, 0, 1},
        {"a name that moves the row", [&] { renamed(delta, QStringLiteral("Aardvark")); }, 1, 1, 0},
        {"a faction added", [&] { universe.append(named(QStringLiteral("Charlie"))); }, 1, 0, 0},
        {"a faction removed", [&] { universe.remove<Faction>(alpha.id); }, 0, 1, 0},
        // Rows with one identifier are told apart by their order: "Beta" comes before "Bravo" and
        // takes its row, "Bravo" comes in after it.
        {"a second faction with an identifier", [&] { universe.append(beta); }, 1, 0, 1},
        {"nothing that the rows show", [&] {
             // The local copy still says Delta, so the name already shown has to be set again;
             // otherwise this step would move the row.
             Faction described = delta;
             described.name = QStringLiteral("Aardvark");
             described.description = QStringLiteral("Burrowers");
             universe.upsert(described);
         }, 0, 0, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        inserted.clear();
        removed.clear();
        changed.clear();
        step.edit();
        const std::vector<FactionListEditor::FactionRow> rows = editor.factionRows();
        // Fatal, because the loop below indexes the editor's rows by the model's count.
        ASSERT_EQ(model.rowCount(), int(rows.size()));
        for (int row = 0; row < model.rowCount(); ++row) {
            EXPECT_EQ(model.index(row).data().toString(), rows[size_t(row)].name) << row;
            EXPECT_EQ(model.index(row).data(FactionListMembersModel::FactionIdRole).toUuid(), rows[size_t(row)].id);
        }
        EXPECT_EQ(resets.size(), 0);
        EXPECT_EQ(inserted.size(), step.inserts);
        EXPECT_EQ(removed.size(), step.removals);
        EXPECT_EQ(changed.size(), step.changes);
    }
}

// A member row over a name far longer than any row gives the style only its beginning to lay out,
// but its tooltip is still the whole name.
TEST(FactionListMemberDelegate, ACutNameGivesItsWholeNameAsTooltip)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    // 41 characters, 250 times over: 10250 in all.
    const QString longName = QStringLiteral("The Extraordinarily Long Trading Combine ").repeated(250);
    Faction member = named(longName);
    member.shortName = QStringLiteral("TELTC");
    universe.setFactions({member});
    ShownMembers shown(universe, 200);
    QListView& list = shown.list;
    FactionListMemberDelegate& delegate = shown.delegate;
    // The row's rectangle comes from the list's layout, so the window has to be up before the
    // option is built.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_EQ(shown.model.rowCount(), 1);

    const QModelIndex row = shown.model.index(0, 0);
    const QStyleOptionViewItem option = shown.option(row);
    const QPoint over = option.rect.center();
    QHelpEvent help(QEvent::ToolTip, over, list.viewport()->mapToGlobal(over));
    EXPECT_TRUE(delegate.helpEvent(&help, &list, option, row));
    EXPECT_EQ(QToolTip::text(), plainToolTip(longName));
    // The tooltip belongs to the whole application and would otherwise outlast this test.
    QToolTip::hideText();
}

// A member row makes only the beginning of a long name one line; what it shows is the start of the
// whole name on one line, however many line breaks and controls the name holds before its letters.
TEST(FactionListMemberDelegate, ALongNameShowsTheStartOfItsWholeLine)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    const QString words = QStringLiteral("Trading Combine of the Rim ").repeated(4000);
    struct Case {
        const char* what;
        QString name;
    };
    // With the controls, the first 9000 characters hold no letter, so a fixed short beginning
    // would have nothing to show. In the pair case the letters fill places 0 to 3998 and the first
    // surrogate pair lies at 3999 and 4000, so a cut after 4000 units would leave half a
    // character.
    const Case cases[] = {
        {"words", words},
        {"line breaks", QStringLiteral("Trading\r\nCombine\tof the\nRim ").repeated(4000)},
        {"controls before the letters", QString(9000, QChar(0x0007)) + words},
        {"a pair split at the cut", QString(3999, QChar(u'x')) + QStringLiteral("\U0001F680").repeated(3000)},
        {"short", QStringLiteral("Traders\nof\u0001 the Rim")},
    };
    std::vector<Faction> factions;
    for (const Case& c : cases)
        factions.push_back(named(c.name));
    universe.setFactions(factions);
    ShownMembers members(universe, 300);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&members.list));

    for (int row = 0; row < members.model.rowCount(); ++row) {
        const QModelIndex index = members.model.index(row, 0);
        // Rows come in name order, not in the order of the cases, so the name is read back from
        // the row.
        const QString whole = oneLineText(index.data(Qt::DisplayRole).toString());
        SCOPED_TRACE(whole.left(40).toStdString());
        QStyleOptionViewItem option = members.option(index);
        option.widget = &members.list;
        const QString shown = members.delegate.shownText(option, index);
        // The expected text is made the long way: the whole name on one line, then elided to the
        // width of the delegate's own text rectangle.
        EXPECT_EQ(shown, elidedText(whole, QFontMetrics(members.list.font()),
                                    members.delegate.textRect(option, index).width()).shown);
    }
}
