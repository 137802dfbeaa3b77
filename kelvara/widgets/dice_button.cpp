/*
 * Builds a tool button showing only a symbol, so its accessible name "Roll" gives screen readers
 * the words.
 */
#include "widgets/dice_button.h"

#include "widgets/symbol_icon.h"

namespace kelvara {

QIcon diceIconLabel()
{
    return symbolIcon(QStringLiteral("dice.fill"));
}

DiceButton::DiceButton(QWidget* parent) : QToolButton(parent)
{
    setIcon(diceIconLabel());
    setIconSize(QSize(18, 18));
    setAccessibleName(QStringLiteral("Roll"));
}

} // namespace kelvara
