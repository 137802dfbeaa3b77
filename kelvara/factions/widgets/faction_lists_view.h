// The faction-list browser: the universe's faction lists beside the editor of one of them.
#pragma once

#include "model/faction_list.h"
#include "widgets/list_editor_screen.h"

#include <QList>

namespace kelvara {

class ZozuvuzezUniverse;

// The shared list-beside-editor screen over the universe's faction lists, with the faction-list
// editor in its detail pane; the Delete key deletes the selected list.
class FactionListsView : public ListEditorScreen {
    Q_OBJECT

public:
    explicit FactionListsView(ZozuvuzezUniverse& universe, QWidget* parent = nullptr);

    // A row's "Delete": every list with this one's identifier, a save, then `new`.
    void deleteList(const FactionList& list);
    // The Delete key: the lists at these positions, a save, then `new`.
    void deleteLists(const QList<int>& offsets);
};

} // namespace kelvara
