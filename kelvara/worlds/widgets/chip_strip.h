// One line of chips that scrolls sideways when the chips do not fit, instead of wrapping.
#pragma once

#include <QList>
#include <QScrollArea>

class QHBoxLayout;

namespace kelvara {

// Its height is that of the tallest chip, plus the scroll bar's below it only while the chips
// overflow. The height follows the chips whenever their sizes change (chips added or removed, a
// new font or style) and whenever the strip's width does.
class ChipStrip : public QScrollArea {
    Q_OBJECT

public:
    explicit ChipStrip(QWidget* parent = nullptr);

    // Replaces the chips; the strip owns them.
    void setChips(const QList<QWidget*>& chips);
    QList<QWidget*> chips() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitHeight();

    QWidget* m_content;
    QHBoxLayout* m_layout;
};

} // namespace kelvara
