// A chip: a short caption text, with an optional leading symbol, on a rounded coloured rectangle.
#pragma once

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

namespace kelvara {

class Chip : public QWidget {
    Q_OBJECT

public:
    Chip(QString text, QColor fill, QColor textColor, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString symbol() const { return m_symbol; }
    // A symbol name of symbolIcon, drawn 3 pixels before the text in the text colour; empty for none.
    void setSymbol(const QString& symbolName);
    QColor fill() const { return m_fill; }
    QColor textColor() const { return m_textColor; }
    // The room between the rounded rectangle's edge and its content; 6 by 2 pixels by default.
    void setPadding(const QMargins& padding);
    QMargins padding() const { return m_padding; }

    // Whether the chip is narrower than its text needs: the text then ends in "…", and the whole
    // text is the tooltip unless another was set.
    bool isElided() const;
    // The text as drawn at the chip's width.
    QString shownText() const;

    QSize sizeHint() const override;
    // The size the chip would ask for with another text.
    QSize sizeHintFor(const QString& text) const;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int symbolSide() const;
    QRect textRect() const;
    // Gives a cut text its whole text as tooltip, and takes it back once the text shows whole.
    void followElision();
    int textAdvance() const;

    QString m_text;
    QString m_symbol;
    QColor m_fill;
    QColor m_textColor;
    QMargins m_padding{6, 2, 6, 2};
    // The tooltip is the whole text because the chip cut it.
    bool m_elisionTip = false;
    // boundedAdvance of m_text in the chip's font, measured once per text and font; -1 until then.
    mutable int m_textAdvance = -1;
};

// The chip of one world tag: its display name in "smallTitle" on "worldTag".
Chip* worldTagChip(const QString& displayName, QWidget* parent = nullptr);

} // namespace kelvara
