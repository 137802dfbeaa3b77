#include "app/quit_confirmation.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace kelvara {

QString quitConfirmationText(const QString& universeName)
{
    return QStringLiteral("The last save of “%1” failed. Quit anyway?").arg(universeName);
}

QString quitConfirmationDetail(const ZozuvuzezUniverse::SaveFailure& failure)
{
    return QStringLiteral("Couldn’t write %1: %2.\n\nIf you quit now, the changes made since the last "
                          "successful save are lost.")
        .arg(QDir::toNativeSeparators(failure.filePath), failure.reason);
}

QuitChoice askBeforeQuitting(QWidget* parent, const QString& universeName,
                             const ZozuvuzezUniverse::SaveFailure& failure)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Kelvara"));
    box.setText(quitConfirmationText(universeName));
    box.setInformativeText(quitConfirmationDetail(failure));
    box.setTextFormat(Qt::PlainText);
    QPushButton* trySaving = box.addButton(QStringLiteral("Try Saving Again"), QMessageBox::AcceptRole);
    QPushButton* quit = box.addButton(QStringLiteral("Quit Anyway"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Return on a focused Quit Anyway button still tries the save: quitting takes a click or Space.
    quit->setAutoDefault(false);
    box.setDefaultButton(trySaving);
    box.setEscapeButton(cancel);
    box.exec();

    if (box.clickedButton() == trySaving)
        return QuitChoice::trySavingAgain;
    if (box.clickedButton() == quit)
        return QuitChoice::quitAnyway;
    return QuitChoice::cancel;
}

} // namespace kelvara
