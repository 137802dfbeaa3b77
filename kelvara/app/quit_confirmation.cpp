/*
 * Decides whether a universe may be left after a failed save. mayLeaveUniverse loops over the
 * universe's last failure, shows the dialog through ask, and either saves again or returns the
 * answer. The two text functions build the dialog's wording from the failure and the kind of
 * leaving.
 */
#include "app/quit_confirmation.h"

#include "app/shown_name.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace kelvara {

namespace {

enum class Choice { trySavingAgain, leaveAnyway, cancel };

Choice ask(QWidget* parent, const QString& universeName, const ZozuvuzezUniverse::SaveFailure& failure,
           Leaving leaving)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Kelvara"));
    box.setText(leaveConfirmationText(universeName, leaving));
    box.setInformativeText(leaveConfirmationDetail(failure, leaving));
    // Names, paths and system messages may contain characters that look like markup; plain text
    // shows them literally.
    box.setTextFormat(Qt::PlainText);
    QPushButton* trySaving = box.addButton(QStringLiteral("Try Saving Again"), QMessageBox::AcceptRole);
    QPushButton* anyway = box.addButton(
        leaving == Leaving::quit ? QStringLiteral("Quit Anyway") : QStringLiteral("Switch Anyway"),
        QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Return on a focused "… Anyway" button still tries the save: leaving takes a click or Space.
    anyway->setAutoDefault(false);
    box.setDefaultButton(trySaving);
    box.setEscapeButton(cancel);
    box.exec();

    if (box.clickedButton() == trySaving)
        return Choice::trySavingAgain;
    if (box.clickedButton() == anyway)
        return Choice::leaveAnyway;
    // Escape and closing the box also end here, so anything but a click on the other two buttons
    // means staying.
    return Choice::cancel;
}

} // namespace

QString leaveConfirmationText(const QString& universeName, Leaving leaving)
{
    // One arg() call fills both places in a single pass, so a universe named “A %2” keeps its
    // “%2”.
    return QStringLiteral("The last save of “%1” failed. %2")
        .arg(shownUniverseName(universeName, kTitleNameLength),
             leaving == Leaving::quit ? QStringLiteral("Quit anyway?") : QStringLiteral("Switch anyway?"));
}

QString leaveConfirmationDetail(const ZozuvuzezUniverse::SaveFailure& failure, Leaving leaving)
{
    return QStringLiteral("Couldn’t write %1: %2.\n\nIf you %3 now, the changes made since the last "
                          "successful save are lost.")
        .arg(QDir::toNativeSeparators(failure.filePath), failure.reason,
             leaving == Leaving::quit ? QStringLiteral("quit") : QStringLiteral("switch"));
}

bool mayLeaveUniverse(QWidget* parent, ZozuvuzezUniverse& universe, Leaving leaving)
{
    // The failure is read afresh each round: after a retry that clears it the loop ends and
    // leaving is allowed, while a new failure is asked about with its own path and reason.
    while (const std::optional<ZozuvuzezUniverse::SaveFailure> failure = universe.lastSaveFailure()) {
        // The save wrote every edit, into a file of its own beside the one it left alone.
        if (!failure->keptPath.isEmpty())
            return true;
        switch (ask(parent, universe.name(), *failure, leaving)) {
        case Choice::trySavingAgain:
            universe.save();
            // This leaves the switch, not the loop, so the condition is tested again.
            break;
        case Choice::leaveAnyway:
            return true;
        case Choice::cancel:
            return false;
        }
    }
    return true;
}

} // namespace kelvara
