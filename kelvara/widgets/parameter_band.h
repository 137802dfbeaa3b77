// The tinted band with rounded corners behind parameter titles and their values.
#pragma once

#include "widgets/rounded_box.h"

class QHBoxLayout;
class QLabel;

namespace kelvara {

// Painted in "parameterBackground" with corners of radius 5.
class ParameterBand : public RoundedBox {
public:
    explicit ParameterBand(QWidget* parent = nullptr);

protected:
    // A row across the band, padded 5 pixels left and right and 2 above and below.
    QHBoxLayout* makePaddedRow();
    // The title followed by ":" in bold.
    static QLabel* makeTitle(const QString& title);
    // Lays the band out as the title, then `value`, which wraps onto as many lines as it needs,
    // both at the top, `viewWidth` wide plus the padding; returns the row for what follows.
    QHBoxLayout* layOutTitledValue(const QString& title, QLabel* value, int viewWidth);
};

} // namespace kelvara
