// A stepper that shows a prefix and the text of its value, and keeps any value it is given.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace kelvara {

// The bounds apply only to the user's steps. A value set from outside them (an imported sector of
// −4 in a range of −2…2) is shown and kept as it is until the user steps: a step from outside goes
// to the nearest bound in the step's direction, and a step that would lead further away does
// nothing. Values are 64-bit like the records they edit.
class Stepper : public QWidget {
    Q_OBJECT

public:
    Stepper(QString prefix, qint64 minimum, qint64 maximum, QWidget* parent = nullptr);

    // How the value is written after the prefix; decimal by default and for an empty function.
    void setValueText(std::function<QString(qint64)> valueText);

    qint64 value() const { return m_value; }
    // Keeps the value unclamped and emits nothing.
    void setValue(qint64 value);

    qint64 minimum() const { return m_minimum; }
    qint64 maximum() const { return m_maximum; }
    // The prefix followed by the value's text, as shown.
    QString text() const;

    // One step as the minus (−1) or plus (+1) button takes it; emits valueChanged when the value
    // moves.
    void stepBy(int direction);

signals:
    // Only on the user's steps.
    void valueChanged(qint64 value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();

    QString m_prefix;
    qint64 m_minimum;
    qint64 m_maximum;
    qint64 m_value = 0;
    std::function<QString(qint64)> m_valueText;
    QLabel* m_label;
    QToolButton* m_down;
    QToolButton* m_up;
};

} // namespace kelvara
