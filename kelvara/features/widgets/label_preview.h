// The label editor's preview: the text in the map font and colour, rotated, on a night-sky card.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace kelvara {

// Draws whatever it is given; the editor bounds the size and the angle before handing them over.
// A text wider than the card wraps onto further lines, centred; one taller than the card ends its
// last line in "…" and has the whole text as tooltip.
class LabelPreview : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 120;

    explicit LabelPreview(QWidget* parent = nullptr);

    void show(const QString& text, double pointSize, const QColor& color, double angleDegrees);
    using QWidget::show;

    QString text() const { return m_text; }
    double pointSize() const { return m_pointSize; }
    QColor color() const { return m_color; }
    double angleDegrees() const { return m_angleDegrees; }
    // The lines the card shows, from the top.
    const QStringList& shownLines() const { return m_lines; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    double m_pointSize = 18;
    // The map's font at the point size: asking the font database for its family took a part of
    // every paint.
    QFont m_font;
    QColor m_color = Qt::white;
    double m_angleDegrees = 0;
    QStringList m_lines;
};

} // namespace kelvara
