/*
 * Keeps the chosen level apart from the combo box's index and brings the index back in line after
 * each change of level or entries.
 */
#include "widgets/tech_level_picker.h"

namespace kelvara {

QString techLevelPickerRow(TechnologyLevel level)
{
    return rawValue(level);
}

TechLevelPicker::TechLevelPicker(QWidget* parent) : QComboBox(parent)
{
    // The activated signal comes from user choices alone, so setCurrentIndex() in showLevel()
    // never leads to levelChanged.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_levels.size())
            return;
        const TechnologyLevel chosen = m_levels.at(index);
        if (chosen == m_level)
            return;
        m_level = chosen;
        emit levelChanged(chosen);
    });
}

void TechLevelPicker::setLevels(const QList<TechnologyLevel>& levels)
{
    m_levels = levels;
    const QSignalBlocker blocker(this);
    clear();
    for (const TechnologyLevel level : levels)
        addItem(techLevelPickerRow(level), int(level));
    // Filling an empty combo box selects its first entry, which this corrects.
    showLevel();
}

void TechLevelPicker::setLevel(TechnologyLevel level)
{
    m_level = level;
    showLevel();
}

void TechLevelPicker::showLevel()
{
    setCurrentIndex(int(m_levels.indexOf(m_level)));
}

} // namespace kelvara
