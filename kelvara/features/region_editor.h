// The state and the save rule of the region editor: a new region or one being edited.
#pragma once

#include "model/region.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace kelvara {

class ZozuvuzezUniverse;

// Holds every field of the form until saveRegion() writes the whole record into the universe and
// saves its file. Corners are stored 0 to 5 (0 east, then clockwise on screen) and shown to the
// user as 1 to 6. The anchors keep the order in which they were added or moved; the same anchor
// may occur more than once.
class RegionEditor {
public:
    static constexpr qint64 kCornerMinimum = 0;
    static constexpr qint64 kCornerMaximum = 5;
    // Fewer anchors trace no border.
    static constexpr int kMinimumAnchors = 2;

    // The universe must outlive the editor. The anchor position and corner start at 0 also when a
    // region is given; they are not derived from its anchors.
    explicit RegionEditor(ZozuvuzezUniverse& universe, std::optional<Region> region = std::nullopt);

    // The region the editor was opened with, then the record of its last save in place.
    const std::optional<Region>& editingRegion() const { return m_editingRegion; }
    bool isEditing() const { return m_editingRegion.has_value(); }
    // "Edit Region" or "Region Creation".
    QString title() const;
    // "Save Changes" or "Create Region".
    QString saveButtonText() const;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    FactionColor color() const { return m_color; }
    void setColor(FactionColor color) { m_color = color; }
    bool closed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }

    const GalacticCoordinates& anchorPosition() const { return m_anchorPosition; }
    void setAnchorPosition(const GalacticCoordinates& position) { m_anchorPosition = position; }
    qint64 corner() const { return m_corner; }
    void setCorner(qint64 corner) { m_corner = corner; }
    // "00-0000 · corner 1": the anchor position and the corner as the user counts it.
    QString positionLine() const;

    const std::vector<RegionAnchor>& anchors() const { return m_anchors; }
    // Appends the anchor position with the current corner, without any check.
    void addAnchor();
    // Removes the anchors at the positions; positions outside the list are passed over.
    void removeAnchors(const QList<int>& positions);
    // Moves the anchors at the offsets before the anchor at `destination`, as moveElements does.
    void moveAnchors(const QList<int>& offsets, int destination);
    // "1.", "2." …
    static QString anchorNumberText(int position);
    // "01-0203 · corner 4".
    static QString anchorText(const RegionAnchor& anchor);
    // The name of the system at the anchor's hex ("Unknown" where none stands).
    QString anchorSystemName(const RegionAnchor& anchor) const;
    // The name of the system at the anchor position, for the system menu's title.
    QString anchorPositionSystemName() const;
    static QString noAnchorsText();

    bool useCustomLabel() const { return m_useCustomLabel; }
    void setUseCustomLabel(bool use) { m_useCustomLabel = use; }
    const GalacticCoordinates& labelPosition() const { return m_labelPosition; }
    void setLabelPosition(const GalacticCoordinates& position) { m_labelPosition = position; }
    // "Name drawn at 00-0000" with the custom position, else the line that says the name is
    // drawn at the centre of the anchors.
    QString labelLine() const;

    // Whether at least two anchors are listed, open or closed.
    bool canSave() const { return int(m_anchors.size()) >= kMinimumAnchors; }
    // Writes the region and saves the universe; does nothing while canSave() is false. The name is
    // stored as typed; the label position only while the custom position is on. An edited region
    // that is still in the universe is replaced in place and remembered; otherwise the record is
    // appended (under the remembered identifier when editing) and the form reset.
    void saveRegion();
    // Every field back to its creation default; the edited region stays remembered.
    void resetForm();

    // The text of a stored corner number as the user counts it (stored + 1), for any number.
    static QString cornerText(qint64 corner);

private:
    ZozuvuzezUniverse& m_universe;
    std::optional<Region> m_editingRegion;
    QString m_name;
    FactionColor m_color = FactionColor::white;
    bool m_closed = false;
    std::vector<RegionAnchor> m_anchors;
    GalacticCoordinates m_anchorPosition;
    qint64 m_corner = 0;
    bool m_useCustomLabel = false;
    GalacticCoordinates m_labelPosition;
};

} // namespace kelvara
