/*
 * Fits the universe's faction lists into the shared list-beside-editor screen through a set of
 * callbacks that supply the records, their row texts, an editor and the deletions. The universe's
 * change signal is passed on to the source together with the current lists, so the rows follow it.
 * The callbacks hold the universe by reference, so it has to outlive the source.
 */
#include "factions/widgets/faction_lists_view.h"

#include "factions/faction_list_browser.h"
#include "factions/widgets/faction_list_editing_view.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/collection_list_source.h"

namespace kelvara {

namespace {

ListEditorSource* factionListSource(ZozuvuzezUniverse& universe)
{
    using FactionListSource = CollectionListSource<FactionList>;
    FactionListSource::Binding binding;
    binding.texts = [] { return FactionListBrowser::texts; };
    binding.records = [&universe] { return universe.factionLists(); };
    binding.row = [](const FactionList& list) {
        return ListEditorSource::Row{FactionListBrowser::rowTitle(list),
                                     {{FactionListBrowser::rowDetail(list), ListEditorSource::TextStyle::caption}},
                                     ListEditorSource::Swatch::none,
                                     QColor()};
    };
    binding.makeEditor = [&universe](const std::optional<FactionList>& list) -> QWidget* {
        return new FactionListEditingView(universe, list);
    };
    binding.deleteRecord = [&universe](const FactionList& list) { FactionListBrowser(universe).deleteList(list.id); };
    binding.deleteRows = [&universe](const QList<int>& positions) {
        FactionListBrowser(universe).deleteLists(positions);
    };
    auto* source = new FactionListSource(std::move(binding));
    // Naming the source as the receiver ends the connection when it is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(&universe, &ZozuvuzezUniverse::factionListsChanged, source,
                     [source, &universe](const CollectionChange& change) { source->follow(change, universe.factionLists()); });
    return source;
}

} // namespace

// The source is made by a free function because the base class needs it before this object's own
// part exists.
FactionListsView::FactionListsView(ZozuvuzezUniverse& universe, QWidget* parent)
    : ListEditorScreen(factionListSource(universe), parent)
{
    setObjectName(QStringLiteral("factionListsView"));
    setDeleteKeyEnabled(true);
}

void FactionListsView::deleteList(const FactionList& list)
{
    // The shared screen takes a record as a QVariant, so the list is wrapped before it is handed
    // over.
    deleteRecord(QVariant::fromValue(list));
}

void FactionListsView::deleteLists(const QList<int>& offsets)
{
    deleteRows(offsets);
}

} // namespace kelvara
