// The name under which the application shell shows an empty state in place of a screen.
#pragma once

#include "widgets/empty_state.h"

namespace kelvara {

using PlaceholderScreen = EmptyState;

} // namespace kelvara
