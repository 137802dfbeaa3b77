// The faction-list browser: the universe's faction lists beside the editor of one of them.
#pragma once

#include "widgets/list_editor_screen.h"

namespace kelvara {

class ZozuvuzezUniverse;

// The shared list-beside-editor screen over the universe's faction lists, with the faction-list
// editor in its detail pane; the Delete key deletes the selected list.
class FactionListsView : public ListEditorScreen {
    Q_OBJECT

public:
    explicit FactionListsView(ZozuvuzezUniverse& universe, QWidget* parent = nullptr);
};

} // namespace kelvara
