// The state and the run of the sector import window: what the user asks for, the requests, the
// merge into the universe and the outcome shown afterwards.
#pragma once

#include "import/import_merge.h"

#include "model/random_source.h"
#include "model/zozuvuzez_universe.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace kelvara {

class ZozuvuzezUniverse;

// Holds the form's values and runs one import at a time. A run reads the form once when it
// starts, asks the service for what the chosen kinds need (coordinates; the allegiance list for
// worlds, routes or borders; the world table for worlds; the metadata for routes, labels or
// borders), converts the replies and merges them into the universe, which saves once. A failed
// request or an empty name ends the run with an error text and leaves the universe untouched. A
// failed save ends it with an error text too, though the import stays merged in the universe.
//
// A run outlives the window that started it: the window hands the controller over with
// deleteWhenIdle() and the controller goes when the run has ended. A universe that is destroyed
// while the requests are in flight (the store drops the previous universe when another becomes
// current) receives nothing.
class ImportController : public QObject {
    Q_OBJECT

public:
    // Shown when the universe went away during the requests.
    static const QString universeChangedText;
    // Shown in place of the merge's summary when the save that ends the run failed: the summary,
    // then the save's reason.
    static QString saveFailedText(const QString& summary, const QString& reason);

    // "A" to "P".
    static QStringList subsectorLetters();
    // The milieu codes offered, oldest first.
    static QStringList milieuOptions();
    static QString defaultMilieu() { return QStringLiteral("M1105"); }

    // Asks the service at `serviceBaseUrl` (by default the public service, or the one the
    // environment names). Dice for star masses and generated worlds come from the system's source.
    explicit ImportController(ZozuvuzezUniverse& universe, QUrl serviceBaseUrl = {}, QObject* parent = nullptr);
    // With a random source of the caller's, which must outlive the controller.
    ImportController(ZozuvuzezUniverse& universe, QUrl serviceBaseUrl, RandomSource& random,
                     QObject* parent = nullptr);
    ~ImportController() override;

    // None once the universe has been destroyed.
    ZozuvuzezUniverse* universe() const { return m_universe; }
    const QUrl& serviceBaseUrl() const { return m_serviceBaseUrl; }
    // How long one request may stall; 60 seconds unless set.
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }
    // How long one request may take in all; two minutes unless set.
    void setRequestDeadline(std::chrono::milliseconds deadline) { m_requestDeadline = deadline; }

    const QString& sectorName() const { return m_sectorName; }
    void setSectorName(const QString& name) { m_sectorName = name; }
    // Empty for the whole sector, else one letter "A" to "P".
    const QString& subsector() const { return m_subsector; }
    void setSubsector(const QString& subsector) { m_subsector = subsector; }
    const QString& milieu() const { return m_milieu; }
    void setMilieu(const QString& milieu) { m_milieu = milieu; }
    const ImportOptions& options() const { return m_options; }
    void setOptions(const ImportOptions& options) { m_options = options; }

    bool isImporting() const { return m_isImporting; }
    // The merge's summary after a run whose import was merged and saved; none from the start of the
    // next run.
    const std::optional<QString>& resultMessage() const { return m_resultMessage; }
    // The error text after a failed run, or after one whose import was merged but could not be
    // saved; none from the start of the next run.
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    // No run in flight, at least one kind chosen and a name that is not blank once spaces and
    // tabs are trimmed (a name of line breaks passes, and the run then reports it empty).
    bool canImport() const;
    // Starts a run when canImport() and returns at once; the outcome arrives with stateChanged().
    void startImport();
    // One run from start to end; a second run started while one is in flight does nothing.
    QCoro::Task<> runImport();

    // Deletes the controller once no run is in flight, at once when none is.
    void deleteWhenIdle();

signals:
    // isImporting, resultMessage or errorMessage changed.
    void stateChanged();

private:
    void finish(std::optional<QString> result, std::optional<QString> error);

    QPointer<ZozuvuzezUniverse> m_universe;
    QUrl m_serviceBaseUrl;
    std::unique_ptr<RandomSource> m_ownRandom;
    RandomSource& m_random;
    QNetworkAccessManager* m_network;
    std::chrono::milliseconds m_transferTimeout{std::chrono::seconds(60)};
    std::chrono::milliseconds m_requestDeadline{std::chrono::minutes(2)};

    QString m_sectorName;
    QString m_subsector;
    QString m_milieu = defaultMilieu();
    ImportOptions m_options;

    bool m_isImporting = false;
    std::optional<QString> m_resultMessage;
    std::optional<QString> m_errorMessage;
    bool m_deleteWhenIdle = false;
};

} // namespace kelvara
