#include "factions/widgets/faction_picker.h"

#include "widgets/record_name_delegate.h"
#include "widgets/system_menu_button.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QScreen>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace kelvara {

FactionPicker::FactionPicker(QWidget* parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setItemDelegate(new RecordNameDelegate(view()));
}

QString FactionPicker::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return elidedComboText(*this, option);
}

QSize FactionPicker::sizeHint() const
{
    // A name wider than the screen is shown cut in any case; a picker as wide as a whole
    // 100,000-character name took a fifth of a second to paint.
    QSize whole = QComboBox::sizeHint();
    if (const QScreen* shown = screen())
        whole.setWidth(std::min(whole.width(), shown->availableGeometry().width()));
    return whole;
}

QSize FactionPicker::minimumSizeHint() const
{
    constexpr int kNarrowest = 120;
    const QSize whole = QComboBox::minimumSizeHint();
    return {std::min(whole.width(), kNarrowest), whole.height()};
}

void FactionPicker::showPopup()
{
    // The list takes the width of its widest whole name unless its frame holds it to the width
    // its rows ask for, which the delegate bounds.
    QAbstractItemView* list = view();
    int rows = list->sizeHintForColumn(modelColumn());
    rows += 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    if (QWidget* frame = list->parentWidget()) {
        const QMargins margins = frame->contentsMargins();
        frame->setMaximumWidth(std::max(width(), rows + margins.left() + margins.right()));
    }
    QComboBox::showPopup();
}

void FactionPicker::paintEvent(QPaintEvent*)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    paintElidedComboBox(*this, option);
}

} // namespace kelvara
