// The data sheet of one world: its name and race, its profile line and one row per profile field.
#pragma once

#include "model/world_data.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace kelvara {

class UWPView;

// Read-only, and fixed for the world it is made with: a changed world gets a new panel.
class WorldInfoPanel : public QWidget {
    Q_OBJECT

public:
    WorldInfoPanel(const WorldData& world, qint64 belts, qint64 gasGiants, int viewWidth = 335,
                   QWidget* parent = nullptr);

    QLabel* nameLabel() const { return m_name; }
    QLabel* raceLabel() const { return m_race; }
    UWPView* profileLine() const { return m_profileLine; }
    // The fifteen rows under the profile line, top to bottom.
    const QList<QWidget*>& rows() const { return m_rows; }

private:
    QLabel* m_name;
    QLabel* m_race;
    UWPView* m_profileLine;
    QList<QWidget*> m_rows;
};

} // namespace kelvara
