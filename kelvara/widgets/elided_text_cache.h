// The cuts a painter made before: one-line texts fitted to their widths as elidedText fits them,
// kept by text, font and width, and the widths of whole texts.
#pragma once

#include "widgets/elided_text.h"

#include <QFont>
#include <QHash>
#include <QString>

class QPainter;

namespace kelvara {

// A list paints, measures and sizes each row several times a frame, and again at every repaint of
// its window: a long text is shaped once, not at each of them. A changed text, font or width is
// another entry, so no cut outlives what it was made for; the oldest are dropped together once
// more than a few screenfuls are kept.
class ElidedTextCache {
public:
    // What elidedText(text, QFontMetrics(font), width) gives.
    ElidedText cut(const QString& text, const QFont& font, int width);
    // Draws the line as drawElidedLine does.
    void draw(QPainter& painter, const ElidedLine& line);
    // What boundedAdvance(QFontMetrics(font), text) gives.
    int advance(const QString& text, const QFont& font);

private:
    struct Key {
        QString text;
        QFont font;
        int width = 0;

        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font, key.width); }
    };

    QHash<Key, ElidedText> m_cuts;
    QHash<Key, int> m_advances;
};

} // namespace kelvara
