/*
 * Holds a map label's fields as a working copy, derives the form's texts, slider places and
 * preview values from them, and writes them to the universe on save. The angle lives in two forms:
 * degrees for editing and the loaded radians, which are dropped as soon as an angle is set.
 * Display and preview methods bound or replace odd numbers without changing the stored fields, so
 * merely showing a label does not alter it.
 */
#include "features/starmap_label_editor.h"

#include "features/whole_number.h"
#include "model/hex_names.h"
#include "model/zozuvuzez_universe.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace kelvara {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kWholeDegreeTolerance = 1e-9;

} // namespace

StarmapLabelEditor::StarmapLabelEditor(ZozuvuzezUniverse& universe, std::optional<StarmapLabel> label)
    : m_universe(universe), m_editingLabel(std::move(label))
{
    if (!m_editingLabel)
        return;
    m_text = m_editingLabel->text;
    m_size = m_editingLabel->size;
    m_color = m_editingLabel->color;
    m_angleDegrees = m_editingLabel->angle * kDegreesPerRadian;
    // Must be filled beside the degrees, because saving prefers this value over converting them
    // back.
    m_loadedAngle = m_editingLabel->angle;
    m_category = m_editingLabel->category;
    m_position = m_editingLabel->position;
}

QString StarmapLabelEditor::title() const
{
    return isEditingExistingLabel() ? QStringLiteral("Edit Label") : QStringLiteral("Label Creation");
}

QString StarmapLabelEditor::saveButtonText() const
{
    return isEditingExistingLabel() ? QStringLiteral("Save Changes") : QStringLiteral("Create Label");
}

QStringList StarmapLabelEditor::existingCategories() const
{
    QStringList categories;
    // The set answers whether a category was met, while the list keeps the order of first
    // appearance. The comparison here is exact, so "Ports" and "ports" both stay.
    QSet<QString> seen;
    for (const StarmapLabel& label : m_universe.starmapLabels()) {
        if (!label.category.isEmpty() && !seen.contains(label.category)) {
            seen.insert(label.category);
            categories << label.category;
        }
    }
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Categories that differ only in case compare equal here; the stable sort leaves them in the
    // order in which the labels brought them.
    std::stable_sort(categories.begin(), categories.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return categories;
}

QString StarmapLabelEditor::sizeText() const
{
    return QString::number(truncatedWholeNumber(m_size)) + QStringLiteral(" pt");
}

QString StarmapLabelEditor::angleText() const
{
    // Degrees come back from radians with rounding noise (-30° reads as -29.999999999999996°);
    // a value that close to a whole number is that number, not the one below it.
    double degrees = m_angleDegrees;
    const double nearest = std::round(degrees);
    // For example, -29.999999999999996 lies within the tolerance of -30 and shows "-30°", whereas
    // -29.5 is left alone and loses its fraction to show "-29°".
    if (std::abs(degrees - nearest) < kWholeDegreeTolerance)
        degrees = nearest;
    return QString::number(truncatedWholeNumber(degrees)) + QStringLiteral("°");
}

void StarmapLabelEditor::setAngleDegrees(double degrees)
{
    m_angleDegrees = degrees;
    // Without this, saving would write the old radians and lose the new angle. It happens even
    // when the same degrees are set again.
    m_loadedAngle.reset();
}

int StarmapLabelEditor::sliderPosition(double value, int minimum, int maximum)
{
    // Handled first because clamping lets a value that is not a number through, and converting
    // that to int is undefined.
    if (std::isnan(value))
        return minimum;
    // Clamping comes before the conversion so that huge or infinite values fit an int: with a
    // range of 8 to 96, 17.5 gives 18 and 300 gives 96.
    return int(std::clamp(std::round(value), double(minimum), double(maximum)));
}

QString StarmapLabelEditor::positionLine() const
{
    return m_position.description() + QStringLiteral(" · ") + positionSystemName();
}

QString StarmapLabelEditor::positionSystemName() const
{
    return systemName(m_universe, m_position);
}

QString StarmapLabelEditor::previewText() const
{
    return m_text.isEmpty() ? QStringLiteral("Label") : m_text;
}

double StarmapLabelEditor::previewPointSize() const
{
    if (std::isnan(m_size))
        return kDefaultSize;
    return std::clamp(m_size, 1.0, kPreviewMaximumSize);
}

double StarmapLabelEditor::previewAngleDegrees() const
{
    return std::isfinite(m_angleDegrees) ? m_angleDegrees : 0;
}

bool StarmapLabelEditor::canSave() const
{
    return !m_text.trimmed().isEmpty();
}

void StarmapLabelEditor::saveLabel()
{
    if (!canSave())
        return;
    StarmapLabel label;
    label.id = m_editingLabel ? m_editingLabel->id : QUuid::createUuid();
    label.text = m_text;
    label.size = m_size;
    label.color = m_color;
    // Untouched angles reuse the loaded radians; a changed one is converted, so 90 degrees is
    // stored as about 1.5708.
    label.angle = m_loadedAngle ? *m_loadedAngle : m_angleDegrees * kRadiansPerDegree;
    label.position = m_position;
    label.category = m_category.trimmed();

    bool replaced = false;
    if (isEditingExistingLabel())
        replaced = m_universe.upsert(label);
    else
        m_universe.append(label);
    if (replaced) {
        m_editingLabel = label;
        // The form stays open after a replacement, so the radians just written become the loaded
        // ones and a further save repeats them exactly.
        m_loadedAngle = label.angle;
    }
    m_universe.save();
    if (!replaced)
        resetForm();
}

void StarmapLabelEditor::resetForm()
{
    m_text.clear();
    m_size = kDefaultSize;
    m_color = FactionColor::white;
    m_angleDegrees = 0;
    m_loadedAngle.reset();
    m_category.clear();
    // Matches the member's initial value in the class, so a cleared form starts at the same hex as
    // a new editor.
    m_position = GalacticCoordinates{0, 0, 1, 1};
}

} // namespace kelvara
