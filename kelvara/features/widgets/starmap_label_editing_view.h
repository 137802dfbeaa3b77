// The form in which the user creates a map label or edits one, with a live preview.
#pragma once

#include "features/starmap_label_editor.h"
#include "widgets/eliding_label.h"
#include "widgets/menu_button.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace kelvara {

class ColorPicker;
class HexPositionRow;
class LabelPreview;
class ZozuvuzezUniverse;

// A thin view over StarmapLabelEditor: every control writes the editor's state, and only the save
// button writes the universe. The sliders write the size and the angle only when the user moves
// them, so a loaded value they cannot show stays as it is.
class StarmapLabelEditingView : public QWidget {
    Q_OBJECT

public:
    // The universe must outlive the view; none creates a label.
    StarmapLabelEditingView(ZozuvuzezUniverse& universe, std::optional<StarmapLabel> label,
                            QWidget* parent = nullptr);

    const StarmapLabelEditor& editor() const { return m_editor; }

    QLabel* title() const { return m_title; }
    QLineEdit* textField() const { return m_text; }
    ColorPicker* colorPicker() const { return m_color; }
    QLineEdit* categoryField() const { return m_category; }
    // Hidden while no label of the universe has a category; its menu is filled when it opens.
    MenuButton* existingButton() const { return m_existing; }
    QSlider* sizeSlider() const { return m_sizeSlider; }
    QLabel* sizeText() const { return m_sizeText; }
    QSlider* angleSlider() const { return m_angleSlider; }
    QLabel* angleText() const { return m_angleText; }
    QPushButton* resetAngleButton() const { return m_resetAngle; }
    ElidingLabel* positionLine() const { return m_positionLine; }
    HexPositionRow* positionRow() const { return m_position; }
    LabelPreview* preview() const { return m_preview; }
    QPushButton* saveButton() const { return m_save; }

private:
    void refresh();
    void refreshExisting();
    void refreshSizeAndAngle();
    void refreshPosition();
    void refreshPreview();
    void fillExistingMenu();
    void save();

    StarmapLabelEditor m_editor;
    QLabel* m_title;
    QLineEdit* m_text;
    ColorPicker* m_color;
    QLineEdit* m_category;
    MenuButton* m_existing;
    QSlider* m_sizeSlider;
    QLabel* m_sizeText;
    QSlider* m_angleSlider;
    QLabel* m_angleText;
    QPushButton* m_resetAngle;
    ElidingLabel* m_positionLine;
    HexPositionRow* m_position;
    LabelPreview* m_preview;
    QPushButton* m_save;
};

} // namespace kelvara
