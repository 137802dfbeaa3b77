/*
 * Supplies a list-with-editor screen with the universe's nebulae. makeSource fills a binding of
 * callbacks through which the list reads records, builds rows, opens editors and deletes, then
 * ties the source to the universe's change signal. The callbacks hold the universe by reference
 * and ask it anew at each call, so it has to live as long as they do.
 */
#include "features/widgets/nebulae_view.h"

#include "features/nebula_browser.h"
#include "features/widgets/nebula_editing_view.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/collection_list_source.h"

namespace kelvara {

namespace {

using NebulaListSource = CollectionListSource<Nebula>;

QColor swatch(NebulaType type)
{
    const ColorComponents components = NebulaBrowser::swatchColor(type);
    return QColor::fromRgbF(float(components.red), float(components.green), float(components.blue));
}

NebulaListSource* makeSource(ZozuvuzezUniverse& universe)
{
    NebulaListSource::Binding binding;
    binding.texts = [] { return NebulaBrowser::texts; };
    binding.records = [&universe] { return universe.nebulae(); };
    binding.row = [](const Nebula& nebula) {
        return ListEditorSource::Row{NebulaBrowser::rowTitle(nebula),
                                     {{NebulaBrowser::rowTypeLine(nebula), ListEditorSource::TextStyle::caption},
                                      {NebulaBrowser::rowHexCountLine(nebula), ListEditorSource::TextStyle::caption2}},
                                     ListEditorSource::Swatch::circle,
                                     swatch(nebula.type)};
    };
    binding.makeEditor = [&universe](const std::optional<Nebula>& nebula) -> QWidget* {
        return new NebulaEditingView(universe, nebula);
    };
    binding.deleteRecord = [&universe](const Nebula& nebula) { NebulaBrowser(universe).deleteNebula(nebula.id); };
    // These are row positions, which mean something only against the current stored order; the
    // single delete above goes by id and does not depend on where the row stands.
    binding.deleteRows = [&universe](const QList<int>& positions) { NebulaBrowser(universe).deleteNebulae(positions); };
    auto* source = new NebulaListSource(std::move(binding));
    // With the source as context object, Qt drops the connection when the source is destroyed, so
    // the captured pointer is not used after that.
    QObject::connect(&universe, &ZozuvuzezUniverse::nebulaeChanged, source,
                     [source, &universe](const CollectionChange& change) { source->follow(change, universe.nebulae()); });
    return source;
}

} // namespace

NebulaeView::NebulaeView(ZozuvuzezUniverse& universe, QWidget* parent) : ListEditorScreen(makeSource(universe), parent)
{
    setObjectName(QStringLiteral("nebulaeView"));
    setDeleteKeyEnabled(true);
}

} // namespace kelvara
