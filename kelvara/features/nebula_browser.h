// The nebula list's texts, swatch colours and deletions, apart from its widgets.
#pragma once

#include "model/color_components.h"
#include "model/list_texts.h"
#include "model/nebula.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace kelvara {

class ZozuvuzezUniverse;

// Rows follow the universe's stored order of nebulae.
class NebulaBrowser {
public:
    // The universe must outlive the browser.
    explicit NebulaBrowser(ZozuvuzezUniverse& universe) : m_universe(universe) {}

    // The list screen's section header, empty-list line, creation row and empty state.
    static const ListTexts texts;

    // The name as stored, or "Unnamed Nebula" when it has no characters at all.
    static QString rowTitle(const Nebula& nebula);
    // The type's display text, such as "Supernova Remnant".
    static QString rowTypeLine(const Nebula& nebula);
    // "0 hexes", "1 hex", "5 hexes".
    static QString rowHexCountLine(const Nebula& nebula);
    // The row's mark by type: yellow, green, a light grey, blue and red, in sRGB.
    static ColorComponents swatchColor(NebulaType type);

    // Removes every nebula with this identifier and saves the universe, also when none had it.
    void deleteNebula(const QUuid& id);
    // Removes the nebulae at these positions and saves the universe; positions outside the list
    // are passed over.
    void deleteNebulae(const QList<int>& positions);

private:
    ZozuvuzezUniverse& m_universe;
};

} // namespace kelvara
