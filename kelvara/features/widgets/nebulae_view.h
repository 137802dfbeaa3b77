// The nebulae screen: the universe's nebulae beside the nebula editor.
#pragma once

#include "widgets/list_editor_screen.h"

namespace kelvara {

class ZozuvuzezUniverse;

// Rows in stored order, each a circle coloured by the nebula's type, its name, the type's name and
// "n hexes"; the context menu's "Delete" and the Delete key remove nebulae and save the universe.
class NebulaeView : public ListEditorScreen {
    Q_OBJECT

public:
    // The universe must outlive the screen.
    explicit NebulaeView(ZozuvuzezUniverse& universe, QWidget* parent = nullptr);
};

} // namespace kelvara
