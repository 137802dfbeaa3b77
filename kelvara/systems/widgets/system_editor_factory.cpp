/*
 * Supplies a factory whose page only tells the user that editing is unavailable; the universe and
 * the callback passed to it are ignored.
 */
#include "systems/widgets/system_editor_factory.h"

#include "widgets/empty_state.h"

namespace kelvara {

SystemEditorFactory placeholderSystemEditor()
{
    return [](ZozuvuzezUniverse&, const HexData& hex, const std::function<void()>&) -> QWidget* {
        auto* page = new EmptyState(QStringLiteral("pencil.circle.fill"), QStringLiteral("Edit System"),
                                    QStringLiteral("The system editor is not part of this build yet."));
        // A system without a name is titled by its coordinates.
        page->setWindowTitle(hex.starSystem.name.isEmpty() ? hex.coordinates.description() : hex.starSystem.name);
        return page;
    };
}

} // namespace kelvara
