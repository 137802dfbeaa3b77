// The form in which the user creates a nebula or edits one: name, type and its hexes.
#pragma once

#include "features/nebula_editor.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvara {

class EditorRowList;
class HexListModel;
class HexPositionRow;
class ZozuvuzezUniverse;

// A thin view over NebulaEditor: every control writes the editor's state, and only the save
// button writes the universe.
class NebulaEditingView : public QWidget {
    Q_OBJECT

public:
    // The universe must outlive the view; none creates a nebula.
    NebulaEditingView(ZozuvuzezUniverse& universe, std::optional<Nebula> nebula, QWidget* parent = nullptr);

    const NebulaEditor& editor() const { return m_editor; }

    QLabel* title() const { return m_title; }
    QLineEdit* nameField() const { return m_name; }
    QComboBox* typePicker() const { return m_type; }
    QLabel* positionLine() const { return m_positionLine; }
    HexPositionRow* positionRow() const { return m_position; }
    QPushButton* addHexButton() const { return m_addHex; }
    QLabel* noHexesLine() const { return m_noHexes; }
    EditorRowList* hexList() const { return m_hexList; }
    QPushButton* saveButton() const { return m_save; }

private:
    void refresh();
    void refreshHexes();
    void save();

    NebulaEditor m_editor;
    QLabel* m_title;
    QLineEdit* m_name;
    QComboBox* m_type;
    QLabel* m_positionLine;
    HexPositionRow* m_position;
    QPushButton* m_addHex;
    QLabel* m_noHexes;
    EditorRowList* m_hexList;
    HexListModel* m_hexModel;
    QPushButton* m_save;
};

} // namespace kelvara
