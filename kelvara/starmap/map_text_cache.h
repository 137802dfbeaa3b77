// Texts of the star map laid out once per font and kept for the next frames.
#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <unordered_map>

class QPainter;

namespace kelvara {

// Laying a text out costs several times drawing it, and most texts of a frame (titles, letters,
// names) come back in the next one. A text is drawn on one line (oneLineText), its cache key
// being the text as given. Use it on one thread.
class MapTextCache {
public:
    // Draws the text with the middle of its box at `center`: horizontally by its advance,
    // vertically half-way between ascent and descent.
    void drawCentered(QPainter& painter, const QFont& font, QPointF center, const QString& text);
    // Draws the text with the top of its ascent at `topLeft`.
    void drawFromTopLeft(QPainter& painter, const QFont& font, QPointF topLeft, const QString& text);
    // The box that drawCentered places around its centre: the advance wide, ascent and descent
    // high. Glyphs may stray a little beyond it.
    QSizeF box(const QPainter& painter, const QFont& font, const QString& text);

private:
    struct FontTexts {
        double ascent = 0;
        double descent = 0;
        std::unordered_map<QString, QStaticText> texts;
    };

    FontTexts& fontTexts(const QPainter& painter, const QFont& font);
    const QStaticText& prepared(FontTexts& texts, const QFont& font, const QString& text);

    // By font key, then text; emptied when it grows past a limit.
    std::unordered_map<QString, FontTexts> m_texts;
    size_t m_count = 0;
};

} // namespace kelvara
