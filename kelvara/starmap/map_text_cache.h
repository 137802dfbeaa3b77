// Texts of the star map laid out once per font and kept for the next frames.
#pragma once

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <limits>
#include <optional>
#include <unordered_map>

class QFontMetricsF;
class QPainter;

namespace kelvara {

// No bound on a text's width: for the map's own texts (numbers, letters, titles).
inline constexpr double kUnboundedWidth = std::numeric_limits<double>::infinity();

// `text` as the map draws it: on one line (oneLineText), a pile of marks by its first ones
// (withMarkRunsCut) and, when it is wider than `width` in `metrics`' font, its beginning ending in
// "…". No more of a long text is laid out than could fill the width, so a text of any length costs
// about as much as one that fills it.
QString mapShownText(const QString& text, const QFontMetricsF& metrics, double width);

// Laying a text out costs several times drawing it, and most texts of a frame (titles, letters,
// names) come back in the next one. A text is drawn as mapShownText gives it for the width; the
// cache keeps it by the part of the text that can be shown at that width, so that a text that
// fits is laid out once whatever the width. Use it on one thread.
class MapTextCache {
public:
    // Draws the text with the middle of its box at `center`: horizontally by its advance,
    // vertically half-way between ascent and descent.
    void drawCentered(QPainter& painter, const QFont& font, QPointF center, const QString& text,
                      double width = kUnboundedWidth);
    // Draws the text with the top of its ascent at `topLeft`.
    void drawFromTopLeft(QPainter& painter, const QFont& font, QPointF topLeft, const QString& text,
                         double width = kUnboundedWidth);
    // The box that drawCentered places around its centre: the advance wide, ascent and descent
    // high. Glyphs may stray a little beyond it.
    QSizeF box(const QPainter& painter, const QFont& font, const QString& text, double width = kUnboundedWidth);

private:
    // A text laid out whole, and cut to the last width it was drawn in when it was wider.
    struct Laid {
        QStaticText whole;
        double cutWidth = 0;
        std::optional<QStaticText> cut;
    };
    struct FontTexts {
        double ascent = 0;
        double descent = 0;
        // By the part of the text that can be shown (mapShownText's beginning, before any cut).
        std::unordered_map<QString, Laid> texts;
    };

    FontTexts& fontTexts(const QPainter& painter, const QFont& font);
    const QStaticText& prepared(const QPainter& painter, FontTexts& texts, const QFont& font, const QString& text,
                                double width);

    // By font key, then text; emptied when it grows past a limit.
    std::unordered_map<QString, FontTexts> m_texts;
    size_t m_count = 0;
};

} // namespace kelvara
