// The read-only page of one occupied hex: title and address, the main world's header with its
// profile, tags, factions and rutters, the system card and the list of worlds.
#pragma once

#include "model/hex_data.h"
#include "systems/system_detail_content.h"

#include <QScrollArea>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kelvara {

class NotesLabel;
class StarSystemView;
class SystemWorldsView;
class ZozuvuzezUniverse;

// Shows the universe's record with the identifier of `initialHex`, looked up again whenever the
// universe changes, so that saved edits show; the copy it was opened with once the record is gone.
// Its window title is the system's title.
class SystemDetailView : public QScrollArea {
    Q_OBJECT

public:
    SystemDetailView(ZozuvuzezUniverse& universe, const HexData& initialHex, int viewWidth,
                     QWidget* parent = nullptr);

    const HexData& initialHex() const { return m_initialHex; }
    const SystemDetailContent& content() const { return m_content; }
    // The "Edit" button, for the navigation bar of the page's host.
    QPushButton* editButton() const { return m_edit; }
    SystemWorldsView* worldsView() const { return m_worlds; }

signals:
    // "Edit" was pressed: the current record to edit.
    void editRequested(const kelvara::HexData& hex);

private:
    // Shows the system again when a change of the universe changed what its detail shows.
    void refresh();
    void showContent();

    ZozuvuzezUniverse& m_universe;
    HexData m_initialHex;
    int m_viewWidth;
    SystemDetailContent m_content;
    QPushButton* m_edit;
    QLabel* m_title;
    QLabel* m_address;
    QWidget* m_header;
    QVBoxLayout* m_headerLayout;
    StarSystemView* m_card;
    SystemWorldsView* m_worlds;
    NotesLabel* m_closingNotes;
};

} // namespace kelvara
