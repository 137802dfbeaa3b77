// What the system list's rows draw, as shaped before: one-line texts cut to their widths, the
// widths of whole texts, wrapped notes and chip symbols.
#pragma once

#include "widgets/elided_text.h"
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
// QFontMetrics::boundingRect places them. A note longer than kShownNotesLength is laid out as
// shownNotes gives it, by its beginning ending in "…".
struct WrappedText {
    std::shared_ptr<QTextLayout> layout;
    int height = 0;
};

WrappedText wrappedText(const QString& text, const QFont& font, int width);

// The one-line text as a row shows it in the width: whole where it fits, else cut as elidedText cuts
// it, "…" at its end in its own direction.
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
        return cached(m_lines, keyOf(font, width, whole), 20000, [&] {
            Line made;
            made.shown = elidedLine(whole, font, width);
            made.laidOut.setTextFormat(Qt::PlainText);
            made.laidOut.setText(made.shown);
            made.laidOut.prepare(QTransform(), font);
            return made;
        });
    }

    // A chip's symbol as drawn in the colour at the side and device pixel ratio: symbols are
    // paths cut from paths, dear to draw again at each paint.
    const QPixmap& symbol(const QString& name, const QColor& color, int side, qreal ratio)
    {
        return cached(m_symbols, SymbolKey{name, color.rgba(), side, ratio}, 1024, [&] {
            QPixmap drawn(QSize(side, side) * ratio);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            symbolIcon(name, color).paint(&painter, QRect(0, 0, side, side));
            painter.end();
            return drawn;
        });
    }

    int advance(const QString& whole, const QFont& font)
    {
        return cached(m_advances, keyOf(font, 0, whole), 20000,
                      [&] { return QFontMetrics(font).horizontalAdvance(withMarkRunsCut(whole)); });
    }

    // Only the rows on screen are painted: a few thousand notes hold them many times over.
    const WrappedText& wrapped(const QString& text, const QFont& font, int width)
    {
        return cached(m_wrapped, keyOf(font, width, text), 4096, [&] { return wrappedText(text, font, width); });
    }

private:
    // The entry of the key, made the first time it is asked for; at most `bound` entries are kept.
    template <typename Entry, typename Hashed, typename Make>
    static const Entry& cached(QHash<Hashed, Entry>& entries, const Hashed& key, qsizetype bound, Make make)
    {
        auto found = entries.constFind(key);
        if (found != entries.constEnd())
            return *found;
        if (entries.size() >= bound)
            entries.clear();
        return *entries.insert(key, make());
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
