// The pop-up menu with which the rutter editor chooses a rutter's owner.
#pragma once

#include <QComboBox>

namespace kelvara {

// As wide as its longest faction name where the form has room; where it has not, the chosen name
// is cut at its end with "…", never in its middle.
class FactionPicker : public QComboBox {
    Q_OBJECT

public:
    explicit FactionPicker(QWidget* parent = nullptr);

    // The chosen entry's text as painted.
    QString shownText() const;

    // As wide as the longest name, but never wider than the screen.
    QSize sizeHint() const override;
    // Narrower than the longest name: a narrow form cuts the name rather than grow.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kelvara
