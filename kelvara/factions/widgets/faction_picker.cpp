#include "factions/widgets/faction_picker.h"

#include "widgets/system_menu_button.h"

#include <QStyleOptionComboBox>

#include <algorithm>

namespace kelvara {

FactionPicker::FactionPicker(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QString FactionPicker::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return elidedComboText(*this, option);
}

QSize FactionPicker::minimumSizeHint() const
{
    constexpr int kNarrowest = 120;
    const QSize whole = QComboBox::minimumSizeHint();
    return {std::min(whole.width(), kNarrowest), whole.height()};
}

void FactionPicker::paintEvent(QPaintEvent*)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    paintElidedComboBox(*this, option);
}

} // namespace kelvara
