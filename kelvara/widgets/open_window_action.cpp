/*
 * Both overloads only emit a request; the one without coordinates sends nullopt, which stays
 * distinct from any real hex.
 */
#include "widgets/open_window_action.h"

namespace kelvara {

void OpenWindowAction::open(const QString& identifier)
{
    emit requested(WindowRequest{identifier, std::nullopt});
}

void OpenWindowAction::open(const QString& identifier, const GalacticCoordinates& coordinates)
{
    emit requested(WindowRequest{identifier, coordinates});
}

} // namespace kelvara
