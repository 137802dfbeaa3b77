/*
 * Lays out a fixed sheet once, in the constructor, and keeps pointers to its parts for the
 * accessors. A centred header comes first, then the profile line in its two-line form, then the
 * rows. worldInfoRows() decides which rows exist and in what order; the loop only turns each
 * description into the matching widget.
 */
#include "worlds/widgets/world_info_panel.h"

#include "widgets/form_kit.h"
#include "widgets/parameter_label.h"
#include "widgets/parameter_strip.h"
#include "worlds/widgets/density_line.h"
#include "worlds/widgets/uwp_view.h"
#include "worlds/world_info_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace kelvara {

WorldInfoPanel::WorldInfoPanel(const WorldData& world, qint64 belts, qint64 gasGiants, int viewWidth,
                               QWidget* parent)
    : QWidget(parent), m_name(new QLabel), m_race(new QLabel(worldInfoRaceText(world)))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    // The header: name and race side by side, centred over the sheet.
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_name->setTextFormat(Qt::PlainText);
    m_race->setTextFormat(Qt::PlainText);
    makeSecondary(*m_race);
    auto* header = new QWidget;
    const int headerWidth = viewWidth + 10;
    header->setFixedWidth(headerWidth);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 4);
    headerLayout->addStretch(1);
    headerLayout->addWidget(m_name);
    headerLayout->addWidget(m_race);
    headerLayout->addStretch(1);
    layout->addWidget(header);
    // The race keeps its width; a long name is cut short in the room it leaves.
    m_race->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The race label already has its text and style here, so its size hint is final. With a
    // viewWidth of 335 the header is 345 wide; a race of 60 and a spacing of 6 leave 279 for the
    // name.
    showElided(*m_name, world.displayName(), headerWidth - m_race->sizeHint().width() - headerLayout->spacing());

    // Counts read from a file may be anything; the line writes one digit each.
    const auto count = [](qint64 value) { return int(std::clamp<qint64>(value, INT_MIN, INT_MAX)); };
    // Clamping comes before the conversion to int: a count of 3000000000 becomes 2147483647
    // instead of wrapping to a negative number.
    m_profileLine = new UWPView(world.uwp, count(belts), count(gasGiants), world, true, viewWidth);
    layout->addWidget(m_profileLine);

    for (const WorldInfoRow& row : worldInfoRows(world)) {
        QWidget* view = nullptr;
        switch (row.kind) {
        case WorldInfoRow::Kind::parameter:
            // value(0) yields an empty string when a list has no entry, where indexing would be
            // out of range.
            view = new ParameterLabel(row.titles.value(0), row.values.value(0), viewWidth);
            break;
        case WorldInfoRow::Kind::parameters:
            view = new ParameterStrip(row.titles, row.values, viewWidth);
            break;
        case WorldInfoRow::Kind::density: {
            auto* density = new DensityLine(viewWidth);
            density->setDensityText(row.values.value(0));
            view = density;
            break;
        }
        }
        // Each kind must have set a view by now, as the pointer goes into both the list and the
        // layout.
        m_rows.append(view);
        layout->addWidget(view);
    }
}

} // namespace kelvara
