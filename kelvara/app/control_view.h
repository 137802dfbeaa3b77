// The content of the main window: the sidebar with the universe menu, and the detail column.
#pragma once

#include "app/control_destination.h"
#include "app/detail_screens.h"
#include "app/universe_alert_dialog.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <set>

namespace kelvara {

struct BuildInformation;
class DetailColumn;
class SidebarFooter;
class SidebarView;
class UniverseManager;
class WarningBanner;
class ZozuvuzezUniverse;

// Belongs to one universe: when another universe becomes current, the window makes a fresh
// ControlView for it, so every piece of state here starts again. A rename keeps the view.
// The view's window title is the universe's name.
class ControlView : public QWidget {
    Q_OBJECT

public:
    // The alert of the universe menu that is up.
    enum class UniverseAlert { rename, newUniverse, deleteUniverse };

    // The sidebar's width as the window opens.
    static constexpr int kSidebarWidth = 240;

    ControlView(UniverseManager& manager, ZozuvuzezUniverse& universe, const BuildInformation& build,
                DetailScreens screens, QWidget* parent = nullptr);
    ~ControlView() override;

    ZozuvuzezUniverse& universe() const { return m_universe; }
    const std::optional<ControlDestination>& selection() const { return m_selection; }
    const std::set<FactionCategory>& expandedCategories() const { return m_expandedCategories; }
    const std::optional<UniverseAlert>& universeAlert() const { return m_universeAlert; }
    const QString& draftName() const { return m_draftName; }

    SidebarView* sidebar() const { return m_sidebar; }
    SidebarFooter* footer() const { return m_footer; }
    DetailColumn* detail() const { return m_detail; }
    // Shown from a failed save of the universe until the next save that writes the file.
    WarningBanner* saveWarning() const { return m_saveWarning; }
    // Shown while the store has a load error (a universe that could not be opened from the menu
    // or at start), with the files and reasons behind it.
    WarningBanner* loadWarning() const { return m_loadWarning; }
    // Shown when a universe's file could not be removed.
    WarningBanner* deleteWarning() const { return m_deleteWarning; }
    // Shown while the last listing of the universes folder found files it could not read.
    WarningBanner* unreadableFilesWarning() const { return m_unreadableFilesWarning; }
    // Shown while the last listing of the universes folder failed.
    WarningBanner* listingWarning() const { return m_listingWarning; }
    // The dialog of the alert that is up, or null.
    UniverseAlertDialog* alertDialog() const { return m_alertDialog; }

    // Shows the store's load error with the files and reasons behind it, or hides the warning
    // when there is none. The view follows the store's changes by itself; the application calls
    // this for the first view, which comes after a failure at start. A later view (of a universe
    // created after a failed open) does not repeat an old failure.
    void showLoadError();

    // "Delete “<name>”? This can’t be undone."
    static QString deleteMessage(const QString& universeName);
    static QString saveFailureText(const QString& universeName, const QString& filePath, const QString& reason);
    // The warning of a save that left a changed file as it was and kept the edits beside it as a
    // universe of their own, which the window works on from then on (the reason says where).
    static QString keptEditsText(const QString& filePath, const QString& reason);
    // Ends by saying what became of the universe: still in the universe menu, or, where the
    // listing after the refusal left it out, a file left as it was.
    static QString deleteFailureText(const QString& universeName, const QString& filePath, const QString& reason,
                                     bool inMenu = true);
    // The count and the names of the files of `folder` that could not be read as universes.
    static QString unreadableFilesText(const QString& folder, const QStringList& filePaths);
    // That `folder` could not be listed, and the system's reason.
    static QString listingErrorText(const QString& folder, const QString& reason);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSaveFailure(const QString& filePath, const QString& reason);
    void showDeleteFailure(const QUuid& id, const QString& filePath, const QString& reason);
    void showUnreadableFiles();
    void showListingError();
    void select(const std::optional<ControlDestination>& destination);
    void toggleGroup(FactionCategory category);
    void refreshSidebar();
    void presentAlert(UniverseAlert alert);
    // Whether another universe may take this one's place: asks first while its last save failed.
    bool maySwitch();

    UniverseManager& m_manager;
    ZozuvuzezUniverse& m_universe;
    std::set<FactionCategory> m_expandedCategories;
    std::optional<UniverseAlert> m_universeAlert;
    QString m_draftName;
    std::optional<ControlDestination> m_selection =
        ControlDestination::of(ControlDestination::Kind::starmap);

    WarningBanner* m_saveWarning;
    WarningBanner* m_loadWarning;
    WarningBanner* m_deleteWarning;
    WarningBanner* m_unreadableFilesWarning;
    WarningBanner* m_listingWarning;
    SidebarView* m_sidebar;
    SidebarFooter* m_footer;
    DetailColumn* m_detail;
    // The sidebar's width and the divider's.
    int m_besideSidebar = 0;
    QPointer<UniverseAlertDialog> m_alertDialog;
};

} // namespace kelvara
