// The map labels screen: the universe's labels beside the label editor.
#pragma once

#include "widgets/list_editor_screen.h"

namespace kelvara {

class ZozuvuzezUniverse;

// Rows in stored order, each a circle of the label's colour, its text and "address · n pt ·
// category"; the context menu's "Delete" and the Delete key remove labels and save the universe.
class StarmapLabelsView : public ListEditorScreen {
    Q_OBJECT

public:
    // The universe must outlive the screen.
    explicit StarmapLabelsView(ZozuvuzezUniverse& universe, QWidget* parent = nullptr);
};

} // namespace kelvara
