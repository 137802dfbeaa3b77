#include "widgets/system_menu_button.h"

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

void SystemMenuButton::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

} // namespace kelvara
