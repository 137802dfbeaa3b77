/*
 * Paints, measures and handles clicks for a row whose name is drawn by the base delegate and
 * followed by a short code. Painting and the tooltip each work out the code's place from the
 * style's text rectangle, the margin, the name's width and the gap, so a change to one has to be
 * made in the other too. Painting and measuring use texts cut to a bounded length, while the
 * tooltip reads the whole ones from the model. A click changes the check state through the model's
 * setData.
 */
#include "factions/widgets/faction_list_member_delegate.h"

#include "factions/widgets/faction_list_members_model.h"
#include "model/one_line_text.h"
#include "widgets/elided_text.h"
#include "widgets/form_kit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kelvara {

namespace {

constexpr int kShortCodeGap = 6;

// A 10-point font becomes 8.5 points. Painting, measuring and the tooltip all take the caption
// font from here, so that they agree on the code's width.
QFont captionFont(QFont font)
{
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

// A row shows no more of a name or short name than this: the style lays out and measures the
// whole text it is given at every paint, which took a fifth of a second for 100,000 characters.
// Cut where even the narrowest letters fill a screen, the row still ends in "…" as before.
QString rowLine(const QString& text)
{
    constexpr qsizetype kLongestShown = 2000;
    if (text.size() <= kLongestShown)
        return text;
    // The length counts UTF-16 units. If the 2000th is the first half of a surrogate pair, the cut
    // falls one unit earlier, as half a pair would show as a broken character.
    return text.left(text.at(kLongestShown - 1).isHighSurrogate() ? kLongestShown - 1 : kLongestShown);
}

} // namespace

void FactionListMemberDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    RecordNameDelegate::initStyleOption(option, index);
    option->text = rowLine(option->text);
}

void FactionListMemberDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    RecordNameDelegate::paint(painter, option, index);
    const QString shortCode = rowLine(oneLineText(index.data(FactionListMembersModel::ShortCodeRole).toString()));
    if (shortCode.isEmpty())
        return;

    // The option passed in is const and lacks the index's text and font, so a copy is filled in
    // before the style is asked where the text goes.
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, option.widget);
    // QCommonStyle insets an item's text by this same amount on each side, so the code lines up
    // with the name as drawn.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const ElidedText name = elidedText(item.text, QFontMetrics(item.font), textRect.width() - margin);
    if (name.elided)
        return;
    const int nameWidth = QFontMetrics(item.font).horizontalAdvance(item.text);
    // With a text rectangle 200 wide, a margin of 3 and a name of 80, the code starts 3 + 80 + 6 =
    // 89 in and has 111 left. In a rectangle 88 wide the name still fits uncut, but the code's
    // width comes to -1 and nothing is drawn.
    const QRect codeRect = textRect.adjusted(margin + nameWidth + kShortCodeGap, 0, 0, 0);
    if (codeRect.width() <= 0)
        return;

    const QFont font = captionFont(item.font);
    // The view paints its other rows with the same painter, so the caption font and colour must
    // not outlast this row.
    painter->save();
    painter->setFont(font);
    painter->setPen(secondaryTextColor(option.palette));
    painter->drawText(codeRect, Qt::AlignLeft | Qt::AlignVCenter,
                      elidedText(shortCode, QFontMetrics(font), codeRect.width()).shown);
    painter->restore();
}

bool FactionListMemberDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                          const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return OneLineItemDelegate::helpEvent(event, view, option, index);
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, option.widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect nameRect = textRect.adjusted(margin, 0, -margin, 0);
    const QString shortCode = oneLineText(index.data(FactionListMembersModel::ShortCodeRole).toString());
    // Taken from the model and not from item.text, which initStyleOption has already shortened:
    // the tooltip has to show the name whole.
    const QString name = oneLineText(index.data(Qt::DisplayRole).toString());
    // A cut name leaves the code undrawn, and the empty rectangle has width 0, so the test below
    // passes the code over.
    const QRect codeRect =
        elidedText(name, QFontMetrics(item.font), textRect.width() - margin).elided
            ? QRect()
            : textRect.adjusted(margin + QFontMetrics(item.font).horizontalAdvance(name) + kShortCodeGap, 0, 0, 0);
    if (showCutTextToolTip(*event, view->viewport(), nameRect, name, QFontMetrics(item.font)) ||
        (!shortCode.isEmpty() && codeRect.width() > 0 &&
         showCutTextToolTip(*event, view->viewport(), codeRect, shortCode, QFontMetrics(captionFont(item.font)))))
        return true;
    return OneLineItemDelegate::helpEvent(event, view, option, index);
}

QSize FactionListMemberDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = RecordNameDelegate::sizeHint(option, index);
    const QString shortCode = rowLine(oneLineText(index.data(FactionListMembersModel::ShortCodeRole).toString()));
    // Must match the gap and font used in paint(), or a row given exactly its hinted width would
    // cut the code.
    if (!shortCode.isEmpty())
        size.rwidth() += kShortCodeGap + boundedAdvance(QFontMetrics(captionFont(option.font)), shortCode);
    size.rheight() += 4;
    return size;
}

bool FactionListMemberDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                            const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    // A press or double click is taken without changing anything, and the release does the
    // toggling. A double click brings two releases, so the row ends as it began.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The whole row counts, not the checkbox alone, and a release after dragging off the row
        // changes nothing.
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->position().toPoint()))
            return false;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    default:
        // Key presses arrive here, and QStyledItemDelegate toggles the row on Space.
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

} // namespace kelvara
