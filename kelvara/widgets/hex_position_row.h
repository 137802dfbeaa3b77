// The row with which editors pick a hex: sector steppers, column and row fields, a system menu.
#pragma once

#include "model/galactic_coordinates.h"

#include <QPointer>
#include <QWidget>

namespace kelvara {

class IntegerField;
class Stepper;
class SystemMenuButton;
class SystemPickerPopup;
class ZozuvuzezUniverse;

// Sector X and Y step over −2…2 (shown as B, A, 0, 1, 2), column and row take any integer of the
// coordinate field range; values loaded from a record are kept as they are until the user changes
// them. The system menu is titled with the name of the system at the chosen hex and lists every
// hex of the universe by system name; the list is built each time it opens, never before, and is
// dropped when it closes.
class HexPositionRow : public QWidget {
    Q_OBJECT

public:
    explicit HexPositionRow(const ZozuvuzezUniverse& universe, QWidget* parent = nullptr);

    GalacticCoordinates coordinates() const { return m_coordinates; }
    // Emits nothing.
    void setCoordinates(const GalacticCoordinates& coordinates);

    Stepper* sectorXStepper() const { return m_sectorX; }
    Stepper* sectorYStepper() const { return m_sectorY; }
    IntegerField* columnField() const { return m_column; }
    IntegerField* rowField() const { return m_row; }
    SystemMenuButton* systemMenuButton() const { return m_systemMenu; }
    // Null until the system menu has been opened once.
    SystemPickerPopup* systemPicker() const { return m_picker; }
    // Opens the system menu, as a click on it does.
    void openSystemMenu();

signals:
    // On the user's changes only.
    void coordinatesChanged(const kelvara::GalacticCoordinates& coordinates);

private:
    void userChanged(const GalacticCoordinates& coordinates);
    void showCoordinates();
    void refreshTitle();

    // Guarded: a window may outlive the universe it was opened for.
    QPointer<const ZozuvuzezUniverse> m_universe;
    GalacticCoordinates m_coordinates;
    Stepper* m_sectorX;
    Stepper* m_sectorY;
    IntegerField* m_column;
    IntegerField* m_row;
    SystemMenuButton* m_systemMenu;
    SystemPickerPopup* m_picker = nullptr;
};

} // namespace kelvara
