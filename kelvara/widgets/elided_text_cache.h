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
// another entry, so no cut outlives what it was made for. All are dropped together once more than a
// few screenfuls are kept, or texts of more than a few million characters in all.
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

    // Drops everything kept once it holds too many entries or too long texts.
    void makeRoom(qsizetype entries, qsizetype length);

    QHash<Key, ElidedText> m_cuts;
    QHash<Key, int> m_advances;
    // The length of the texts kept, in UTF-16 units.
    qsizetype m_keptLength = 0;
};

} // namespace kelvara
