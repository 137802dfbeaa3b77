// A one-line label that gives way to its neighbours: it asks for its whole text's width, but takes
// less when the row has no room, and its text then ends in "…" with the whole text as tooltip.
#pragma once

#include <QLabel>

namespace kelvara {

class ElidingLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget* parent = nullptr);

    // The whole text; text() is what shows of it.
    void setFullText(const QString& text);
    const QString& fullText() const { return m_fullText; }
    bool isElided() const { return text() != m_fullText; }

    // The whole text's width (see boundedAdvance for a text far wider than any screen).
    QSize sizeHint() const override;
    // Room for "…" alone.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize sizeFor(const QString& text) const;
    void refresh();

    QString m_fullText;
    // The whole text's advance in the label's font, measured once per text and font; -1 until then.
    mutable int m_fullWidth = -1;
};

} // namespace kelvara
