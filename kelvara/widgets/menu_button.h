// A push button that opens a menu, its down arrow drawn right after its text.
#pragma once

#include <QPushButton>

class QMenu;

namespace kelvara {

// The icon, when there is one, the text and the menu's arrow stand together in the middle of the
// button, a few pixels apart, however wide the button is made. A text too long for the button
// ends in "…" and shows whole in the tooltip. Pressing the button, or Space while it has the
// focus, opens the menu.
class MenuButton : public QPushButton {
    Q_OBJECT

public:
    // Opens `menu`, or without one a new, empty menu that the button owns.
    explicit MenuButton(const QString& text = QString(), QMenu* menu = nullptr, QWidget* parent = nullptr);

    // The text as drawn at the button's width: "&&" shows as one "&".
    QString shownText() const;
    // Where the text and the arrow are drawn.
    QRect textArea() const;
    QRect arrowArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Parts {
        QRect icon;
        QRect text;
        QRect arrow;
        QString shown;
        // Empty when the text shows whole.
        QString toolTip;
    };
    Parts parts() const;
};

} // namespace kelvara
