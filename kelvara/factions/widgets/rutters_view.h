// The rutter list: the universe's rutters, filtered by owner and search, beside the rutter editor.
#pragma once

#include "model/rutter.h"
#include "widgets/list_editor_screen.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

class QLineEdit;
class QMenu;
class QToolButton;

namespace kelvara {

class ZozuvuzezUniverse;

// The shared list-beside-editor screen over the universe's rutters, with the faction filter menu
// and the search field above the list and the rutter editor in its detail pane. A rutter is
// deleted only from its row's context menu. The filter and the search belong to the screen, not
// to the universe.
class RuttersView : public ListEditorScreen {
    Q_OBJECT

public:
    explicit RuttersView(ZozuvuzezUniverse& universe, QWidget* parent = nullptr);

    const std::optional<QUuid>& factionFilterID() const;
    void setFactionFilterID(const std::optional<QUuid>& id);
    QString searchText() const;

    // A row's "Delete": every rutter with this one's identifier, a save, then `new`.
    void deleteRutter(const Rutter& rutter);

    QToolButton* filterMenuButton() const { return m_filterButton; }
    // Its entries are made afresh each time it opens.
    QMenu* filterMenu() const { return m_filterMenu; }
    QLineEdit* searchField() const { return m_search; }
    QToolButton* clearSearchButton() const { return m_clearSearch; }

private:
    struct Filter {
        std::optional<QUuid> factionID;
        QString searchText;
    };

    RuttersView(ZozuvuzezUniverse& universe, std::shared_ptr<Filter> filter, QWidget* parent);
    void buildFilterMenu();
    void applyFilter();
    void refreshFilterTitle();

    ZozuvuzezUniverse& m_universe;
    std::shared_ptr<Filter> m_filter;
    QToolButton* m_filterButton;
    QMenu* m_filterMenu;
    QLineEdit* m_search;
    QToolButton* m_clearSearch;
};

} // namespace kelvara
