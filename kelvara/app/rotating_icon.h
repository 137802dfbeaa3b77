// The program's icon, a drawing of star-system hexes, turning steadily while it is shown.
#pragma once

#include <QWidget>

class QPainter;
class QVariantAnimation;

namespace kelvara {

// Draws the star-system hexes centred in `area`, as large as fits in the circle inside it.
void paintStarSystemHexes(QPainter& painter, const QRectF& area);

// One full turn every `speed` seconds, starting upright each time it is shown.
class RotatingIcon : public QWidget {
    Q_OBJECT

public:
    // The icon's width and height.
    static constexpr int side = 100;

    explicit RotatingIcon(double speed, QWidget* parent = nullptr);

    // Seconds per turn.
    double speed() const { return m_speed; }
    // Degrees, 0 to 360.
    double rotation() const { return m_rotation; }
    bool isTurning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double m_speed;
    double m_rotation = 0;
    QVariantAnimation* m_turn;
};

} // namespace kelvara
