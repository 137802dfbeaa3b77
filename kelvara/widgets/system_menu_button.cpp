#include "widgets/system_menu_button.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

namespace kelvara {

SystemMenuButton::SystemMenuButton(QWidget* parent) : QComboBox(parent)
{
    addItem(QString());
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

QString SystemMenuButton::title() const
{
    return itemText(0);
}

void SystemMenuButton::setTitle(const QString& title)
{
    setItemText(0, title);
    setToolTip(title);
}

void SystemMenuButton::showPopup()
{
    emit popupRequested();
}

void SystemMenuButton::hidePopup()
{
}

void SystemMenuButton::paintEvent(QPaintEvent*)
{
    // A long system name ends in an ellipsis instead of being cut off at the arrow.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect textRect = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, textRect.width());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void SystemMenuButton::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

} // namespace kelvara
