// How the system list makes the editor that the system detail's "Edit" opens.
#pragma once

#include "model/hex_data.h"

#include <functional>

class QWidget;

namespace kelvara {

class ZozuvuzezUniverse;

// Makes the editor of one hex record for the universe. The editor calls `dismiss` to close itself,
// which takes the user back to the page that opened it. Its window title is the page's title.
using SystemEditorFactory =
    std::function<QWidget*(ZozuvuzezUniverse& universe, const HexData& hex, const std::function<void()>& dismiss)>;

} // namespace kelvara
