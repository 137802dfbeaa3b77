/*
 * Derives what the layers draw by from the map state: the hex radius after scaling, and lists that
 * turn empty while their switch is off.
 */
#include "starmap/map_frame.h"

#include "model/zozuvuzez_universe.h"
#include "starmap/map_state.h"

namespace kelvara {

double MapFrame::screenHexRadius() const
{
    return state->hexRadius * transform.scale;
}

const std::vector<Nebula>& MapFrame::nebulae() const
{
    // Static because a reference to it is returned.
    static const std::vector<Nebula> none;
    return state->showNebulae ? universe->nebulae() : none;
}

const std::vector<Region>& MapFrame::regions() const
{
    static const std::vector<Region> none;
    return state->showRegions ? universe->regions() : none;
}

} // namespace kelvara
