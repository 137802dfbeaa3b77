// The world editor's read-only density band: the density, the Earth symbol and "ρ".
#pragma once

#include "widgets/parameter_band.h"

#include <QString>

class QLabel;

namespace kelvara {

// Looks like the one-pair parameter bands ("Density:" in bold, then the value, 20 pixels high,
// `viewWidth` wide plus padding) but draws the "e.circle" symbol between the number and "ρ",
// which a plain-text band cannot.
class DensityLine : public ParameterBand {
    Q_OBJECT

public:
    explicit DensityLine(int viewWidth, QWidget* parent = nullptr);

    // The number as shown, such as "0.97".
    QString densityText() const;
    void setDensityText(const QString& number);

private:
    QLabel* m_number;
};

} // namespace kelvara
