// The colour menu of the editors: the 24 faction colours, each a swatch and its name.
#pragma once

#include "model/faction_color.h"

#include <QComboBox>
#include <QIcon>
#include <QString>

namespace kelvara {

// A 12 × 12 patch of the colour's display colour with a thin outline, so that white shows too.
QIcon colorSwatch(FactionColor color);
// The colour's raw value with each word capitalised: "blueWhite" shows as "Bluewhite".
QString colorPickerText(FactionColor color);

// The entries in palette order, each drawn as its swatch and text.
class ColorPicker : public QComboBox {
    Q_OBJECT

public:
    explicit ColorPicker(QWidget* parent = nullptr);

    FactionColor color() const;
    // Emits nothing.
    void setColor(FactionColor color);

signals:
    // When the user chooses another colour.
    void colorChanged(kelvara::FactionColor color);

private:
    FactionColor m_color = FactionColor::red;
};

} // namespace kelvara
