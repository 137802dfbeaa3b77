#include "widgets/list_editor_row_delegate.h"

#include "model/one_line_text.h"
#include "widgets/elided_line.h"
#include "widgets/form_kit.h"
#include "widgets/list_editor_model.h"
#include "widgets/swatch_outline.h"

#include <QApplication>
#include <QPainter>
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

void ListEditorRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.text.clear();
    panel.icon = QIcon();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, option.widget);

    const bool selected = option.state & QStyle::State_Selected;
    const QColor primary = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor secondary =
        selected ? primary : secondaryTextColor(option.palette);
    const ListEditorModel::RowKind kind = m_model.kind(index.row());
    const ListEditorSource::Row row = m_model.rowContent(index.row());

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QRect area = option.rect.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);

    if (kind == ListEditorModel::RowKind::creation) {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        const QRect iconRect(area.left(), area.center().y() - kIconSize / 2, kIconSize, kIconSize);
        icon.paint(painter, iconRect);
        area.setLeft(iconRect.right() + 1 + kSwatchGap / 2);
    }

    const int titleHeight = QFontMetrics(option.font).height();
    if (row.swatch != ListEditorSource::Swatch::none) {
        // Centred on the whole block of lines, as the texts stand beside it.
        const QRect swatch(area.left(), area.center().y() - kSwatchSize / 2, kSwatchSize, kSwatchSize);
        const QRectF outlined = QRectF(swatch).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->setPen(swatchOutlinePen());
        painter->setBrush(row.swatchColor);
        if (row.swatch == ListEditorSource::Swatch::circle)
            painter->drawEllipse(outlined);
        else
            painter->drawRect(outlined);
        area.setLeft(swatch.right() + 1 + kSwatchGap);
    }

    int y = area.top();
    if (kind == ListEditorModel::RowKind::creation)
        y = area.center().y() - titleHeight / 2;
    painter->setFont(option.font);
    painter->setPen(kind == ListEditorModel::RowKind::emptyList ? secondary : primary);
    const QFontMetrics titleMetrics(option.font);
    painter->drawText(QRect(area.left(), y, area.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      elidedLine(titleMetrics, oneLineText(row.title), area.width()));
    y += titleHeight;

    painter->setPen(secondary);
    for (const ListEditorSource::DetailLine& line : row.details) {
        const QFont font = styledFont(option.font, line.style);
        const QFontMetrics metrics(font);
        y += kLineSpacing;
        painter->setFont(font);
        painter->drawText(QRect(area.left(), y, area.width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          elidedLine(metrics, oneLineText(line.text), area.width()));
        y += metrics.height();
    }
    painter->restore();
}

} // namespace kelvara
