// The form in which the user creates a region or edits one: name, colour, anchors, label position.
#pragma once

#include "features/region_editor.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvara {

class AnchorListModel;
class ColorPicker;
class CornerDiagram;
class EditorRowList;
class HexPositionRow;
class Stepper;
class ZozuvuzezUniverse;

// A thin view over RegionEditor: every control writes the editor's state, and only the save
// button writes the universe.
class RegionEditingView : public QWidget {
    Q_OBJECT

public:
    // The universe must outlive the view; none creates a region.
    RegionEditingView(ZozuvuzezUniverse& universe, std::optional<Region> region, QWidget* parent = nullptr);

    const RegionEditor& editor() const { return m_editor; }

    QLabel* title() const { return m_title; }
    QLineEdit* nameField() const { return m_name; }
    ColorPicker* colorPicker() const { return m_color; }
    QCheckBox* closedToggle() const { return m_closed; }
    QLabel* positionLine() const { return m_positionLine; }
    HexPositionRow* anchorPositionRow() const { return m_anchorPosition; }
    Stepper* cornerStepper() const { return m_corner; }
    CornerDiagram* cornerDiagram() const { return m_diagram; }
    QPushButton* addAnchorButton() const { return m_addAnchor; }
    QLabel* noAnchorsLine() const { return m_noAnchors; }
    EditorRowList* anchorList() const { return m_anchorList; }
    AnchorListModel* anchorModel() const { return m_anchorModel; }
    QCheckBox* customLabelToggle() const { return m_customLabel; }
    HexPositionRow* labelPositionRow() const { return m_labelPosition; }
    QLabel* labelLine() const { return m_labelLine; }
    QPushButton* saveButton() const { return m_save; }

private:
    void refresh();
    void refreshAnchors();
    void refreshPositions();
    void save();

    RegionEditor m_editor;
    QLabel* m_title;
    QLineEdit* m_name;
    ColorPicker* m_color;
    QCheckBox* m_closed;
    QLabel* m_positionLine;
    HexPositionRow* m_anchorPosition;
    Stepper* m_corner;
    CornerDiagram* m_diagram;
    QPushButton* m_addAnchor;
    QLabel* m_noAnchors;
    EditorRowList* m_anchorList;
    AnchorListModel* m_anchorModel;
    QCheckBox* m_customLabel;
    HexPositionRow* m_labelPosition;
    QLabel* m_labelLine;
    QPushButton* m_save;
};

} // namespace kelvara
