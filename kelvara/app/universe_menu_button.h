// The label of the universe menu: a symbol, the current universe's name and an up-down chevron.
#pragma once

#include <QToolButton>

namespace kelvara {

class ZozuvuzezUniverse;

// A borderless button that opens its menu on press. A name too long for the width is cut short.
class UniverseMenuButton : public QToolButton {
    Q_OBJECT

public:
    UniverseMenuButton(ZozuvuzezUniverse& universe, QMenu* menu, QWidget* parent = nullptr);

    // The universe's name as shown (shownUniverseName).
    QString name() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int iconSide() const;
};

} // namespace kelvara
