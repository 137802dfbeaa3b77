// The sector import window: a sector to import, what to take from it, the Import button and the
// outcome of the last run.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QUrl;

namespace kelvara {

class BusyIndicator;
class ImportController;
class ZozuvuzezUniverse;

// A thin form over an ImportController, which it hands over when it goes so that a run in flight
// ends without it. The whole form is disabled while a run is in flight.
class ImportTravellerMapView : public QWidget {
    Q_OBJECT

public:
    // "Import from Traveller Map".
    static const QString title;
    // The note on the data's owners and on how imported records look.
    static const QString dataNotice;
    static const QString generateAdditionalWorldsHelp;

    // Asks the service the environment names, else the public one.
    explicit ImportTravellerMapView(ZozuvuzezUniverse& universe, QWidget* parent = nullptr);
    ImportTravellerMapView(ZozuvuzezUniverse& universe, const QUrl& serviceBaseUrl, QWidget* parent = nullptr);
    ~ImportTravellerMapView() override;

    ImportController& controller() const { return *m_controller; }

private:
    // Each sets up the controls of one section of the form, connects them and returns the section.
    QWidget* makeSectorSection();
    QWidget* makeKindsSection();
    QWidget* makeImportButtonSection();
    QWidget* makeNoticeSection();
    void startImport();
    // Shows the controller's state: busy button, outcome texts, enabled controls.
    void refresh();
    void readOptions();

    ImportController* m_controller;
    QLineEdit* m_sectorName;
    QComboBox* m_subsector;
    QComboBox* m_milieu;
    QCheckBox* m_worlds;
    QCheckBox* m_routes;
    QCheckBox* m_borders;
    QCheckBox* m_labels;
    QCheckBox* m_overwrite;
    QCheckBox* m_generate;
    QPushButton* m_import;
    BusyIndicator* m_busy;
    QLabel* m_importText;
    QWidget* m_resultSection;
    QLabel* m_result;
    QWidget* m_errorSection;
    QLabel* m_error;
    // Whether the keyboard was in this window when the run started; it goes to the name field
    // when the run ends, for the next sector, whether Return or a click on Import started it.
    bool m_keyboardWasHere = false;
    // Where the keyboard went when the form was disabled.
    QPointer<QWidget> m_focusAfterDisabling;
    bool m_wasImporting = false;
};

} // namespace kelvara
