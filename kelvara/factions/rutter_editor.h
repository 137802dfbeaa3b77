// The state and the save rule of the rutter editor: a new rutter or one being edited.
#pragma once

#include "model/faction_color.h"
#include "model/galactic_coordinates.h"
#include "model/rutter.h"
#include "model/rutter_age.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// Holds the owner, the two ends, the main-trade-route flag and the age until saveRutter() writes
// the whole record into the universe and saves its file. Created for a new rutter (creation mode)
// or with the rutter to edit (editing mode); the mode never changes afterwards.
class RutterEditor {
public:
    // One entry of the faction picker; the first one, "Select a faction", has no faction.
    struct FactionChoice {
        std::optional<QUuid> id;
        QString text;
        std::optional<FactionColor> color;

        friend bool operator==(const FactionChoice&, const FactionChoice&) = default;
    };

    // The universe must outlive the editor.
    explicit RutterEditor(ZozuvuzezUniverse& universe, std::optional<Rutter> rutter = std::nullopt);

    // The rutter the editor was opened with, then the record of its last save in place.
    const std::optional<Rutter>& editingRutter() const { return m_editingRutter; }
    bool isEditing() const { return m_editingRutter.has_value(); }
    // "Edit Rutters" or "Rutters Creation" ("Routes" in the other vocabulary, read afresh).
    QString title() const;
    // "Save Changes" or "Create Rutter", in both vocabularies.
    QString saveButtonText() const;

    static QString ageText(RutterAge age);
    static QString noFactionsSymbol();
    static QString noFactionsTitle();
    static QString noFactionsDescription();
    // Whether the form is shown at all: a rutter needs a faction to belong to.
    bool hasFactions() const;

    const std::optional<QUuid>& factionID() const { return m_factionID; }
    void setFactionID(const std::optional<QUuid>& id) { m_factionID = id; }
    // "Select a faction", then the universe's factions in name order (equal names keep the
    // universe's order).
    std::vector<FactionChoice> factionChoices() const;
    // The picker's entry for the chosen owner: 0 ("Select a faction") also while the identifier
    // names no faction of the universe.
    int factionChoiceIndex() const;
    // The same among `choices` as factionChoices() gave them, without sorting the factions again.
    int factionChoiceIndex(const std::vector<FactionChoice>& choices) const;

    bool mainTradeRoute() const { return m_mainTradeRoute; }
    void setMainTradeRoute(bool on) { m_mainTradeRoute = on; }
    RutterAge age() const { return m_age; }
    void setAge(RutterAge age) { m_age = age; }
    const GalacticCoordinates& start() const { return m_start; }
    void setStart(const GalacticCoordinates& start) { m_start = start; }
    const GalacticCoordinates& end() const { return m_end; }
    void setEnd(const GalacticCoordinates& end) { m_end = end; }
    // "From: 00-0102" and "To: 00-0305".
    QString fromText() const;
    QString toText() const;

    // True only while the chosen owner is a faction of the universe, so that the save button is
    // never enabled while a save would do nothing.
    bool canSave() const;
    // Does nothing while canSave() is false. An edited rutter still in the universe is replaced in
    // place and remembered; otherwise the record is appended (under the remembered identifier
    // when editing) and the form reset.
    void saveRutter();
    // The values of a new rutter; the remembered rutter stays.
    void resetForm();

private:
    ZozuvuzezUniverse& m_universe;
    std::optional<Rutter> m_editingRutter;
    std::optional<QUuid> m_factionID;
    bool m_mainTradeRoute = false;
    RutterAge m_age = RutterAge::recent;
    GalacticCoordinates m_start;
    GalacticCoordinates m_end;
};

} // namespace kelvara
