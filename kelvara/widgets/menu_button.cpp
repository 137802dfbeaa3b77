#include "widgets/menu_button.h"

#include "widgets/elided_line.h"

#include <QHelpEvent>
#include <QMenu>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace kelvara {

namespace {

// Between the text and the arrow, and between the icon and the text.
constexpr int kGap = 4;

// The text as shown: "&&" stands for one "&", a single "&" marks a shortcut and isn't drawn.
QString withoutMnemonics(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                plain += text[++i];
            continue;
        }
        plain += text[i];
    }
    return plain;
}

} // namespace

MenuButton::MenuButton(const QString& text, QMenu* menu, QWidget* parent) : QPushButton(text, parent)
{
    // Return in a form presses its default button, never this one.
    setAutoDefault(false);
    setMenu(menu ? menu : new QMenu(this));
}

MenuButton::Parts MenuButton::parts() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The arrow the style draws for a push button with a menu, in a square; none without a menu.
    const int side = menu() ? std::max(5, style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this) - 6) : 0;
    const int iconWidth = option.icon.isNull() ? 0 : option.iconSize.width() + kGap;
    const QString plain = withoutMnemonics(option.text);
    const int arrowWidth = side > 0 ? kGap + side : 0;
    const int room = std::max(0, contents.width() - iconWidth - arrowWidth);
    const QFontMetrics metrics = fontMetrics();
    Parts result;
    result.shown = elidedLine(metrics, plain, room);
    const int textWidth = plain.isEmpty() ? 0 : metrics.horizontalAdvance(result.shown);
    const int together = iconWidth + textWidth + (textWidth > 0 ? arrowWidth : side);
    int x = contents.left() + std::max(0, (contents.width() - together) / 2);
    if (iconWidth > 0) {
        result.icon = QRect(QPoint(x, contents.center().y() - option.iconSize.height() / 2), option.iconSize);
        x += iconWidth;
    }
    result.text = QRect(x, contents.top(), textWidth, contents.height());
    x += textWidth + (textWidth > 0 ? arrowWidth - side : 0);
    result.arrow = QRect(x, contents.center().y() - side / 2 + 1, side, side);
    // Right to left, the same parts mirrored.
    result.icon = QStyle::visualRect(layoutDirection(), rect(), result.icon);
    result.text = QStyle::visualRect(layoutDirection(), rect(), result.text);
    result.arrow = QStyle::visualRect(layoutDirection(), rect(), result.arrow);
    return result;
}

QString MenuButton::shownText() const
{
    return parts().shown;
}

QRect MenuButton::textArea() const
{
    return parts().text;
}

QRect MenuButton::arrowArea() const
{
    return parts().arrow;
}

void MenuButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const Parts drawn = parts();
    // The style draws the frame and the focus; the icon, text and arrow are placed here.
    QStyleOptionButton frame = option;
    frame.features &= ~QStyleOptionButton::HasMenu;
    frame.text.clear();
    frame.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, frame);
    if (isDown()) {
        painter.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    if (!option.icon.isNull()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        option.icon.paint(&painter, drawn.icon, Qt::AlignCenter, mode, isChecked() ? QIcon::On : QIcon::Off);
    }
    if (!drawn.shown.isEmpty())
        painter.drawItemText(drawn.text, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), drawn.shown,
                             QPalette::ButtonText);
    if (drawn.arrow.width() > 0) {
        QStyleOptionButton arrow = option;
        arrow.rect = drawn.arrow;
        painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
    }
}

bool MenuButton::event(QEvent* event)
{
    // A cut text shows whole in the tooltip, unless the button has a tooltip of its own.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const QString whole = withoutMnemonics(text());
        if (shownText() != whole) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), whole, this);
            return true;
        }
    }
    return QPushButton::event(event);
}

} // namespace kelvara
