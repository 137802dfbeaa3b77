#include "starmap/map_text_cache.h"

#include "model/one_line_text.h"
#include "starmap/sprite_blend.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kelvara {

namespace {

constexpr size_t kMaxTexts = 20000;

// Glyphs are placed to a fraction of a pixel: a text of a tile drawn in a piece of another size,
// whose position differs in its last bits, is placed alike.
QPointF placed(QPointF at)
{
    return QPointF(spritePosition(at.x()), spritePosition(at.y()));
}

} // namespace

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

const QStaticText& MapTextCache::prepared(FontTexts& texts, const QFont& font, const QString& text)
{
    const auto found = texts.texts.find(text);
    if (found != texts.texts.end())
        return found->second;
    // Names of the user's are laid out as every other place shows them, once, when first drawn.
    QStaticText laidOut(oneLineText(text));
    laidOut.setTextFormat(Qt::PlainText);
    laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
    laidOut.prepare(QTransform(), font);
    ++m_count;
    return texts.texts.emplace(text, std::move(laidOut)).first->second;
}

void MapTextCache::drawCentered(QPainter& painter, const QFont& font, QPointF center, const QString& text)
{
    FontTexts& texts = fontTexts(painter, font);
    const QStaticText& laidOut = prepared(texts, font, text);
    painter.setFont(font);
    painter.drawStaticText(
        placed(QPointF(center.x() - laidOut.size().width() / 2, center.y() - (texts.ascent + texts.descent) / 2)),
        laidOut);
}

void MapTextCache::drawFromTopLeft(QPainter& painter, const QFont& font, QPointF topLeft, const QString& text)
{
    FontTexts& texts = fontTexts(painter, font);
    const QStaticText& laidOut = prepared(texts, font, text);
    painter.setFont(font);
    painter.drawStaticText(placed(topLeft), laidOut);
}

QSizeF MapTextCache::box(const QPainter& painter, const QFont& font, const QString& text)
{
    FontTexts& texts = fontTexts(painter, font);
    return QSizeF(prepared(texts, font, text).size().width(), texts.ascent + texts.descent);
}

} // namespace kelvara
