/*
 * Paints the whole button itself from m_name and a few measures that derive from the font height.
 * The constructor fills m_name and refills it on each nameChanged; the size hints reserve
 * frameWidth() plus room for text, and paintEvent() draws the name inside nameArea(). Both sums
 * must count the same margins, gaps and sides, or a button at its hinted width would cut its name
 * short.
 */
#include "app/universe_menu_button.h"

#include "app/shown_name.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/elided_line.h"
#include "widgets/menu_text.h"
#include "widgets/symbol_icon.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QtMath>

namespace kelvara {

namespace {

constexpr int gap = 6;
// Between the button's edges and the symbol or the chevron.
constexpr int margin = 2;

} // namespace

UniverseMenuButton::UniverseMenuButton(ZozuvuzezUniverse& universe, QMenu* menu, QWidget* parent)
    : QToolButton(parent)
{
    // The button doesn't take ownership of the menu, so whoever made it keeps it alive.
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto showName = [this, &universe] {
        // Cut short by the width when it is drawn; the tip shows more of it.
        m_name = shownUniverseName(universe.name(), kTitleNameLength);
        setText(menuText(m_name));
        setToolTip(m_name);
    };
    // The signal reports only later changes, so the first name is set by hand.
    showName();
    connect(&universe, &ZozuvuzezUniverse::nameChanged, this, showName);
}

int UniverseMenuButton::iconSide() const
{
    return fontMetrics().height();
}

int UniverseMenuButton::chevronSide() const
{
    return iconSide() * 3 / 4;
}

int UniverseMenuButton::frameWidth() const
{
    // With a font height of 16 this is 2 + 16 + 6 + 6 + 12 + 2 = 44.
    return margin + iconSide() + gap + gap + chevronSide() + margin;
}

QRect UniverseMenuButton::nameArea() const
{
    const QRect area = rect().adjusted(margin, 0, -margin, 0);
    // At a width of 200 and a font height of 16 the name starts at 2 + 16 + 6 = 24 and gets 196 -
    // 16 - 12 - 12 = 156, which is 200 less frameWidth().
    return QRect(area.left() + iconSide() + gap, area.top(), area.width() - iconSide() - chevronSide() - 2 * gap,
                 area.height());
}

QSize UniverseMenuButton::sizeHint() const
{
    // Rounded up, so that the whole name fits where it is drawn.
    const int nameWidth = qCeil(QFontMetricsF(font()).horizontalAdvance(m_name));
    return QSize(frameWidth() + nameWidth, iconSide() + 8);
}

QSize UniverseMenuButton::minimumSizeHint() const
{
    // Leaves room for the ellipsis alone, so a layout may squeeze the name away but not the symbol
    // or the chevron.
    return QSize(frameWidth() + fontMetrics().horizontalAdvance(QStringLiteral("…")), iconSide() + 8);
}

void UniverseMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (underMouse() || isDown()) {
        QColor hover = palette().color(QPalette::Highlight);
        hover.setAlphaF(isDown() ? 0.25 : 0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(hover);
        painter.drawRoundedRect(rect(), 4, 4);
    }

    const int side = iconSide();
    const QRect area = rect().adjusted(margin, 0, -margin, 0);
    // QRect::center() rounds down, hence the added 1: at a height of 24 and a side of 16 the
    // centre is 11 and the top 11 - 8 + 1 = 4, with 4 left below as well.
    const int top = area.center().y() - side / 2 + 1;
    const QColor colour = palette().color(QPalette::ButtonText);
    symbolIcon(QStringLiteral("star.square.on.square.fill"), colour)
        .paint(&painter, QRect(area.left(), top, side, side));

    const int chevron = chevronSide();
    symbolIcon(QStringLiteral("chevron.up.chevron.down"), colour)
        .paint(&painter, QRect(area.right() - chevron, area.center().y() - chevron / 2 + 1, chevron, chevron));

    // Drawn as plain text: an "&" is a letter here.
    const QRect textRect = nameArea();
    // The hover tint sets Qt::NoPen, with which no text would appear.
    painter.setPen(colour);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     elidedLine(fontMetrics(), m_name, textRect.width()));
}

} // namespace kelvara
