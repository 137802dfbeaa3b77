// Whole-number texts of the floating-point values that labels store.
#pragma once

#include <QtGlobal>

namespace kelvara {

// The value with its fraction dropped (toward zero). A value beyond the 64-bit range gives the
// nearest end of it and a value that is not a number gives 0, so a hand-edited file cannot make a
// display convert an unrepresentable number.
qint64 truncatedWholeNumber(double value);

} // namespace kelvara
