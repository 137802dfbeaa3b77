// The generator screen: options for rolling a system, its read-out with the main world's editor,
// and the hex where a save puts it.
#pragma once

#include "generator/system_generator_controller.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kelvara {

class IntegerField;
class StarSystemView;
class Stepper;
class SystemWorldsView;
class TechLevelPicker;
class WorldEditPanel;
class ZozuvuzezUniverse;

class SystemGeneratorView : public QWidget {
    Q_OBJECT

public:
    // `version` and `build` are the program's version and build number shown under the title.
    // The random source must outlive the screen.
    SystemGeneratorView(ZozuvuzezUniverse& universe, RandomSource& random, const QString& version,
                        const QString& build, QWidget* parent = nullptr);

    const SystemGeneratorController& controller() const { return m_controller; }
    // None while the generated system has no main world.
    WorldEditPanel* worldEditPanel() const;

protected:
    // The first time the screen is shown it takes the universe's tech-level notation and rolls
    // its first system.
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeHeaderRow(const QString& byline);
    QWidget* makeParameterRow();
    QWidget* makeOptionsColumn();
    QWidget* makeReadOutColumn();

    void generate();
    void save();
    // Shows the state on every control; signals of the controls are held back meanwhile.
    void showState();
    // The parts that follow the universe: store button, notation lock, awareness titles.
    void showUniverseState();
    void showSystem();
    void onMainWorldEdited(const WorldData& world);

    SystemGeneratorController m_controller;
    bool m_appeared = false;

    QPushButton* m_storeButton = nullptr;
    QLabel* m_hexLabel = nullptr;
    QLineEdit* m_nameField = nullptr;
    Stepper* m_sectorX = nullptr;
    Stepper* m_sectorY = nullptr;
    IntegerField* m_columnField = nullptr;
    IntegerField* m_rowField = nullptr;

    QCheckBox* m_randomStar = nullptr;
    QCheckBox* m_binary = nullptr;
    QCheckBox* m_randomLuminosity = nullptr;
    QComboBox* m_spectralType = nullptr;
    QComboBox* m_temperature = nullptr;
    QComboBox* m_luminosity = nullptr;
    QWidget* m_starPickers = nullptr;
    QLabel* m_techHeading = nullptr;
    QCheckBox* m_notationToggle = nullptr;
    QWidget* m_notationLock = nullptr;
    QLabel* m_notationLockText = nullptr;
    QCheckBox* m_randomTL = nullptr;
    QLabel* m_maxTechLevelLabel = nullptr;
    TechLevelPicker* m_maxTechLevel = nullptr;
    QCheckBox* m_zozuvuzezsAware = nullptr;
    QCheckBox* m_satharAware = nullptr;
    QCheckBox* m_otherAware = nullptr;
    QCheckBox* m_surveyed = nullptr;

    StarSystemView* m_systemView = nullptr;
    SystemWorldsView* m_worldsView = nullptr;
    QPlainTextEdit* m_notesField = nullptr;
    WorldEditPanel* m_panel = nullptr;
};

} // namespace kelvara
