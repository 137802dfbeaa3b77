/*
 * Keeps a working copy of a region, including its ordered anchors and an optional place for its
 * name, apart from the universe until it is saved. The anchor position and corner act as a pending
 * entry that is copied into the list on each add and stays set for the next one. Saving assembles
 * a whole record from the copy, then either replaces the stored region or adds one and clears the
 * form.
 */
#include "features/region_editor.h"

#include "features/move_elements.h"
#include "features/record_collection.h"
#include "model/hex_names.h"
#include "model/zozuvuzez_universe.h"

namespace kelvara {

RegionEditor::RegionEditor(ZozuvuzezUniverse& universe, std::optional<Region> region)
    : m_universe(universe), m_editingRegion(std::move(region))
{
    if (!m_editingRegion)
        return;
    m_name = m_editingRegion->name;
    m_color = m_editingRegion->color;
    m_closed = m_editingRegion->closed;
    m_anchors = m_editingRegion->anchors;
    // The presence of stored label coordinates is what switches the custom label on; without them
    // the switch stays off and the label position keeps its default.
    if (m_editingRegion->labelCoordinates) {
        m_useCustomLabel = true;
        m_labelPosition = *m_editingRegion->labelCoordinates;
    }
}

QString RegionEditor::title() const
{
    return isEditing() ? QStringLiteral("Edit Region") : QStringLiteral("Region Creation");
}

QString RegionEditor::saveButtonText() const
{
    return isEditing() ? QStringLiteral("Save Changes") : QStringLiteral("Create Region");
}

QString RegionEditor::cornerText(qint64 corner)
{
    // Counted in unsigned arithmetic so that the largest stored number cannot overflow.
    return corner >= 0 ? QString::number(quint64(corner) + 1) : QString::number(corner + 1);
}

QString RegionEditor::positionLine() const
{
    // Formats the pending entry through the same function as listed anchors, so the line reads
    // exactly as the row that addAnchor() would create.
    return anchorText(RegionAnchor{m_anchorPosition, m_corner});
}

void RegionEditor::addAnchor()
{
    m_anchors.push_back(RegionAnchor{m_anchorPosition, m_corner});
}

void RegionEditor::removeAnchors(const QList<int>& positions)
{
    removePositions(m_anchors, positions);
}

void RegionEditor::moveAnchors(const QList<int>& offsets, int destination)
{
    // The result is a complete reordered list that replaces the old one, so positions taken before
    // the move may now point at other anchors.
    m_anchors = moveElements(m_anchors, offsets, destination);
}

QString RegionEditor::anchorNumberText(int position)
{
    return QString::number(position + 1) + QLatin1Char('.');
}

QString RegionEditor::anchorText(const RegionAnchor& anchor)
{
    return anchor.hex.description() + QStringLiteral(" · corner ") + cornerText(anchor.corner);
}

QString RegionEditor::anchorSystemName(const RegionAnchor& anchor) const
{
    return systemName(m_universe, anchor.hex);
}

QString RegionEditor::anchorPositionSystemName() const
{
    return systemName(m_universe, m_anchorPosition);
}

QString RegionEditor::noAnchorsText()
{
    return QStringLiteral("No anchors yet — add at least two to trace a border.");
}

QString RegionEditor::labelLine() const
{
    if (!m_useCustomLabel)
        return QStringLiteral("Name drawn at the center of the anchors.");
    return QStringLiteral("Name drawn at ") + m_labelPosition.description();
}

void RegionEditor::saveRegion()
{
    if (!canSave())
        return;
    Region region;
    region.id = m_editingRegion ? m_editingRegion->id : QUuid::createUuid();
    region.name = m_name;
    region.color = m_color;
    region.anchors = m_anchors;
    region.closed = m_closed;
    // With the switch off the record keeps no label coordinates, so a position chosen earlier is
    // not stored and reopening the region finds the switch off.
    if (m_useCustomLabel)
        region.labelCoordinates = m_labelPosition;

    bool replaced = false;
    if (isEditing())
        replaced = m_universe.upsert(region);
    else
        m_universe.append(region);
    // The remembered region is refreshed only after a replacement; a record that had to be added
    // leaves it as it was and empties the form.
    if (replaced)
        m_editingRegion = region;
    m_universe.save();
    if (!replaced)
        resetForm();
}

void RegionEditor::resetForm()
{
    m_name.clear();
    m_color = FactionColor::white;
    m_closed = false;
    m_anchors.clear();
    m_anchorPosition = GalacticCoordinates{};
    m_corner = 0;
    m_useCustomLabel = false;
    m_labelPosition = GalacticCoordinates{};
}

} // namespace kelvara
