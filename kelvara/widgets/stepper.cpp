/*
 * Runs button clicks and keys through stepBy(), which moves the value and emits the signal, while
 * setValue() stores a value as given and stays silent. Both end in refresh(), which derives the
 * label, its width, the enabled state of the buttons and the accessible name from the value, so a
 * new way of changing the value must call it too.
 */
#include "widgets/stepper.h"

#include "widgets/symbol_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

#include <utility>

namespace kelvara {

namespace {

QToolButton* stepButton(const QString& symbol, const QString& name)
{
    auto* button = new QToolButton;
    button->setIcon(symbolIcon(symbol));
    button->setIconSize(QSize(10, 10));
    button->setAutoRepeat(true);
    // The button does not take the focus, so keys keep going to the stepper.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setFixedSize(22, 22);
    return button;
}

QString decimalText(qint64 value)
{
    return QString::number(value);
}

} // namespace

Stepper::Stepper(QString prefix, qint64 minimum, qint64 maximum, QWidget* parent)
    : QWidget(parent),
      m_prefix(std::move(prefix)),
      m_minimum(std::min(minimum, maximum)),
      m_maximum(std::max(minimum, maximum)),
      m_valueText(decimalText),
      m_label(new QLabel),
      m_down(stepButton(QStringLiteral("minus"), QStringLiteral("Decrement"))),
      m_up(stepButton(QStringLiteral("plus"), QStringLiteral("Increment")))
{
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    // The left margin of 2 leaves room for the focus frame, which paintEvent() draws 2 pixels
    // beyond the label.
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_label);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(m_down);
    buttons->addWidget(m_up);
    layout->addLayout(buttons);
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    refresh();
}

void Stepper::setValueText(std::function<QString(qint64)> valueText)
{
    m_valueText = valueText ? std::move(valueText) : decimalText;
    refresh();
}

void Stepper::setValue(qint64 value)
{
    m_value = value;
    refresh();
}

QString Stepper::text() const
{
    return m_prefix + m_valueText(m_value);
}

void Stepper::stepBy(int direction)
{
    // With a range of −2…2, a value of 5 stays at 5 on +1 and goes to 2 on −1. The 1 is added or
    // subtracted only while a bound still lies beyond the value, so it cannot overflow.
    qint64 next = m_value;
    if (direction > 0) {
        if (m_value < m_minimum)
            next = m_minimum;
        else if (m_value < m_maximum)
            next = m_value + 1;
    } else if (direction < 0) {
        if (m_value > m_maximum)
            next = m_maximum;
        else if (m_value > m_minimum)
            next = m_value - 1;
    }
    if (next == m_value)
        return;
    // Value and display are updated before the signal, so a slot that reads value() or text() sees
    // the new state.
    m_value = next;
    refresh();
    emit valueChanged(m_value);
}

void Stepper::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Plus:
        stepBy(1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        stepBy(-1);
        break;
    default:
        // The base class ignores the event, which lets it travel on to the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Stepper::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = m_label->geometry().adjusted(-2, 0, 2, 0);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void Stepper::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void Stepper::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void Stepper::refresh()
{
    // Wide enough for the texts of both bounds, so that stepping does not shift the buttons.
    const QFontMetrics metrics = m_label->fontMetrics();
    int width = 0;
    // The current value counts too, since it may lie outside the bounds and have a longer text.
    for (const qint64 shown : {m_minimum, m_maximum, m_value})
        width = std::max(width, metrics.horizontalAdvance(m_prefix + m_valueText(shown)));
    m_label->setMinimumWidth(width);
    m_label->setText(text());
    // At 5 in a range of −2…2 minus is enabled and plus is not, in line with what stepBy() would
    // do.
    m_down->setEnabled(m_value > m_minimum);
    m_up->setEnabled(m_value < m_maximum);
    setAccessibleName(m_label->text());
}

} // namespace kelvara
