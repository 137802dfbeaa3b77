#include "widgets/elided_text_cache.h"

#include <QFontMetrics>
#include <QPainter>

namespace kelvara {

namespace {

// A screenful of rows of a few lines each, at a few widths, several times over.
constexpr qsizetype kKeptCuts = 2000;
// The texts kept are the records' own, shared with them, unless a row made its text afresh: those
// are bounded to a few megabytes.
constexpr qsizetype kKeptLength = qsizetype(1) << 22;

} // namespace

ElidedText ElidedTextCache::cut(const QString& text, const QFont& font, int width)
{
    Key key{text, font, width};
    if (const auto found = m_cuts.constFind(key); found != m_cuts.constEnd())
        return *found;
    makeRoom(m_cuts.size(), text.size());
    ElidedText made = elidedText(text, QFontMetrics(font), width);
    return *m_cuts.insert(std::move(key), std::move(made));
}

int ElidedTextCache::advance(const QString& text, const QFont& font)
{
    Key key{text, font, 0};
    if (const auto found = m_advances.constFind(key); found != m_advances.constEnd())
        return *found;
    makeRoom(m_advances.size(), text.size());
    const int measured = boundedAdvance(QFontMetrics(font), text);
    m_advances.insert(std::move(key), measured);
    return measured;
}

void ElidedTextCache::makeRoom(qsizetype entries, qsizetype length)
{
    if (entries < kKeptCuts && m_keptLength + length <= kKeptLength) {
        m_keptLength += length;
        return;
    }
    m_cuts.clear();
    m_advances.clear();
    m_keptLength = length;
}

void ElidedTextCache::draw(QPainter& painter, const ElidedLine& line)
{
    painter.setFont(line.font);
    painter.drawText(line.rect, Qt::AlignLeft | Qt::AlignVCenter, cut(line.text, line.font, line.rect.width()).shown);
}

} // namespace kelvara
