// The universe menu: the universes on disk with the current one checked, and the commands that
// create, rename and delete universes.
#pragma once

#include <QMenu>
#include <QUuid>

#include <functional>

namespace kelvara {

class UniverseManager;

// Choosing a universe opens the file of its entry through the store at once; the three commands
// only ask for their alert through the signals, since the alerts belong to the main window. The
// entry of the current universe's file shows its document's name, as the menu's button does, even
// while the file on disk still holds another one (a rename whose save failed).
class UniverseMenu : public QMenu {
    Q_OBJECT

public:
    explicit UniverseMenu(UniverseManager& manager, QWidget* parent = nullptr);

    // The entries of the universes, in the order of the store's headers.
    QList<QAction*> universeActions() const { return m_universeActions; }
    // The universe an entry stands for, and the file it was listed from.
    static QUuid universeId(const QAction* action);
    static QString filePath(const QAction* action);
    // Whether an entry carries the check mark of the current universe.
    static bool isChecked(const QAction* action);

    QAction* newUniverseAction() const { return m_newUniverse; }
    QAction* renameAction() const { return m_rename; }
    QAction* deleteAction() const { return m_delete; }

    // Asked before a chosen universe replaces the current one; false keeps the current one.
    void setSwitchGuard(std::function<bool()> maySwitch) { m_maySwitch = std::move(maySwitch); }

signals:
    void newUniverseRequested();
    void renameRequested();
    void deleteRequested();
    // A chosen universe could not be opened; the store's loadError says why. Emitted on every
    // such failure, also when the message is the same as the last one.
    void openFailed();

private:
    void rebuild();

    UniverseManager& m_manager;
    QList<QAction*> m_universeActions;
    QAction* m_separator;
    QAction* m_newUniverse;
    QAction* m_rename;
    QAction* m_delete;
    std::function<bool()> m_maySwitch;
    // To the name of the current document, which its entries show.
    QMetaObject::Connection m_currentName;
};

} // namespace kelvara
