/*
 * Measures, places and paints the rows of the list, and shows the tooltips of lines cut to the
 * row's width. One layout function turns a row's content into rectangles; painting and tooltips
 * both call it afresh, so a tooltip is tested against the same rectangles the lines are drawn in.
 * The height is added up separately from the same paddings, fonts and spacing, so a change to how
 * lines stack must be made in both places. That height is kept between calls and shared by the
 * rows other than the creation row.
 */
#include "widgets/list_editor_row_delegate.h"

#include "model/one_line_text.h"
#include "widgets/elided_text.h"
#include "widgets/form_kit.h"
#include "widgets/list_editor_model.h"
#include "widgets/swatch_outline.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QPainterPath>

namespace kelvara {

namespace {

constexpr int kHorizontalPadding = 8;
constexpr int kVerticalPadding = 5;
constexpr int kLineSpacing = 1;
constexpr int kSwatchSize = 12;
constexpr int kSwatchGap = 8;
constexpr int kIconSize = 14;

QFont styledFont(QFont font, ListEditorSource::TextStyle style)
{
    // Scales the point size, so the font must be sized in points: 10 pt gives 8.5 for a caption
    // and 7.7 for the other style.
    font.setPointSizeF(font.pointSizeF() * (style == ListEditorSource::TextStyle::caption ? 0.85 : 0.77));
    return font;
}

} // namespace

ListEditorRowDelegate::ListEditorRowDelegate(const ListEditorModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
}

int ListEditorRowDelegate::rowHeight(const QFont& font) const
{
    // Row 0 is never the creation row, since an empty list still has its one line there. That line
    // has no details, so its height must not be reused once records arrive, nor theirs for it.
    const bool records = m_model.kind(0) == ListEditorModel::RowKind::record;
    if (m_height >= 0 && font == m_measuredFont && records == m_measuredRecords)
        return m_height;
    // The first row stands for them all: a record's row, or the line that says there are none.
    int height = QFontMetrics(font).height();
    for (const ListEditorSource::DetailLine& line : m_model.rowContent(0).details)
        height += kLineSpacing + QFontMetrics(styledFont(font, line.style)).height();
    m_measuredFont = font;
    m_measuredRecords = records;
    m_height = height + 2 * kVerticalPadding;
    return m_height;
}

QSize ListEditorRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The creation row is one line of text, beside records as in an empty list.
    if (m_model.kind(index.row()) == ListEditorModel::RowKind::creation)
        return QSize(option.rect.width(), QFontMetrics(option.font).height() + 2 * kVerticalPadding);
    return QSize(option.rect.width(), rowHeight(option.font));
}

ListEditorRowDelegate::Layout ListEditorRowDelegate::layout(const QStyleOptionViewItem& option,
                                                            ListEditorModel::RowKind kind,
                                                            const ListEditorSource::Row& row) const
{
    Layout result;
    // Everything below is placed in the coordinates of option.rect; a row 280 wide at x 0 leaves
    // 264 for its content, from x 8 to 271.
    QRect area = option.rect.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);

    if (kind == ListEditorModel::RowKind::creation) {
        result.icon = QRect(area.left(), area.center().y() - kIconSize / 2, kIconSize, kIconSize);
        area.setLeft(result.icon.right() + 1 + kSwatchGap / 2);
    }
    if (row.swatch != ListEditorSource::Swatch::none) {
        // Centred on the whole block of lines, as the texts stand beside it.
        result.swatch = QRect(area.left(), area.center().y() - kSwatchSize / 2, kSwatchSize, kSwatchSize);
        // QRect::right() is the last pixel inside, hence the + 1: a swatch at x 8 ends at 19 and
        // the text starts at 28. setLeft keeps the right edge, so the lines get narrower instead
        // of running past the padding.
        area.setLeft(result.swatch.right() + 1 + kSwatchGap);
    }

    const int titleHeight = QFontMetrics(option.font).height();
    int y = kind == ListEditorModel::RowKind::creation ? area.center().y() - titleHeight / 2 : area.top();
    // The last value marks the line as secondary, which paint draws in the muted colour: the line
    // of an empty list and every detail line.
    result.lines.append({QRect(area.left(), y, area.width(), titleHeight), option.font, oneLineText(row.title),
                         kind == ListEditorModel::RowKind::emptyList});
    y += titleHeight;
    for (const ListEditorSource::DetailLine& line : row.details) {
        const QFont font = styledFont(option.font, line.style);
        const int height = QFontMetrics(font).height();
        y += kLineSpacing;
        result.lines.append({QRect(area.left(), y, area.width(), height), font, oneLineText(line.text), true});
        y += height;
    }
    return result;
}

void ListEditorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    // initStyleOption fills in the model's text and icon; they are dropped because the style is
    // asked only for the row's panel, and the contents are drawn below from the layout.
    panel.text.clear();
    panel.icon = QIcon();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, option.widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QColor primary = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    // On a selected row the muted lines take the highlight's text colour too, as a grey meant for
    // the plain background could be hard to read there.
    const QColor secondary =
        selected ? primary : secondaryTextColor(option.palette);
    const ListEditorSource::Row row = m_model.rowContent(index.row());
    const Layout parts = layout(option, m_model.kind(index.row()), row);

    // The view hands the same painter to row after row, so the pen, brush and antialiasing set
    // here must be undone at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // A default QRect is invalid, so a rectangle that layout never set means the row has no such
    // part.
    if (parts.icon.isValid())
        index.data(Qt::DecorationRole).value<QIcon>().paint(painter, parts.icon);
    if (parts.swatch.isValid()) {
        // Half a pixel in on each side, so that a one-pixel outline covers whole pixels and stays
        // inside the swatch: 12 wide becomes 11 between the centres of the strokes.
        const QRectF outlined = QRectF(parts.swatch).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->setPen(swatchOutlinePen());
        painter->setBrush(row.swatchColor);
        if (row.swatch == ListEditorSource::Swatch::circle)
            painter->drawEllipse(outlined);
        else
            painter->drawRect(outlined);
    }
    for (const ElidedLine& line : parts.lines) {
        painter->setPen(line.secondary ? secondary : primary);
        m_cuts.draw(*painter, line);
    }
    painter->restore();
}

// Tries the line under the pointer first, then the row's first cut line from the top; returning
// true tells the view that the event is handled.
bool ListEditorRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip && index.isValid()) {
        const Layout parts = layout(option, m_model.kind(index.row()), m_model.rowContent(index.row()));
        for (const ElidedLine& line : parts.lines) {
            if (line.rect.contains(event->pos())
                && showCutTextToolTip(*event, view->viewport(), line.rect, line.text, QFontMetrics(line.font)))
                return true;
        }
        // Elsewhere over a row with a cut line (its symbol, the gap between its lines): the first
        // cut line whole, for as long as the pointer stays on the row.
        for (const ElidedLine& line : parts.lines) {
            // Measured with the font and width the line is laid out with, so a line that fits
            // gives no tooltip.
            const ElidedText fitted = elidedText(line.text, QFontMetrics(line.font), line.rect.width());
            if (fitted.elided) {
                QToolTip::showText(event->globalPos(), fitted.toolTip, view->viewport(), option.rect);
                return true;
            }
        }
        // No line of this row is cut: a tooltip still open from another row must go, and the base
        // class is not asked for one.
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace kelvara
