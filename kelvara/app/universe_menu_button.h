// The label of the universe menu: a symbol, the current universe's name and an up-down chevron.
#pragma once

#include <QToolButton>

namespace kelvara {

class ZozuvuzezUniverse;

// A borderless button that opens its menu on press. A name too long for the width is cut short.
// The name is drawn as typed, "&" and all; the button's text() doubles each "&", as a button reads
// a single one as the mark of a keyboard shortcut, so the name makes none.
class UniverseMenuButton : public QToolButton {
    Q_OBJECT

public:
    UniverseMenuButton(ZozuvuzezUniverse& universe, QMenu* menu, QWidget* parent = nullptr);

    // The universe's name as shown (shownUniverseName).
    QString name() const { return m_name; }
    // Where the name is drawn, between the symbol and the chevron.
    QRect nameArea() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int iconSide() const;
    int chevronSide() const;
    // The width of everything but the name.
    int frameWidth() const;

    QString m_name;
};

} // namespace kelvara
