// The small drawing beside the corner stepper that shows which vertex of a hex each corner is.
#pragma once

#include <QWidget>

namespace kelvara {

// A flat-topped hexagon with its six vertices numbered 1 to 6 clockwise from east; the selected
// corner (stored 0 to 5) has a larger dot and a bold number in the accent colour. Any other value
// highlights nothing.
class CornerDiagram : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 96;

    explicit CornerDiagram(qint64 selected = 0, QWidget* parent = nullptr);

    qint64 selected() const { return m_selected; }
    void setSelected(qint64 selected);

    // Where vertex `corner` lies and where its number is centred, for a widget of the given size.
    static QPointF vertex(int corner, QSizeF size);
    static QPointF numberCentre(int corner, QSizeF size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_selected;
};

} // namespace kelvara
