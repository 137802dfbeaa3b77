// The world-profile reference window: what every code of a world-profile line means.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace kelvara {

class UWPReferenceViewEntry;
class ZozuvuzezUniverse;

// Read-only. The header line and its legend stay on top; the entries scroll below them, each
// closed until opened. Only the tech-level entry reads the universe, for its notation.
class UWPReferenceView : public QWidget {
    Q_OBJECT

public:
    explicit UWPReferenceView(ZozuvuzezUniverse* universe, QWidget* parent = nullptr);

    // Another universe became current; the tech-level entry follows its notation.
    void setUniverse(ZozuvuzezUniverse* universe);

    QLabel* headerLine() const { return m_header; }
    // The sixteen entries, top to bottom.
    const QList<UWPReferenceViewEntry*>& entries() const { return m_entries; }
    UWPReferenceViewEntry* entry(const QString& title) const;

private:
    QWidget* makeTechLevelRows() const;
    void updateTechLevels();

    QPointer<ZozuvuzezUniverse> m_universe;
    QLabel* m_header;
    QList<UWPReferenceViewEntry*> m_entries;
    UWPReferenceViewEntry* m_techLevels = nullptr;
    bool m_traveller = false;
};

} // namespace kelvara
