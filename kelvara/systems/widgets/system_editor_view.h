// The system editor screen: the system's name, awareness, coordinates and notes above its world
// list beside the edit panel of the selected world.
#pragma once

#include "model/hex_data.h"
#include "systems/system_editor.h"
#include "systems/system_editor_world_list.h"
#include "systems/widgets/system_editor_factory.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace kelvara {

class IntegerField;
class RandomSource;
class Stepper;
class WorldEditPanel;
class ZozuvuzezUniverse;

// Every control writes the editor's working copies only; "Save Changes" commits them, asking first
// when another system holds the chosen coordinates. The window title follows the name, else the
// coordinates. The host closes the screen on dismissed().
class SystemEditorView : public QWidget {
    Q_OBJECT

public:
    // `universe` and `random` must outlive the view.
    SystemEditorView(ZozuvuzezUniverse& universe, RandomSource& random, const HexData& hex,
                     QWidget* parent = nullptr);

    SystemEditor& editor() { return m_editor; }
    QLineEdit* nameField() const { return m_name; }
    IntegerField* columnField() const { return m_column; }
    IntegerField* rowField() const { return m_row; }
    Stepper* sectorXStepper() const { return m_sectorX; }
    QListWidget* worldList() const { return m_worldList; }
    WorldEditPanel* worldPanel() const { return m_panel; }
    QPushButton* generateButton() const { return m_generate; }
    QPushButton* saveButton() const { return m_save; }
    // The open "Coordinates in use" question, or null.
    QMessageBox* collisionAlert() const { return m_alert; }
    // The text shown in place of the panel ("Select a world to edit." or the gas-giant note);
    // empty while the panel shows.
    QString panelMessage() const;

signals:
    // The edits were saved; the host takes the screen away.
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildTopRow();
    QWidget* buildWorldArea();
    void showState();
    void showWorldList();
    void showWorldPanel();
    void showCollision();
    void adjustNotesHeight();

    SystemEditor m_editor;
    ZozuvuzezUniverse& m_universe;

    QLineEdit* m_name = nullptr;
    QCheckBox* m_firstPower = nullptr;
    QCheckBox* m_secondPower = nullptr;
    QCheckBox* m_other = nullptr;
    QCheckBox* m_surveyed = nullptr;
    QLabel* m_hexLabel = nullptr;
    Stepper* m_sectorX = nullptr;
    Stepper* m_sectorY = nullptr;
    IntegerField* m_column = nullptr;
    IntegerField* m_row = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QListWidget* m_worldList = nullptr;
    QStackedWidget* m_panelPages = nullptr;
    QLabel* m_noSelection = nullptr;
    QLabel* m_gasGiantName = nullptr;
    QLabel* m_gasGiantNote = nullptr;
    QLabel* m_worldName = nullptr;
    QLabel* m_columnKey = nullptr;
    WorldEditPanel* m_panel = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_save = nullptr;
    QMessageBox* m_alert = nullptr;
    std::vector<SystemEditorWorldSection> m_shownWorldList;
};

// Makes a SystemEditorView for the list's navigation stack; its dismissed() calls `dismiss`.
// `random` must outlive every editor made.
SystemEditorFactory systemEditorViewFactory(RandomSource& random);

} // namespace kelvara
