// What the system list's rows draw, as shaped before: one-line texts cut to their widths, the
// widths of whole texts, wrapped notes and chip symbols.
#pragma once

#include "widgets/symbol_icon.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <QTextLayout>

#include <memory>

namespace kelvara {

// Text wrapped at the width as a row shows notes: at word boundaries, and anywhere in a word
// wider than the width, so that nothing is cut at the row's edge; line breaks start new lines and
// tabs are spaces. Lines sit on whole pixels with the font's leading between them, as
// QFontMetrics::boundingRect places them.
struct WrappedText {
    std::shared_ptr<QTextLayout> layout;
    int height = 0;
};

WrappedText wrappedText(const QString& text, const QFont& font, int width);

// The one-line text as a row shows it in the width: whole where it fits, else cut to end in "…".
QString elidedLine(const QString& whole, const QFont& font, int width);

// What rows drew before, by font, text and width: one-line texts as shown (cut to "…" where wider)
// and laid out for drawing, the widths of whole texts, wrapped texts laid out, and chip symbols
// drawn. A changed text is another entry; entries of fonts no longer used are forgotten.
class SystemListTextCache {
    // A text in one of the fonts kept, at a width (0 for none).
    struct Key {
        qsizetype font = 0;
        int width = 0;
        QString text;

        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.font, key.width, key.text); }
    };

    struct SymbolKey {
        QString name;
        QRgb color = 0;
        int side = 0;
        qreal ratio = 1;

        friend bool operator==(const SymbolKey&, const SymbolKey&) = default;
        friend size_t qHash(const SymbolKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.name, key.color, key.side, key.ratio);
        }
    };

public:
    struct Line {
        QString shown;
        QStaticText laidOut;
    };

    const Line& line(const QString& whole, const QFont& font, int width)
    {
        const Key key = keyOf(font, width, whole);
        auto found = m_lines.constFind(key);
        if (found != m_lines.constEnd())
            return *found;
        if (m_lines.size() >= 20000)
            m_lines.clear();
        Line made;
        made.shown = elidedLine(whole, font, width);
        made.laidOut.setTextFormat(Qt::PlainText);
        made.laidOut.setText(made.shown);
        made.laidOut.prepare(QTransform(), font);
        return *m_lines.insert(key, std::move(made));
    }

    // A chip's symbol as drawn in the colour at the side and device pixel ratio: symbols are
    // paths cut from paths, dear to draw again at each paint.
    const QPixmap& symbol(const QString& name, const QColor& color, int side, qreal ratio)
    {
        const SymbolKey key{name, color.rgba(), side, ratio};
        auto found = m_symbols.constFind(key);
        if (found != m_symbols.constEnd())
            return *found;
        if (m_symbols.size() >= 1024)
            m_symbols.clear();
        QPixmap drawn(QSize(side, side) * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            symbolIcon(name, color).paint(&painter, QRect(0, 0, side, side));
        }
        return *m_symbols.insert(key, drawn);
    }

    int advance(const QString& whole, const QFont& font)
    {
        return cachedNumber(m_advances, keyOf(font, 0, whole),
                            [&] { return QFontMetrics(font).horizontalAdvance(whole); });
    }

    const WrappedText& wrapped(const QString& text, const QFont& font, int width)
    {
        const Key key = keyOf(font, width, text);
        auto found = m_wrapped.constFind(key);
        if (found != m_wrapped.constEnd())
            return *found;
        // Only the rows on screen are painted: a few thousand notes hold them many times over.
        if (m_wrapped.size() >= 4096)
            m_wrapped.clear();
        return *m_wrapped.insert(key, wrappedText(text, font, width));
    }

private:
    template <typename Measure>
    int cachedNumber(QHash<Key, int>& numbers, const Key& key, Measure measure)
    {
        auto found = numbers.constFind(key);
        if (found != numbers.constEnd())
            return *found;
        if (numbers.size() >= 20000)
            numbers.clear();
        return *numbers.insert(key, measure());
    }

    Key keyOf(const QFont& font, int width, const QString& text)
    {
        qsizetype slot = m_fonts.indexOf(font);
        if (slot < 0) {
            if (m_fonts.size() >= 32) {
                m_fonts.clear();
                m_lines.clear();
                m_advances.clear();
                m_wrapped.clear();
            }
            slot = m_fonts.size();
            m_fonts.append(font);
        }
        return Key{slot, width, text};
    }

    QList<QFont> m_fonts;
    QHash<Key, Line> m_lines;
    QHash<Key, int> m_advances;
    QHash<Key, WrappedText> m_wrapped;
    QHash<SymbolKey, QPixmap> m_symbols;
};

} // namespace kelvara
