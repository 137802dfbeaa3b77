// The three-line summary of a star system: its stars, its main world's orbit and climate, and the
// main world's type and people.
#pragma once

#include "model/star_system.h"
#include "widgets/parameter_band.h"

class QLabel;

namespace kelvara {

class StarSystemView : public ParameterBand {
    Q_OBJECT

public:
    // `tall` is accepted from every caller and changes nothing; viewWidth is the content's width,
    // the view adds 5 points on either side.
    StarSystemView(const StarSystem& starSystem, bool tall, int viewWidth, QWidget* parent = nullptr);

    const StarSystem& starSystem() const { return m_starSystem; }
    void setStarSystem(const StarSystem& starSystem);
    bool tall() const { return m_tall; }

private:
    void showSummary();

    StarSystem m_starSystem;
    bool m_tall;
    QLabel* m_starsLabel;
    QLabel* m_firstCode;
    QLabel* m_slash;
    QLabel* m_secondCode;
    QLabel* m_starDescription;
    QLabel* m_orbit;
    QLabel* m_habitableZone;
    QLabel* m_climate;
    QLabel* m_worldType;
    QLabel* m_race;
};

} // namespace kelvara
