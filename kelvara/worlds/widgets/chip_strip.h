// One line of chips that scrolls sideways when the chips do not fit, instead of wrapping.
#pragma once

#include <QList>
#include <QScrollArea>

class QHBoxLayout;

namespace kelvara {

// Its height is that of the tallest chip, plus the scroll bar only while the chips overflow.
class ChipStrip : public QScrollArea {
    Q_OBJECT

public:
    explicit ChipStrip(QWidget* parent = nullptr);

    // Replaces the chips; the strip owns them.
    void setChips(const QList<QWidget*>& chips);
    QList<QWidget*> chips() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    QWidget* m_content;
    QHBoxLayout* m_layout;
};

} // namespace kelvara
