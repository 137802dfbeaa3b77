// The short sound the map plays when a click selects a system.
#pragma once

namespace kelvara {

class ClickSound {
public:
    virtual ~ClickSound() = default;
    virtual void play() = 0;
};

} // namespace kelvara
