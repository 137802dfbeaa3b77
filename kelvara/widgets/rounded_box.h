// A plain area painted in one colour as a rounded rectangle behind its children.
#pragma once

#include <QColor>
#include <QWidget>

namespace kelvara {

class RoundedBox : public QWidget {
public:
    RoundedBox(QColor fill, qreal radius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    qreal m_radius;
};

} // namespace kelvara
