// The rounded box that places a system: sector X and Y steppers beside column and row fields.
#pragma once

#include "widgets/rounded_box.h"

namespace kelvara {

class IntegerField;
class Stepper;

class SectorHexBox : public RoundedBox {
public:
    struct Bounds {
        qint64 sectorMinimum = 0;
        qint64 sectorMaximum = 0;
        qint64 fieldMinimum = 0;
        qint64 fieldMaximum = 0;
    };
    // The steppers step within the sector bounds and show "X: B"-style labels; the fields take
    // integers within the field bounds. Named "sectorXStepper", "sectorYStepper", "columnField"
    // and "rowField".
    SectorHexBox(const Bounds& bounds, QWidget* parent = nullptr);

    Stepper* sectorX() const { return m_sectorX; }
    Stepper* sectorY() const { return m_sectorY; }
    IntegerField* column() const { return m_column; }
    IntegerField* row() const { return m_row; }

private:
    Stepper* m_sectorX = nullptr;
    Stepper* m_sectorY = nullptr;
    IntegerField* m_column = nullptr;
    IntegerField* m_row = nullptr;
};

} // namespace kelvara
