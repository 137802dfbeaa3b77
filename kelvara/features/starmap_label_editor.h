// The state and the save rule of the map label editor: a new label or one being edited.
#pragma once

#include "model/starmap_label.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara {

class ZozuvuzezUniverse;

// Holds every field of the form until saveLabel() writes the whole record into the universe and
// saves its file. The angle is edited in degrees and stored in radians. Size and angle are kept as
// doubles: a loaded value outside a slider's range, or with a fraction, stays as it is until the
// user moves that slider.
class StarmapLabelEditor {
public:
    static constexpr int kSizeMinimum = 8;
    static constexpr int kSizeMaximum = 96;
    static constexpr int kAngleMinimum = -180;
    static constexpr int kAngleMaximum = 180;
    static constexpr double kDefaultSize = 18;
    // The preview never draws larger than this, whatever the size.
    static constexpr double kPreviewMaximumSize = 40;

    // The universe must outlive the editor.
    explicit StarmapLabelEditor(ZozuvuzezUniverse& universe, std::optional<StarmapLabel> label = std::nullopt);

    // The label the editor was opened with, then the record of its last save in place.
    const std::optional<StarmapLabel>& editingLabel() const { return m_editingLabel; }
    bool isEditingExistingLabel() const { return m_editingLabel.has_value(); }
    // "Edit Label" or "Label Creation".
    QString title() const;
    // "Save Changes" or "Create Label".
    QString saveButtonText() const;

    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    FactionColor color() const { return m_color; }
    void setColor(FactionColor color) { m_color = color; }
    const QString& category() const { return m_category; }
    void setCategory(const QString& category) { m_category = category; }
    // The categories of the universe's labels, each once, without the empty one, in the locale's
    // case-insensitive order.
    QStringList existingCategories() const;

    double size() const { return m_size; }
    void setSize(double size) { m_size = size; }
    // "18 pt": the size without its fraction, bounded for values no integer holds.
    QString sizeText() const;
    double angleDegrees() const { return m_angleDegrees; }
    void setAngleDegrees(double degrees);
    void resetAngle() { setAngleDegrees(0); }
    // "-45°": the angle without its fraction, bounded like the size; an angle within a billionth
    // of a degree of a whole number shows that number.
    QString angleText() const;
    // Where a slider of the range stands for a value: the nearest whole number in the range; the
    // lower end for a value that is not a number.
    static int sliderPosition(double value, int minimum, int maximum);

    const GalacticCoordinates& position() const { return m_position; }
    void setPosition(const GalacticCoordinates& position) { m_position = position; }
    // "00-0101 · Unknown": the address and the name of the system there.
    QString positionLine() const;
    // The name of the system at the position, for the system menu's title.
    QString positionSystemName() const;

    // The text, or "Label" while it has no characters.
    QString previewText() const;
    // The size, at most 40 points and at least 1; 40 for an infinite size, the default size for
    // one that is not a number.
    double previewPointSize() const;
    // The angle, or 0 when it is not finite.
    double previewAngleDegrees() const;

    // False while the text is empty once blanks and line breaks are taken from both ends.
    bool canSave() const;
    // Writes the label and saves the universe; does nothing while canSave() is false. The text is
    // stored as typed, the category trimmed. An edited label that is still in the universe is
    // replaced in place and remembered; otherwise the record is appended (under the remembered
    // identifier when editing) and the form reset.
    void saveLabel();
    // Every field back to its creation default; the edited label stays remembered.
    void resetForm();

private:
    ZozuvuzezUniverse& m_universe;
    std::optional<StarmapLabel> m_editingLabel;
    QString m_text;
    double m_size = kDefaultSize;
    FactionColor m_color = FactionColor::white;
    double m_angleDegrees = 0;
    // The stored radians of the opened label until the angle is changed, so that an untouched
    // angle is written back bit for bit rather than through two conversions.
    std::optional<double> m_loadedAngle;
    QString m_category;
    GalacticCoordinates m_position{0, 0, 1, 1};
};

} // namespace kelvara
