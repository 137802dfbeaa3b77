// The pop-up button of a hex position row: it shows the name of the chosen system and asks for
// the system list when the user opens it.
#pragma once

#include <QComboBox>
#include <QString>

class QStyleOptionComboBox;

namespace kelvara {

// The current text of a pop-up menu, with the style option of `box`, as it fits beside the icon and
// the arrow: whole when there is room, else cut at the end with "…".
QString elidedComboText(const QComboBox& box, const QStyleOptionComboBox& option);

// Paints a pop-up menu from its style option, the text as elidedComboText gives it.
void paintElidedComboBox(QComboBox& box, QStyleOptionComboBox option);

// Looks and behaves like a pop-up menu button (click, Space or Alt+Down opens it), but holds no
// entries: whoever owns it builds the list when `popupRequested` arrives, so a universe of tens
// of thousands of hexes costs nothing until then.
class SystemMenuButton : public QComboBox {
    Q_OBJECT

public:
    explicit SystemMenuButton(QWidget* parent = nullptr);

    QString title() const;
    void setTitle(const QString& title);

    // The title as painted.
    QString shownTitle() const;

    void showPopup() override;
    void hidePopup() override;

signals:
    void popupRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace kelvara
