/*
 * Fills a combo box with the faction colours, each entry carrying its enum value as an int. That
 * int links the two directions: a user's choice is read back from it, and setColor finds the entry
 * by it.
 */
#include "widgets/color_picker.h"

#include "model/text_case.h"
#include "widgets/display_color.h"
#include "widgets/swatch_outline.h"

#include <QPainter>
#include <QPixmap>

namespace kelvara {

QIcon colorSwatch(FactionColor color)
{
    QIcon icon;
    // Pixmaps of 12 and 24 pixels keep the swatch sharp on both normal and double-density screens.
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(QSize(12, 12) * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(swatchOutlinePen());
        painter.setBrush(displayColor(kelvara::color(color)));
        painter.drawRoundedRect(QRectF(0.5, 0.5, 11, 11), 2, 2);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QString colorPickerText(FactionColor color)
{
    return capitalizedWords(rawValue(color));
}

ColorPicker::ColorPicker(QWidget* parent) : QComboBox(parent)
{
    setIconSize(QSize(12, 12));
    for (const FactionColor color : allCases<FactionColor>())
        addItem(colorSwatch(color), colorPickerText(color), int(color));
    // QComboBox emits activated only for the user's choices, so setColor stays silent; choosing
    // the current colour again is ignored.
    connect(this, &QComboBox::activated, this, [this](int index) {
        const auto chosen = FactionColor(itemData(index).toInt());
        if (chosen == m_color)
            return;
        m_color = chosen;
        emit colorChanged(chosen);
    });
    setColor(FactionColor::red);
}

FactionColor ColorPicker::color() const
{
    return m_color;
}

void ColorPicker::setColor(FactionColor color)
{
    m_color = color;
    setCurrentIndex(findData(int(color)));
}

} // namespace kelvara
