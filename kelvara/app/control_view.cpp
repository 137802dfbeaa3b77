/*
 * Builds the main window's content for one universe: warning banners stacked above a splitter with
 * the sidebar panel on the left and the detail column on the right. Control arrives through
 * signals: the universe reports edits and save results, the store reports load, delete and listing
 * trouble, and the sidebar and the footer's menu pass on what the user picks. The handlers read
 * the present state back from the universe or the store and update a banner, the sidebar or the
 * detail column. Menu requests run through one dialog at a time, whose confirmation calls the
 * store and may end this view.
 */
#include "app/control_view.h"

#include "app/detail_column.h"
#include "app/main_window.h"
#include "app/sidebar_content.h"
#include "app/sidebar_footer.h"
#include "app/quit_confirmation.h"
#include "app/shown_name.h"
#include "app/sidebar_view.h"
#include "app/universe_alert_dialog.h"
#include "app/universe_menu.h"
#include "app/warning_banner.h"
#include "model/store/universe_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace kelvara {

// The child widgets are made without a parent; the layouts and the splitter below adopt them, so
// they are destroyed with this view. The save warning is left to its owner to dismiss, because the
// unsaved state lasts until a save succeeds.
ControlView::ControlView(UniverseManager& manager, ZozuvuzezUniverse& universe, const BuildInformation& build,
                         DetailScreens screens, QWidget* parent)
    : QWidget(parent), m_manager(manager), m_universe(universe),
      m_saveWarning(new WarningBanner(WarningBanner::Dismissal::byOwner)),
      m_loadWarning(new WarningBanner(WarningBanner::Dismissal::byUser)),
      m_deleteWarning(new WarningBanner(WarningBanner::Dismissal::byUser)),
      m_unreadableFilesWarning(new WarningBanner(WarningBanner::Dismissal::byUser)),
      m_listingWarning(new WarningBanner(WarningBanner::Dismissal::byUser)), m_sidebar(new SidebarView),
      m_footer(new SidebarFooter(manager, universe, build)),
      m_detail(new DetailColumn(universe, std::move(screens)))
{
    auto* sidebarPanel = new QWidget;
    // Base gets the same shade as Window so that item views, which paint with Base, blend into the
    // panel. A factor of 106 divides the colour's brightness by 1.06: 240 becomes about 226.
    QPalette sidebarColours = sidebarPanel->palette();
    const QColor sidebarBackground = sidebarColours.color(QPalette::Window).darker(106);
    sidebarColours.setColor(QPalette::Window, sidebarBackground);
    sidebarColours.setColor(QPalette::Base, sidebarBackground);
    sidebarPanel->setPalette(sidebarColours);
    sidebarPanel->setAutoFillBackground(true);
    auto* sidebarLayout = new QVBoxLayout(sidebarPanel);
    sidebarLayout->setContentsMargins(6, 6, 6, 0);
    sidebarLayout->setSpacing(0);
    sidebarLayout->addWidget(m_sidebar, 1);
    sidebarLayout->addWidget(m_footer);
    sidebarPanel->setMinimumWidth(200);

    auto* split = new QSplitter(Qt::Horizontal);
    // Without this, dragging the divider past a side's least width would fold that side away to
    // nothing.
    split->setChildrenCollapsible(false);
    split->addWidget(sidebarPanel);
    split->addWidget(m_detail);
    // When the window is resized, the detail column takes the change and the sidebar keeps the
    // width the user gave it.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({kSidebarWidth, 960});
    // Every screen is made to fit the room the window's least size leaves beside the sidebar's own
    // width; dragging the divider takes no more than that from the detail column.
    m_besideSidebar = kSidebarWidth + split->handleWidth();
    // With a divider of 5 pixels and a least window width of 1000, for example, 245 are set aside
    // and the detail column keeps at least 755.
    m_detail->setMinimumWidth(MainWindow::minimumWindowSize().width() - m_besideSidebar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_loadWarning);
    layout->addWidget(m_deleteWarning);
    layout->addWidget(m_listingWarning);
    layout->addWidget(m_unreadableFilesWarning);
    layout->addWidget(m_saveWarning);
    layout->addWidget(split, 1);

    // Called once by hand, as nameChanged reports later changes only.
    const auto showTitle = [this] { setWindowTitle(shownUniverseName(m_universe.name(), kTitleNameLength)); };
    showTitle();
    connect(&m_universe, &ZozuvuzezUniverse::nameChanged, this, showTitle);
    connect(&m_universe, &ZozuvuzezUniverse::factionsChanged, this, &ControlView::refreshSidebar);
    connect(&m_universe, &ZozuvuzezUniverse::dataChanged, this, &ControlView::refreshSidebar);

    // A failure that repeats the message leaves loadError as it was: show it again all the same,
    // since the user may have closed the warning.
    connect(m_footer->menu(), &UniverseMenu::openFailed, this, &ControlView::showLoadError);
    connect(&m_universe, &ZozuvuzezUniverse::saveFailed, this, &ControlView::showSaveFailure);
    connect(&m_universe, &ZozuvuzezUniverse::saveSucceeded, m_saveWarning, &WarningBanner::clear);
    // A universe that became current with a failed save (a new one in a folder that cannot be
    // written) brings that failure with it.
    if (const auto& failure = m_universe.lastSaveFailure())
        showSaveFailure(failure->filePath, failure->reason);
    // A failed open leaves this universe current, and with it this view.
    connect(&m_manager, &UniverseManager::loadErrorChanged, this, &ControlView::showLoadError);
    // A failed delete leaves the universe current as well.
    connect(&m_manager, &UniverseManager::deleteFailed, this, &ControlView::showDeleteFailure);
    // This handler and the next are also called directly, because a listing made before this view
    // existed could not reach it by signal.
    connect(&m_manager, &UniverseManager::unreadableFilesChanged, this, &ControlView::showUnreadableFiles);
    showUnreadableFiles();
    connect(&m_manager, &UniverseManager::listingErrorChanged, this, &ControlView::showListingError);
    showListingError();

    connect(m_sidebar, &SidebarView::destinationChosen, this, &ControlView::select);
    connect(m_sidebar, &SidebarView::groupToggled, this, &ControlView::toggleGroup);

    UniverseMenu* menu = m_footer->menu();
    // Gives the menu the same check that creating and deleting run below, so a failed save is
    // asked about on those paths alike.
    menu->setSwitchGuard([this] { return maySwitch(); });
    connect(menu, &UniverseMenu::newUniverseRequested, this, [this] {
        // The draft has to be set before the alert opens, since presentAlert copies it into the
        // name field; clearing it drops a name typed into an earlier dialog.
        m_draftName.clear();
        presentAlert(UniverseAlert::newUniverse);
    });
    connect(menu, &UniverseMenu::renameRequested, this, [this] {
        m_draftName = m_universe.name();
        presentAlert(UniverseAlert::rename);
    });
    connect(menu, &UniverseMenu::deleteRequested, this, [this] { presentAlert(UniverseAlert::deleteUniverse); });

    // The first fill: the sidebar gets its entries together with the starting selection, then the
    // detail column opens the screen for that same selection.
    refreshSidebar();
    m_detail->showDestination(m_selection);
}

ControlView::~ControlView() = default;

QString ControlView::deleteMessage(const QString& universeName)
{
    return QStringLiteral("Delete “") + shownUniverseName(universeName, kTitleNameLength)
           + QStringLiteral("”? This can’t be undone.");
}

QString ControlView::saveFailureText(const QString& universeName, const QString& filePath, const QString& reason)
{
    // One arg call with three strings fills the markers in a single pass, so a universe named “Rim
    // %2” is inserted as it stands. Chained calls would replace the %2 inside the name.
    return QStringLiteral("Couldn’t save “%1” to %2: %3. Your changes are still open here; the next "
                          "successful save writes them.")
        .arg(shownUniverseName(universeName, kTitleNameLength), QDir::toNativeSeparators(filePath), reason);
}

QString ControlView::keptEditsText(const QString& filePath, const QString& reason)
{
    return QStringLiteral("Couldn’t save to %1: %2. That universe is the one open here now, and your next "
                          "changes are saved to it.")
        .arg(QDir::toNativeSeparators(filePath), reason);
}

void ControlView::showSaveFailure(const QString& filePath, const QString& reason)
{
    // The signal carries only a path and a reason; whether the edits were kept in another file is
    // read from the universe's own failure record. With no record or an empty kept path, the plain
    // save warning is used.
    const auto& failure = m_universe.lastSaveFailure();
    if (failure && !failure->keptPath.isEmpty())
        m_saveWarning->showWarning(keptEditsText(filePath, reason));
    else
        m_saveWarning->showWarning(saveFailureText(m_universe.name(), filePath, reason));
}

QString ControlView::deleteFailureText(const QString& universeName, const QString& filePath, const QString& reason,
                                       bool inMenu)
{
    // For a universe Rim, path /data/rim and reason “Permission denied”, the result reads:
    // Couldn’t delete “Rim”: /data/rim: Permission denied. It stays in the universe menu.
    const QString outcome =
        inMenu ? QStringLiteral("It stays in the universe menu.") : QStringLiteral("Its file is left as it was.");
    return QStringLiteral("Couldn’t delete “%1”: %2: %3. %4")
        .arg(shownUniverseName(universeName, kTitleNameLength), QDir::toNativeSeparators(filePath), reason, outcome);
}

QString ControlView::unreadableFilesText(const QString& folder, const QStringList& filePaths)
{
    // File names alone are listed, as the sentence states their folder once.
    QStringList names;
    for (const QString& path : filePaths)
        names << QFileInfo(path).fileName();
    const QString shownFolder = QDir::toNativeSeparators(folder);
    if (names.size() == 1)
        return QStringLiteral("A file in %1 couldn’t be read as a universe, so it isn’t in the universe menu: %2")
            .arg(shownFolder, names.front());
    // The count is turned into a string so that all three values go through one arg call, which
    // leaves percent signs in file names alone. An empty list would read “0 files”;
    // showUnreadableFiles clears the banner instead of asking for that text.
    return QStringLiteral("%1 files in %2 couldn’t be read as universes, so they aren’t in the universe menu: %3")
        .arg(QString::number(names.size()), shownFolder, names.join(QStringLiteral(", ")));
}

QString ControlView::listingErrorText(const QString& folder, const QString& reason)
{
    return QStringLiteral("Couldn’t read the list of files in %1: %2. The universes in it aren’t in the universe "
                          "menu, and new universes aren’t saved there until it can be read.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

// Done on showing, because the constructor may run before the view sits in its window. If the main
// window's least width was lowered from 1000 to 900 and 245 are set aside, the column's falls from
// 755 to 655. Outside a MainWindow the cast gives null and the constructor's value stays.
void ControlView::showEvent(QShowEvent* event)
{
    // On a screen that made the main window's least size give way, the detail column's gives way
    // with it, so that the window is never wider than its least size asks.
    if (const auto* main = qobject_cast<const MainWindow*>(window()))
        m_detail->setMinimumWidth(std::min(MainWindow::minimumWindowSize().width(), main->minimumWidth())
                                  - m_besideSidebar);
    QWidget::showEvent(event);
}

void ControlView::showLoadError()
{
    const auto& error = m_manager.loadError();
    if (!error) {
        m_loadWarning->clear();
        return;
    }
    // The first line is the store's error; each failed file follows on a line of its own as path,
    // colon, reason.
    QStringList lines{*error};
    for (const UniverseManager::FileFailure& failure : m_manager.loadFailures())
        lines << QDir::toNativeSeparators(failure.filePath) + QStringLiteral(": ") + failure.reason;
    m_loadWarning->showWarning(lines.join(QLatin1Char('\n')));
}

void ControlView::showDeleteFailure(const QUuid& id, const QString& filePath, const QString& reason)
{
    // Starts from this view's universe and looks the id up in the store's headers. A match means
    // it is still in the menu, and a header's name is used only when the id is another universe's.
    // Without a match the message keeps this universe's name.
    QString name = m_universe.name();
    bool inMenu = false;
    for (const UniverseManager::Header& header : m_manager.headers()) {
        if (header.id != id)
            continue;
        inMenu = true;
        if (id != m_universe.id())
            name = header.name;
    }
    // A refusal can leave the menu empty too: a folder that cannot be changed may not be listed.
    m_deleteWarning->showWarning(deleteFailureText(name, filePath, reason, inMenu));
}

void ControlView::showUnreadableFiles()
{
    const QStringList& files = m_manager.unreadableFiles();
    if (files.isEmpty())
        m_unreadableFilesWarning->clear();
    else
        m_unreadableFilesWarning->showWarning(unreadableFilesText(m_manager.folder().universesPath(), files));
}

void ControlView::showListingError()
{
    if (const auto& error = m_manager.listingError())
        m_listingWarning->showWarning(listingErrorText(m_manager.folder().universesPath(), *error));
    else
        m_listingWarning->clear();
}

void ControlView::select(const std::optional<ControlDestination>& destination)
{
    // Remembered so that a later refreshSidebar can hand the selection back along with new
    // content.
    m_selection = destination;
    m_detail->showDestination(m_selection);
}

void ControlView::toggleGroup(FactionCategory category)
{
    // erase returns how many elements it removed: 1 means the group was open and is now closed, 0
    // means it was closed and has to be added.
    if (!m_expandedCategories.erase(category))
        m_expandedCategories.insert(category);
    refreshSidebar();
}

void ControlView::refreshSidebar()
{
    // Most edits of the hexes leave the sidebar as it is.
    SidebarContent content = sidebarContent(m_universe, m_expandedCategories);
    if (content != m_sidebar->content())
        m_sidebar->setContent(content, m_selection);
}

bool ControlView::maySwitch()
{
    // While an alert is up, the question belongs over that dialog rather than behind it. The cast
    // gives both branches one type.
    QWidget* parent = m_alertDialog ? static_cast<QWidget*>(m_alertDialog) : this;
    return mayLeaveUniverse(parent, m_universe, Leaving::switchUniverse);
}

void ControlView::presentAlert(UniverseAlert alert)
{
    // One alert at a time. The QPointer turns null when its dialog is destroyed, so a dialog that
    // is gone cannot block the next.
    if (m_alertDialog)
        return;
    m_universeAlert = alert;

    UniverseAlertDialog::Setup setup;
    switch (alert) {
    case UniverseAlert::newUniverse:
        setup = {QStringLiteral("New Universe"), QStringLiteral("Create a new, empty universe."), true,
                 QStringLiteral("Create"), QDialogButtonBox::AcceptRole};
        break;
    case UniverseAlert::rename:
        setup = {QStringLiteral("Rename Universe"), QString(), true, QStringLiteral("Rename"),
                 QDialogButtonBox::AcceptRole};
        break;
    case UniverseAlert::deleteUniverse:
        setup = {QStringLiteral("Delete Universe"), deleteMessage(m_universe.name()), false,
                 QStringLiteral("Delete"), QDialogButtonBox::DestructiveRole};
        break;
    }

    auto* dialog = new UniverseAlertDialog(setup, this);
    m_alertDialog = dialog;
    // The delete alert has no name field, hence the test. The text is set before the connection is
    // made, so only later changes write to the draft, which the confirmation reads instead of the
    // field.
    if (QLineEdit* field = dialog->nameField()) {
        field->setText(m_draftName);
        field->selectAll();
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_draftName = text; });
    }
    // A name that changes while the question is up is put into it. With the dialog as context, the
    // connection ends when the dialog does.
    if (alert == UniverseAlert::deleteUniverse)
        connect(&m_universe, &ZozuvuzezUniverse::nameChanged, dialog,
                [this, dialog] { dialog->setMessage(deleteMessage(m_universe.name())); });

    // The store may make another universe current here; this view then goes away once control
    // returns to the event loop.
    connect(dialog, &UniverseAlertDialog::confirmed, this, [this, alert] {
        // Another universe takes this one's place: a change its last save failed to write is
        // not dropped without asking.
        if (alert != UniverseAlert::rename && !maySwitch())
            return;
        // A rename arrives here without the question above, because the same universe stays open.
        switch (alert) {
        case UniverseAlert::newUniverse:
            m_manager.create(m_draftName);
            break;
        case UniverseAlert::rename:
            m_manager.renameCurrent(m_draftName);
            break;
        case UniverseAlert::deleteUniverse:
            m_manager.deleteUniverse(m_manager.current()->id());
            break;
        }
    });
    // Runs however the dialog closes. Deletion waits for the event loop because the dialog is
    // still emitting this signal, and the comparison keeps a newer dialog from being forgotten.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        m_universeAlert.reset();
        if (m_alertDialog == dialog)
            m_alertDialog = nullptr;
        dialog->deleteLater();
    });
    // open returns at once, so the lambdas above run after this method has ended; they hold the
    // dialog pointer and the alert by value.
    dialog->open();
}

} // namespace kelvara
