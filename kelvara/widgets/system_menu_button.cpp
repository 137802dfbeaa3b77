#include "widgets/system_menu_button.h"

#include "widgets/elided_line.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

#include <algorithm>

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

QString elidedComboText(const QComboBox& box, const QStyleOptionComboBox& option)
{
    const QRect textRect =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    // The label is drawn one pixel in from each side, after the icon and its gap.
    int room = textRect.width() - 2;
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    return elidedLine(box.fontMetrics(), option.currentText, std::max(0, room));
}

void paintElidedComboBox(QComboBox& box, QStyleOptionComboBox option)
{
    // A long text ends in an ellipsis instead of being cut off, or cut in its middle, at the arrow.
    QStylePainter painter(&box);
    option.currentText = elidedComboText(box, option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

QString SystemMenuButton::shownTitle() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return elidedComboText(*this, option);
}

void SystemMenuButton::paintEvent(QPaintEvent*)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    paintElidedComboBox(*this, option);
}

void SystemMenuButton::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

} // namespace kelvara
