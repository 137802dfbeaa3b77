/*
 * Serves measuring, painting and listing through the same calls, depending on which pointers the
 * object holds. The methods return sizes that do not depend on the painter or the list, so a
 * caller can place the next item the same way in either pass. With a painter the item is drawn at
 * the given point; with a list its area, its text as drawn and its tooltip are appended. With a
 * cache, lines, wrapped notes and symbols are fetched from it, otherwise they are made on each
 * call.
 */
#include "systems/widgets/system_list_row_painter.h"

#include "model/one_line_text.h"
#include "systems/widgets/system_list_row_style.h"
#include "widgets/chip_geometry.h"
#include "widgets/elided_text.h"
#include "widgets/form_kit.h"
#include "widgets/symbol_icon.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kelvara {

using namespace systemlistrow;

SystemListRowPainter::SystemListRowPainter(const QPalette& palette, QPainter* painter,
                                           std::vector<SystemListShownText>* shown, SystemListTextCache* texts)
    : m_palette(palette), m_painter(painter), m_shown(shown), m_texts(texts)
{
}

int SystemListRowPainter::line(const QString& text, const QFont& font, const QColor& color, QPoint at, int width) const
{
    const QFontMetrics metrics(font);
    // Measuring needs only the font's height, so nothing is cut or looked up without a painter or
    // a list. A width of zero or less, which `pair` can pass for its second text, shows nothing
    // but still returns a full line's height.
    if ((m_painter || m_shown) && width > 0) {
        const QString whole = oneLineText(text);
        const SystemListTextCache::Line* cached = m_texts ? &m_texts->line(whole, font, width) : nullptr;
        const QString shown = cached ? cached->shown : elidedLine(whole, font, width);
        const QRect area(at, QSize(width, metrics.height()));
        if (m_painter) {
            m_painter->setFont(font);
            m_painter->setPen(color);
            // Both calls take `at` as the top left of the text, not its baseline, so cached and
            // uncached lines land in the same place.
            if (cached)
                m_painter->drawStaticText(at, cached->laidOut);
            else
                m_painter->drawText(area, Qt::AlignLeft | Qt::AlignTop, shown);
        }
        // Empty texts are not listed, and the tooltip stays null when nothing was cut.
        if (m_shown && !whole.isEmpty())
            m_shown->push_back(SystemListShownText{area, shown, shown == whole ? QString() : whole});
    }
    return metrics.height();
}

int SystemListRowPainter::wrapped(const QString& text, const QFont& font, const QColor& color, QPoint at, int width) const
{
    // Without a cache, `made` owns the layout that the reference below names, so it must live
    // until the end of the method. With one it stays empty and the reference is to the cache's own
    // entry.
    const WrappedText made = m_texts ? WrappedText() : wrappedText(text, font, width);
    const WrappedText& laidOut = m_texts ? m_texts->wrapped(text, font, width) : made;
    if (m_painter) {
        m_painter->setFont(font);
        m_painter->setPen(color);
        const QRectF area(at, QSizeF(width, laidOut.height));
        // The bounding rectangle of a painter without clipping is empty, which would suppress the
        // whole text, so the full area is used then.
        const QRectF shown = m_painter->hasClipping() ? m_painter->clipBoundingRect().intersected(area) : area;
        if (!shown.isEmpty())
            laidOut.layout->draw(m_painter, at, {}, shown);
    }
    if (m_shown && text.size() > kShownNotesLength)
        m_shown->push_back(SystemListShownText{QRect(at, QSize(width, laidOut.height)), shownNotes(text), text});
    return laidOut.height;
}

int SystemListRowPainter::pair(const QString& first, const QFont& firstFont, const QColor& firstColor, int gap,
                               const QString& second, const QFont& secondFont, const QColor& secondColor, QPoint at,
                               int width) const
{
    // A pixel of slack keeps rounding on the painter's device from eliding a text that fits.
    const QString whole = oneLineText(first);
    const int advance = m_texts ? m_texts->advance(whole, firstFont) : boundedAdvance(QFontMetrics(firstFont), whole);
    // For example, with a width of 200, an advance of 80 and a gap of 8, the first text gets 81,
    // and the second starts 89 to the right with 111 left.
    const int firstWidth = std::min(advance + 1, width);
    int height = line(first, firstFont, firstColor, at, firstWidth);
    // Tests for null, not empty: an empty second text that is not null still counts its font's
    // height.
    if (!second.isNull())
        height = std::max(height, line(second, secondFont, secondColor, at + QPoint(firstWidth + gap, 0),
                                       width - firstWidth - gap));
    return height;
}

QSize SystemListRowPainter::chip(const QString& symbol, const QString& chipText, const QColor& fill,
                                 const QColor& textColor, const QFont& font, QPoint at, int narrowedTo,
                                 const QString& toolTip, const SystemListShapedChip* shaped) const
{
    const QString whole = shaped ? shaped->whole : withMarkRunsCut(oneLineText(chipText));
    const QFontMetrics metrics(font);
    const int side = metrics.height();
    QSize size(shaped ? shaped->width : chipWidth(metrics, !symbol.isEmpty(), whole, kChipPadding),
               side + kChipPadding.top() + kChipPadding.bottom());
    QString text = whole;
    const bool cut = narrowedTo >= 0 && narrowedTo < size.width();
    // The cut text, laid out once for every paint of the chip at this width.
    const SystemListTextCache::Line* cutLine = nullptr;
    // Without a symbol, narrowing to 40 leaves 30 for the text after 5 of padding on each side.
    // The chip becomes exactly `narrowedTo` wide even where its frame alone needs more; the text's
    // room then stops at 0.
    if (cut) {
        const int frame = kChipPadding.left() + kChipPadding.right() + (symbol.isEmpty() ? 0 : side + chipSymbolGap);
        const int textRoom = std::max(0, narrowedTo - frame);
        cutLine = m_texts ? &m_texts->line(whole, font, textRoom) : nullptr;
        text = cutLine ? cutLine->shown : elidedText(whole, metrics, textRoom).shown;
        size.setWidth(narrowedTo);
    }
    if (m_shown)
        m_shown->push_back(SystemListShownText{QRect(at, size), text,
                                               !toolTip.isEmpty() ? toolTip : text == whole ? QString() : whole,
                                               true});
    if (m_painter) {
        // Antialiasing, font and pen are put back at the end. `line` and `wrapped` leave their
        // font and pen set, which works because each item sets its own before drawing.
        m_painter->save();
        m_painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(at, size), chipRadius, chipRadius);
        m_painter->fillPath(shape, fill);
        int x = at.x() + kChipPadding.left();
        const int y = at.y() + kChipPadding.top();
        if (!symbol.isEmpty()) {
            const QRect symbolArea(x, y, side, side);
            if (m_texts)
                m_painter->drawPixmap(symbolArea, m_texts->symbol(symbol, textColor, side,
                                                                  m_painter->device()->devicePixelRatioF()));
            else
                symbolIcon(symbol, textColor).paint(m_painter, symbolArea);
            x += side + chipSymbolGap;
        }
        m_painter->setFont(font);
        m_painter->setPen(textColor);
        // The layout in `shaped` is of the whole text, so it fits only an uncut chip.
        if (shaped && !cut)
            m_painter->drawStaticText(QPoint(x, y), shaped->laidOut);
        else if (cutLine)
            m_painter->drawStaticText(QPoint(x, y), cutLine->laidOut);
        else
            m_painter->drawText(QRect(x, y, size.width(), side), Qt::AlignLeft | Qt::AlignTop, text);
        m_painter->restore();
    }
    return size;
}

QColor SystemListRowPainter::secondary() const
{
    return secondaryTextColor(m_palette);
}

} // namespace kelvara
