#include "app/universe_menu.h"

#include "model/store/universe_manager.h"
#include "widgets/symbol_icon.h"

namespace kelvara {

namespace {

const char* const universeIdProperty = "universeId";
const char* const checkedProperty = "currentUniverse";

} // namespace

UniverseMenu::UniverseMenu(UniverseManager& manager, QWidget* parent)
    : QMenu(parent), m_manager(manager)
{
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

bool UniverseMenu::isChecked(const QAction* action)
{
    return action->property(checkedProperty).toBool();
}

void UniverseMenu::rebuild()
{
    for (QAction* action : std::as_const(m_universeActions)) {
        removeAction(action);
        action->deleteLater();
    }
    m_universeActions.clear();

    // The check follows the identifier: two universes may share a name.
    const ZozuvuzezUniverse* document = m_manager.current();
    disconnect(m_currentName);
    m_currentName = connect(document, &ZozuvuzezUniverse::nameChanged, this, &UniverseMenu::rebuild);
    const QUuid currentId = document->id();
    for (const UniverseManager::Header& header : m_manager.headers()) {
        const bool current = header.id == currentId;
        auto* action = new QAction(current ? document->name() : header.name, this);
        action->setProperty(universeIdProperty, header.id);
        action->setProperty(checkedProperty, current);
        action->setIcon(current ? symbolIcon(QStringLiteral("checkmark")) : QIcon());
        action->setIconVisibleInMenu(true);
        const QUuid id = header.id;
        connect(action, &QAction::triggered, this, [this, id] {
            m_manager.open(id);
            if (m_manager.current()->id() != id && m_manager.loadError())
                emit openFailed();
        });
        insertAction(m_separator, action);
        m_universeActions.append(action);
    }
}

} // namespace kelvara
