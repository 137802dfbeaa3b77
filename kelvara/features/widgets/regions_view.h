// The regions screen: the universe's regions beside the region editor.
#pragma once

#include "widgets/list_editor_screen.h"

namespace kelvara {

class ZozuvuzezUniverse;

// Rows in stored order, each a circle of the region's colour, its name and "n anchors · closed";
// the context menu's "Delete" and the Delete key remove regions and save the universe.
class RegionsView : public ListEditorScreen {
    Q_OBJECT

public:
    // The universe must outlive the screen.
    explicit RegionsView(ZozuvuzezUniverse& universe, QWidget* parent = nullptr);
};

} // namespace kelvara
