// The question asked before the current universe is left (the program ends, or another universe
// takes its place) while its last save failed.
#pragma once

#include "model/zozuvuzez_universe.h"

#include <QString>

class QWidget;

namespace kelvara {

enum class Leaving { quit, switchUniverse };

// While the universe's last save failed, asks in a modal dialog whether to try the save again
// (the default button, so Return never loses a change; a failure again asks again), to go on
// anyway ("Quit Anyway", "Switch Anyway") or to stay (Escape). Returns whether the universe may
// be left: true at once when its last save did not fail, or kept every edit in a file beside the
// one it left alone (ZozuvuzezUniverse::SaveFailure::keptPath).
bool mayLeaveUniverse(QWidget* parent, ZozuvuzezUniverse& universe, Leaving leaving);

// The texts of that dialog: its question and what follows from it.
QString leaveConfirmationText(const QString& universeName, Leaving leaving);
QString leaveConfirmationDetail(const ZozuvuzezUniverse::SaveFailure& failure, Leaving leaving);

} // namespace kelvara
