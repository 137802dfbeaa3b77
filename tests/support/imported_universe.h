// A universe made like imported data, at any size: the recorded sectors converted and merged as
// the sector import does it, then repeated at other sector coordinates.
#pragma once

namespace kelvara {
class ZozuvuzezUniverse;
}

namespace kelvara::test {

// Fills an empty universe with exactly `systems` systems: the Spinward Marches, Deneb and the
// Trojan Reach (1,152 worlds, their routes, borders, labels and subsector names, and a faction per
// allegiance) as the import merges them, then copies of the three, each shifted by whole sectors
// into blocks of two by two sectors laid out ten blocks wide, with identifiers of their own. The
// last copy holds only as many worlds as are still wanted, with all of its routes, regions and
// labels. The same count always gives the same systems with the same identifiers (the factions
// the import creates get fresh identifiers each time); nothing is saved.
void fillWithImportedSectors(ZozuvuzezUniverse& universe, int systems);

} // namespace kelvara::test
