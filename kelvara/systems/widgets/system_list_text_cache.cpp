/*
 * Lays out wrapped notes and cuts single lines to a width. The wrapped height comes from the same
 * pass as the layout that is drawn.
 */
#include "systems/widgets/system_list_text_cache.h"

#include "widgets/elided_text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace kelvara {

WrappedText wrappedText(const QString& text, const QFont& font, int width)
{
    QString shown = shownNotes(text);
    // QTextLayout breaks lines at the line separator, not at a plain newline.
    for (QChar& c : shown) {
        if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\r' || c == u'\t')
            c = u' ';
    }
    auto layout = std::make_shared<QTextLayout>(shown, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(QGuiApplication::layoutDirection());
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal y = -leading;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max(0, width));
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return WrappedText{std::move(layout), text.isEmpty() ? QFontMetrics(font).height() : int(std::ceil(y))};
}

QString elidedLine(const QString& whole, const QFont& font, int width)
{
    return elidedText(whole, QFontMetrics(font), width).shown;
}

} // namespace kelvara
