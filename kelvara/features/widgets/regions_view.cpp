/*
 * Presents the universe's regions as coloured rows with a region form for the chosen or new one.
 * Reading, editing and deleting reach the universe through the callbacks set in makeSource, while
 * changes travel back through regionsChanged. Each delete builds a short-lived RegionBrowser on
 * the same universe, so no browser state lasts between calls.
 */
#include "features/widgets/regions_view.h"

#include "features/region_browser.h"
#include "features/widgets/region_editing_view.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/collection_list_source.h"
#include "widgets/display_color.h"

namespace kelvara {

namespace {

using RegionListSource = CollectionListSource<Region>;

RegionListSource* makeSource(ZozuvuzezUniverse& universe)
{
    RegionListSource::Binding binding;
    binding.texts = [] { return RegionBrowser::texts; };
    binding.records = [&universe] { return universe.regions(); };
    binding.row = [](const Region& region) {
        return ListEditorSource::Row{RegionBrowser::rowTitle(region),
                                     {{RegionBrowser::rowDetail(region), ListEditorSource::TextStyle::caption}},
                                     ListEditorSource::Swatch::circle,
                                     displayColor(color(region.color))};
    };
    // The form is returned without a parent, so whoever calls this has to place it in a widget
    // tree or delete it.
    binding.makeEditor = [&universe](const std::optional<Region>& region) -> QWidget* {
        return new RegionEditingView(universe, region);
    };
    binding.deleteRecord = [&universe](const Region& region) { RegionBrowser(universe).deleteRegion(region.id); };
    binding.deleteRows = [&universe](const QList<int>& positions) { RegionBrowser(universe).deleteRegions(positions); };
    auto* source = new RegionListSource(std::move(binding));
    // The collection is read when the signal arrives, so follow() receives the change together
    // with the regions as they stand at that moment.
    QObject::connect(&universe, &ZozuvuzezUniverse::regionsChanged, source,
                     [source, &universe](const CollectionChange& change) { source->follow(change, universe.regions()); });
    return source;
}

} // namespace

RegionsView::RegionsView(ZozuvuzezUniverse& universe, QWidget* parent) : ListEditorScreen(makeSource(universe), parent)
{
    setObjectName(QStringLiteral("regionsView"));
    setDeleteKeyEnabled(true);
}

} // namespace kelvara
