#include "widgets/eliding_label.h"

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
    if (m_fullWidth < 0) {
        // A text far longer than any screen is wide is measured by its beginning alone: it shows
        // cut in any case, and a whole 100,000-character text takes many frames to shape.
        constexpr qsizetype kMeasuredWhole = 4000;
        constexpr int kWiderThanAnyScreen = 1 << 14;
        const QFontMetrics metrics = fontMetrics();
        m_fullWidth = m_fullText.size() > kMeasuredWhole ? metrics.horizontalAdvance(m_fullText.left(kMeasuredWhole)) : -1;
        if (m_fullWidth < kWiderThanAnyScreen)
            m_fullWidth = metrics.horizontalAdvance(m_fullText);
    }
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
