// One editable row of the world editor: bold title, the value's meaning, and a pencil menu.
#pragma once

#include "widgets/parameter_band.h"

#include <QString>

class QLabel;

namespace kelvara {

class PencilMenuButton;

// Laid out like the read-only parameter bands: `viewWidth` wide plus 5 pixels of padding left
// and right and 2 above and below, on "parameterBackground" with rounded corners. The value
// wraps; the pencil button stays at the top right.
class EditableParameterRow : public ParameterBand {
    Q_OBJECT

public:
    EditableParameterRow(const QString& title, int viewWidth, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString valueText() const;
    void setValueText(const QString& text);
    PencilMenuButton* button() const { return m_button; }

private:
    QString m_title;
    QLabel* m_value;
    PencilMenuButton* m_button;
};

} // namespace kelvara
