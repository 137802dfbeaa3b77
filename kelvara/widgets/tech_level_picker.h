// The picker of one technology level, shared by every screen that picks one.
#pragma once

#include "model/technology_level.h"

#include <QComboBox>
#include <QList>
#include <QString>

namespace kelvara {

// The text of a level's entry: its raw value ("4+", "TL12").
QString techLevelPickerRow(TechnologyLevel level);

// A level that is not among the offered ones (a "TL" level in a universe of the other notation)
// is kept and returned by level() until the user chooses, with no entry selected.
class TechLevelPicker : public QComboBox {
    Q_OBJECT

public:
    explicit TechLevelPicker(QWidget* parent = nullptr);

    // The entries, in the order given; the current level stays as it is.
    void setLevels(const QList<TechnologyLevel>& levels);
    QList<TechnologyLevel> levels() const { return m_levels; }

    TechnologyLevel level() const { return m_level; }
    // Emits nothing.
    void setLevel(TechnologyLevel level);

signals:
    // When the user chooses another level.
    void levelChanged(kelvara::TechnologyLevel level);

private:
    void showLevel();

    QList<TechnologyLevel> m_levels;
    TechnologyLevel m_level = TechnologyLevel::tl0;
};

} // namespace kelvara
