// The question asked before the program ends while the current universe's last save failed.
#pragma once

#include "model/zozuvuzez_universe.h"

#include <QString>

class QWidget;

namespace kelvara {

enum class QuitChoice { trySavingAgain, quitAnyway, cancel };

// Asks in a modal dialog whether to try the save again (the default button, so Return never
// loses a change), to quit anyway or to stay (Escape).
QuitChoice askBeforeQuitting(QWidget* parent, const QString& universeName,
                             const ZozuvuzezUniverse::SaveFailure& failure);

// The texts of that dialog: its question and what follows from it.
QString quitConfirmationText(const QString& universeName);
QString quitConfirmationDetail(const ZozuvuzezUniverse::SaveFailure& failure);

} // namespace kelvara
