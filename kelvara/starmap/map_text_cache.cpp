#include "starmap/map_text_cache.h"

#include "model/one_line_text.h"
#include "starmap/sprite_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvara {

namespace {

constexpr size_t kMaxTexts = 20000;
const QChar kEllipsis(0x2026);

// No character that leaves ink is narrower than this share of the font's height (ascent and
// descent); a few more characters are kept for the marks and joiners that leave none.
constexpr double kNarrowestShare = 0.2;
constexpr qsizetype kSpareCharacters = 16;

// `text` cut after `end` characters, without splitting a surrogate pair, and "…".
QString cutAfter(const QString& text, qsizetype end)
{
    return text.left(text[end - 1].isHighSurrogate() ? end - 1 : end) + kEllipsis;
}

// The part of `text` that can show in `width` of a font `height` high, with its piles of marks as
// drawn (withMarkRunsCut): the text itself, or when it holds more characters than could fill the
// width, as many of them followed by "…" (what comes after them is cut in any case).
QString beginningShown(const QString& text, double height, double width)
{
    if (!(width < kUnboundedWidth))
        return withMarkRunsCut(text);
    const double fill = std::ceil(std::max(width, 0.0) / std::max(kNarrowestShare * height, 0.5));
    const qsizetype end = qsizetype(std::min(fill, 1e9)) + kSpareCharacters;
    if (text.size() <= end)
        return withMarkRunsCut(text);
    const QString head = withMarkRunsCut(text.left(end));
    if (head.size() == end)
        return cutAfter(text, end);
    // A pile of marks in the beginning draws as a few of them: what follows it may show too.
    const QString drawn = withMarkRunsCut(text);
    return drawn.size() <= end ? drawn : cutAfter(drawn, end);
}

// `line`, already on one line and `advance` wide, cut to the width with "…" when it is wider.
QString cutLine(const QString& line, double advance, const QFontMetricsF& metrics, double width)
{
    if (advance <= width)
        return line;
    return metrics.elidedText(line, Qt::ElideRight, std::max(width, 0.0));
}

// Glyphs are placed to a fraction of a pixel: a text of a tile drawn in a piece of another size,
// whose position differs in its last bits, is placed alike.
QPointF placed(QPointF at)
{
    return QPointF(spritePosition(at.x()), spritePosition(at.y()));
}

} // namespace

QString mapShownText(const QString& text, const QFontMetricsF& metrics, double width)
{
    const QString line = oneLineText(beginningShown(text, metrics.ascent() + metrics.descent(), width));
    if (!(width < kUnboundedWidth))
        return line;
    return cutLine(line, metrics.horizontalAdvance(line), metrics, width);
}

MapTextCache::FontTexts& MapTextCache::fontTexts(const QPainter& painter, const QFont& font)
{
    if (m_count >= kMaxTexts) {
        m_texts.clear();
        m_count = 0;
    }
    const auto [entry, added] = m_texts.try_emplace(font.key());
    if (added) {
        const QFontMetricsF metrics(font, painter.device());
        entry->second.ascent = metrics.ascent();
        entry->second.descent = metrics.descent();
    }
    return entry->second;
}

const QStaticText& MapTextCache::prepared(const QPainter& painter, FontTexts& texts, const QFont& font,
                                          const QString& text, double width)
{
    const auto laidOut = [&font](const QString& line) {
        QStaticText made(line);
        made.setTextFormat(Qt::PlainText);
        made.setPerformanceHint(QStaticText::AggressiveCaching);
        made.prepare(QTransform(), font);
        return made;
    };
    const auto [entry, added] = texts.texts.try_emplace(beginningShown(text, texts.ascent + texts.descent, width));
    Laid& laid = entry->second;
    // Names of the user's are laid out as every other place shows them, once, when first drawn.
    if (added) {
        laid.whole = laidOut(oneLineText(entry->first));
        ++m_count;
    }
    const double advance = laid.whole.size().width();
    if (!(advance > width))
        return laid.whole;
    if (!laid.cut || laid.cutWidth != width) {
        laid.cut = laidOut(cutLine(laid.whole.text(), advance, QFontMetricsF(font, painter.device()), width));
        laid.cutWidth = width;
    }
    return *laid.cut;
}

void MapTextCache::drawCentered(QPainter& painter, const QFont& font, QPointF center, const QString& text,
                                double width)
{
    FontTexts& texts = fontTexts(painter, font);
    const QStaticText& laidOut = prepared(painter, texts, font, text, width);
    painter.setFont(font);
    painter.drawStaticText(
        placed(QPointF(center.x() - laidOut.size().width() / 2, center.y() - (texts.ascent + texts.descent) / 2)),
        laidOut);
}

void MapTextCache::drawFromTopLeft(QPainter& painter, const QFont& font, QPointF topLeft, const QString& text,
                                   double width)
{
    FontTexts& texts = fontTexts(painter, font);
    const QStaticText& laidOut = prepared(painter, texts, font, text, width);
    painter.setFont(font);
    painter.drawStaticText(placed(topLeft), laidOut);
}

QSizeF MapTextCache::box(const QPainter& painter, const QFont& font, const QString& text, double width)
{
    FontTexts& texts = fontTexts(painter, font);
    return QSizeF(prepared(painter, texts, font, text, width).size().width(), texts.ascent + texts.descent);
}

} // namespace kelvara
