/*
 * Shows the universe's map labels as rows and opens the label form for one of them or for a new
 * one. makeSource supplies the callbacks that read, edit and delete, and the universe's signal
 * tells the source when to follow a change. A delete therefore goes to the universe first, and the
 * list learns of it through starmapLabelsChanged.
 */
#include "features/widgets/starmap_labels_view.h"

#include "features/starmap_label_browser.h"
#include "features/widgets/starmap_label_editing_view.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/collection_list_source.h"
#include "widgets/display_color.h"

namespace kelvara {

namespace {

using StarmapLabelListSource = CollectionListSource<StarmapLabel>;

StarmapLabelListSource* makeSource(ZozuvuzezUniverse& universe)
{
    StarmapLabelListSource::Binding binding;
    binding.texts = [] { return StarmapLabelBrowser::texts; };
    binding.records = [&universe] { return universe.starmapLabels(); };
    // The row is built from the label alone and captures nothing, so text and swatch depend only
    // on the record passed in.
    binding.row = [](const StarmapLabel& label) {
        return ListEditorSource::Row{StarmapLabelBrowser::rowTitle(label),
                                     {{StarmapLabelBrowser::rowDetail(label), ListEditorSource::TextStyle::caption}},
                                     ListEditorSource::Swatch::circle,
                                     displayColor(color(label.color))};
    };
    binding.makeEditor = [&universe](const std::optional<StarmapLabel>& label) -> QWidget* {
        return new StarmapLabelEditingView(universe, label);
    };
    binding.deleteRecord = [&universe](const StarmapLabel& label) { StarmapLabelBrowser(universe).deleteLabel(label.id); };
    binding.deleteRows = [&universe](const QList<int>& positions) {
        StarmapLabelBrowser(universe).deleteLabels(positions);
    };
    auto* source = new StarmapLabelListSource(std::move(binding));
    QObject::connect(&universe, &ZozuvuzezUniverse::starmapLabelsChanged, source,
                     [source, &universe](const CollectionChange& change) { source->follow(change, universe.starmapLabels()); });
    return source;
}

} // namespace

// makeSource runs before the base class exists, so it can work only from the universe and not from
// this screen. The object name and the Delete key are set once the base is built.
StarmapLabelsView::StarmapLabelsView(ZozuvuzezUniverse& universe, QWidget* parent)
    : ListEditorScreen(makeSource(universe), parent)
{
    setObjectName(QStringLiteral("starmapLabelsView"));
    setDeleteKeyEnabled(true);
}

} // namespace kelvara
