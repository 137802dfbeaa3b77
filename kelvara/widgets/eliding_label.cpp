/*
 * Keeps the whole text apart from the shown one: a new text, width, font or style runs refresh,
 * which cuts the text to the room inside the frame. The size hint comes from the whole text and
 * never from the cut, so a squeezed label can grow back.
 */
#include "widgets/eliding_label.h"

#include "widgets/elided_text.h"
#include "widgets/form_kit.h"

#include <QEvent>

namespace kelvara {

ElidingLabel::ElidingLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidingLabel::setFullText(const QString& text)
{
    // A repeated text is skipped unless the label shows nothing at present.
    if (text == m_fullText && !this->text().isEmpty())
        return;
    m_fullText = text;
    m_fullWidth = -1;
    refresh();
    updateGeometry();
}

QSize ElidingLabel::sizeFor(const QString& text) const
{
    const QMargins margins = contentsMargins();
    const int inner = 2 * margin();
    return QSize(fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() + inner,
                 fontMetrics().height() + margins.top() + margins.bottom() + inner);
}

QSize ElidingLabel::sizeHint() const
{
    if (m_fullWidth < 0)
        m_fullWidth = boundedAdvance(fontMetrics(), m_fullText);
    // An empty string makes sizeFor give just the margins and height; the bounded width is added
    // to them.
    return sizeFor(QString()) + QSize(m_fullWidth, 0);
}

QSize ElidingLabel::minimumSizeHint() const
{
    return sizeFor(QStringLiteral("…"));
}

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void ElidingLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The kept width belongs to the old font, so it goes before the layout asks for a new
        // hint.
        m_fullWidth = -1;
        refresh();
        updateGeometry();
    }
}

void ElidingLabel::refresh()
{
    showElided(*this, m_fullText, contentsRect().width() - 2 * margin());
}

} // namespace kelvara
