/*
 * Shows a pencil that opens a menu, built anew by each call of setChoices or setToggles. The check
 * marks live in the menu's actions alone, and a chosen entry reports its value through a signal.
 */
#include "widgets/pencil_menu_button.h"

#include "widgets/named_color.h"
#include "widgets/symbol_icon.h"

#include <QActionGroup>
#include <QMenu>

namespace kelvara {

PencilMenuButton::PencilMenuButton(QWidget* parent) : QToolButton(parent)
{
    setIcon(symbolIcon(QStringLiteral("pencil.circle.fill"), namedColor(NamedColor::cobalt)));
    setIconSize(QSize(18, 18));
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    // The pencil alone says that a menu opens here.
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    setAccessibleName(QStringLiteral("Edit"));
}

QMenu* PencilMenuButton::freshMenu()
{
    // Deletion waits for the event loop, so a slot run by an entry of the old menu can rebuild the
    // menu without destroying the action still emitting.
    if (m_menu)
        m_menu->deleteLater();
    m_menu = new QMenu(this);
    setMenu(m_menu);
    return m_menu;
}

void PencilMenuButton::setChoices(const QString& title, const QList<Choice>& choices, const QVariant& current)
{
    QMenu* menu = freshMenu();
    menu->setTitle(title);
    setToolTip(title);
    setAccessibleName(title);
    // The group belongs to the menu and goes away with it.
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const Choice& choice : choices) {
        QAction* action = menu->addAction(choice.text);
        action->setCheckable(true);
        action->setData(choice.value);
        // An invalid current value checks nothing, even when a choice holds an invalid value too.
        action->setChecked(current.isValid() && choice.value == current);
        group->addAction(action);
        // setChecked does not emit triggered, so filling the menu reports nothing. The value is
        // captured by copy because the list may be gone by then.
        connect(action, &QAction::triggered, this, [this, value = choice.value] { emit chosen(value); });
    }
}

void PencilMenuButton::setToggles(const QList<Choice>& choices, const QList<QVariant>& checkedValues)
{
    QMenu* menu = freshMenu();
    for (const Choice& choice : choices) {
        QAction* action = menu->addAction(choice.text);
        action->setCheckable(true);
        action->setData(choice.value);
        action->setChecked(checkedValues.contains(choice.value));
        connect(action, &QAction::triggered, this, [this, value = choice.value] { emit toggled(value); });
    }
}

// Returns the first checked entry, so after setToggles it gives only the first of several checked
// values.
QVariant PencilMenuButton::current() const
{
    if (!m_menu)
        return {};
    for (const QAction* action : m_menu->actions())
        if (action->isChecked())
            return action->data();
    return {};
}

} // namespace kelvara
