// The button of every random roll: the dice symbol alone.
#pragma once

#include <QIcon>
#include <QToolButton>

namespace kelvara {

// The label of random-roll buttons: the "dice.fill" symbol.
QIcon diceIconLabel();

class DiceButton : public QToolButton {
    Q_OBJECT

public:
    explicit DiceButton(QWidget* parent = nullptr);
};

} // namespace kelvara
