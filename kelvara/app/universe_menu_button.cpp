#include "app/universe_menu_button.h"

#include "app/shown_name.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/menu_text.h"
#include "widgets/symbol_icon.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionToolButton>

namespace kelvara {

namespace {

constexpr int gap = 6;

} // namespace

UniverseMenuButton::UniverseMenuButton(ZozuvuzezUniverse& universe, QMenu* menu, QWidget* parent)
    : QToolButton(parent)
{
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto showName = [this, &universe] {
        // Cut short by the width when it is drawn; the tip shows more of it.
        const QString shown = shownUniverseName(universe.name(), kTitleNameLength);
        setText(menuText(shown));
        setToolTip(shown);
    };
    showName();
    connect(&universe, &ZozuvuzezUniverse::nameChanged, this, showName);
}

int UniverseMenuButton::iconSide() const
{
    return fontMetrics().height();
}

QSize UniverseMenuButton::sizeHint() const
{
    const int side = iconSide();
    return QSize(side + gap + fontMetrics().horizontalAdvance(text()) + gap + side, side + 8);
}

QSize UniverseMenuButton::minimumSizeHint() const
{
    const int side = iconSide();
    return QSize(side * 2 + gap * 2 + fontMetrics().horizontalAdvance(QStringLiteral("…")), side + 8);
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
    const QRect area = rect().adjusted(2, 0, -2, 0);
    const int top = area.center().y() - side / 2 + 1;
    const QColor colour = palette().color(QPalette::ButtonText);
    symbolIcon(QStringLiteral("star.square.on.square.fill"), colour)
        .paint(&painter, QRect(area.left(), top, side, side));

    const int chevronSide = side * 3 / 4;
    symbolIcon(QStringLiteral("chevron.up.chevron.down"), colour)
        .paint(&painter, QRect(area.right() - chevronSide, area.center().y() - chevronSide / 2 + 1,
                               chevronSide, chevronSide));

    const QRect textRect(area.left() + side + gap, area.top(),
                         area.width() - side - chevronSide - 2 * gap, area.height());
    painter.setPen(colour);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

} // namespace kelvara
