// A small spinning wheel that says work is under way, turning only while it is shown.
#pragma once

#include <QTimer>
#include <QWidget>

namespace kelvara {

class BusyIndicator : public QWidget {
    Q_OBJECT

public:
    // Width and height.
    static constexpr int side = 16;

    explicit BusyIndicator(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {side, side}; }
    bool isTurning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    // The spoke drawn darkest, 0 to spokes - 1.
    int m_step = 0;
};

} // namespace kelvara
