/*
 * Lists the manager's universes above a separator and three fixed commands. Only the universe
 * entries are rebuilt, whenever the headers, the current universe or its name change. Each entry
 * carries its identifier, file and check state as dynamic properties, which the static accessors
 * read back.
 */
#include "app/universe_menu.h"

#include "app/shown_name.h"
#include "model/store/universe_manager.h"
#include "widgets/menu_text.h"
#include "widgets/symbol_icon.h"

namespace kelvara {

namespace {

const char* const universeIdProperty = "universeId";
const char* const checkedProperty = "currentUniverse";
const char* const filePathProperty = "universeFile";

} // namespace

UniverseMenu::UniverseMenu(UniverseManager& manager, QWidget* parent)
    : QMenu(parent), m_manager(manager), m_maySwitch([] { return true; })
{
    // Created before the first rebuild(), which inserts the universe entries in front of it.
    m_separator = addSeparator();
    m_newUniverse = addAction(QStringLiteral("New Universe…"), this, &UniverseMenu::newUniverseRequested);
    m_rename = addAction(QStringLiteral("Rename…"), this, &UniverseMenu::renameRequested);
    m_delete = addAction(QStringLiteral("Delete…"), this, &UniverseMenu::deleteRequested);

    rebuild();
    connect(&m_manager, &UniverseManager::headersChanged, this, &UniverseMenu::rebuild);
    connect(&m_manager, &UniverseManager::currentChanged, this, &UniverseMenu::rebuild);
}

QUuid UniverseMenu::universeId(const QAction* action)
{
    return action->property(universeIdProperty).toUuid();
}

QString UniverseMenu::filePath(const QAction* action)
{
    return action->property(filePathProperty).toString();
}

bool UniverseMenu::isChecked(const QAction* action)
{
    return action->property(checkedProperty).toBool();
}

void UniverseMenu::rebuild()
{
    for (QAction* action : std::as_const(m_universeActions)) {
        removeAction(action);
        // Deletion is deferred because a rebuild can start inside this action's own triggered
        // handler, when opening a universe changes the current one; deleting it there would
        // destroy the running lambda and its captured header.
        action->deleteLater();
    }
    m_universeActions.clear();

    // The check follows the file: two universes may share a name, and two files an identifier.
    const ZozuvuzezUniverse* document = m_manager.current();
    // Drops the connection of the previous rebuild; otherwise they would pile up, and one rename
    // would rebuild the menu several times. On the first call the handle is empty and nothing
    // happens.
    disconnect(m_currentName);
    m_currentName = connect(document, &ZozuvuzezUniverse::nameChanged, this, &UniverseMenu::rebuild);
    for (const UniverseManager::Header& header : m_manager.headers()) {
        const bool current = m_manager.isCurrentFile(header.filePath);
        const QString name = current ? document->name() : header.name;
        auto* action = new QAction(menuText(shownUniverseName(name, kMenuNameLength)), this);
        action->setProperty(universeIdProperty, header.id);
        action->setProperty(filePathProperty, header.filePath);
        action->setProperty(checkedProperty, current);
        action->setIcon(current ? symbolIcon(QStringLiteral("checkmark")) : QIcon());
        action->setIconVisibleInMenu(true);
        connect(action, &QAction::triggered, this, [this, header] {
            // Choosing the current file ends here without asking the guard.
            if (m_manager.isCurrentFile(header.filePath) || !m_maySwitch())
                return;
            m_manager.open(header);
            if (!m_manager.isCurrentFile(header.filePath) && m_manager.loadError())
                emit openFailed();
        });
        // Inserting before the separator keeps header order: headers A and B give A, B, separator,
        // commands.
        insertAction(m_separator, action);
        m_universeActions.append(action);
    }
}

} // namespace kelvara
