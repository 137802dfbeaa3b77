// The collapsible list of a star system's worlds: a header with the counts, and one aligned row
// per world grouped by star.
#pragma once

#include "model/star_system.h"
#include "widgets/parameter_band.h"

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kelvara {

class SystemWorldsView : public ParameterBand {
    Q_OBJECT

public:
    // `compact` shows only the profile code in each row and a shorter population summary.
    // viewWidth is the content's width, the view adds 5 points on either side; the expanded list
    // is at most maxHeight high and scrolls inside.
    SystemWorldsView(const StarSystem& starSystem, int viewWidth, int maxHeight, bool compact,
                     QWidget* parent = nullptr);

    const StarSystem& starSystem() const { return m_starSystem; }
    // Shows another system; whether the list is expanded stays as it is.
    void setStarSystem(const StarSystem& starSystem);
    bool showOtherWorlds() const { return m_showOtherWorlds; }
    void setShowOtherWorlds(bool show);

    QToolButton* disclosureButton() const { return m_disclosure; }
    QScrollArea* worldList() const { return m_list; }

private:
    void showHeader();
    void fillList();

    StarSystem m_starSystem;
    int m_viewWidth;
    int m_maxHeight;
    bool m_compact;
    bool m_showOtherWorlds = false;
    QToolButton* m_disclosure;
    QLabel* m_bodies;
    QLabel* m_population;
    QScrollArea* m_list;
};

} // namespace kelvara
