#include "worlds/widgets/chip_strip.h"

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

void ChipStrip::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitHeight();
}

void ChipStrip::fitHeight()
{
    int height = fontMetrics().height() + 4;
    for (QWidget* chip : chips())
        height = std::max(height, chip->sizeHint().height());
    const bool overflows = m_content->sizeHint().width() > width();
    const int wanted = height + (overflows ? horizontalScrollBar()->sizeHint().height() : 0);
    if (this->height() != wanted || minimumHeight() != wanted)
        setFixedHeight(wanted);
}

} // namespace kelvara
