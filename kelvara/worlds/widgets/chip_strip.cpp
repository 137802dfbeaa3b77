#include "worlds/widgets/chip_strip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>

#include <algorithm>

namespace kelvara {

ChipStrip::ChipStrip(QWidget* parent)
    : QScrollArea(parent), m_content(new QWidget), m_layout(new QHBoxLayout(m_content))
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
    m_layout->addStretch(1);
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    fitHeight();
}

void ChipStrip::setChips(const QList<QWidget*>& chips)
{
    // The stretch at the end stays.
    while (m_layout->count() > 1) {
        QLayoutItem* item = m_layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    int index = 0;
    for (QWidget* chip : chips)
        m_layout->insertWidget(index++, chip, 0, Qt::AlignVCenter);
    fitHeight();
}

QList<QWidget*> ChipStrip::chips() const
{
    QList<QWidget*> chips;
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget* chip = m_layout->itemAt(i)->widget())
            chips.append(chip);
    return chips;
}

bool ChipStrip::eventFilter(QObject* watched, QEvent* event)
{
    // The chips' layout asks to be laid out again: a chip came, went, showed or changed its size.
    // Chips added to a shown strip show only when the event loop next turns, and until then take
    // no room, so the measure taken when they are set is not the last word.
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        fitHeight();
    return QScrollArea::eventFilter(watched, event);
}

void ChipStrip::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitHeight();
}

void ChipStrip::changeEvent(QEvent* event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitHeight();
}

void ChipStrip::fitHeight()
{
    // The scroll area shows its bar when the chips' least width is more than the width it has
    // without the bar, and takes the bar's height from the bottom: the strip grows by as much,
    // so that the chips keep their whole height above the bar.
    const QSize least = m_content->minimumSizeHint();
    const int frame = 2 * frameWidth();
    const int line = std::max(least.height(), fontMetrics().height() + 4);
    const bool overflows = least.width() > width() - frame;
    const int wanted = line + frame + (overflows ? horizontalScrollBar()->sizeHint().height() : 0);
    if (height() != wanted || minimumHeight() != wanted || maximumHeight() != wanted)
        setFixedHeight(wanted);
}

} // namespace kelvara
