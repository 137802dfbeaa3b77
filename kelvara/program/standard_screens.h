// The screen of every tool of the program, as the main window's detail column makes them.
#pragma once

#include "app/detail_screens.h"

namespace kelvara {

class OpenWindowAction;

// One screen for every tool. Screens open windows through `openWindow`, which must outlive them.
DetailScreens standardScreens(OpenWindowAction& openWindow);

} // namespace kelvara
