/*
 * Shows one stored hex position in four number controls and a system menu. A change in a control
 * or a pick from the menu goes through userChanged, which stores it, brings the controls into line
 * and only then signals it; setCoordinates stores and shows without that signal. The universe
 * supplies the menu's title and the entries, which are gathered at each opening. A layout of its
 * own places the groups and wraps them where the width runs short.
 */
#include "widgets/hex_position_row.h"

#include "model/hex_names.h"
#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"
#include "widgets/integer_field.h"
#include "widgets/stepper.h"
#include "widgets/system_menu_button.h"
#include "widgets/system_picker_popup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

#include <algorithm>
#include <vector>

namespace kelvara {

namespace {

constexpr qint64 kSectorMinimum = -2;
constexpr qint64 kSectorMaximum = 2;
constexpr int kFieldWidth = 80;
constexpr int kMenuWidth = 180;
// Below this the menu would show too little of a name; it goes onto a line of its own instead.
constexpr int kMenuNarrowest = 120;
constexpr int kGroupSpacing = 12;
constexpr int kLineSpacing = 6;

// Lays the groups of the row out left to right at their own widths, the menu last. Where the
// width runs short, the menu gives way first: it narrows (its title ends in "…") down to
// kMenuNarrowest, then moves onto a line of its own; only then do the other groups wrap too.
// Never wider than the width it is given, so the row fits any column at least as wide as its
// widest group.
class PositionRowLayout : public QLayout {
public:
    explicit PositionRowLayout(QWidget* parent) : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    ~PositionRowLayout() override
    {
        // The layout owns its items and must delete them itself; the widgets they stand for belong
        // to the parent widget.
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // An index out of range gives null, which is how Qt's own loops over a layout find its end.
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of the same code that places the items, so the height promised for a width is the
    // height used at that width.
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }

    // The size with everything on one line: groups 100, 100, 130 and 120 wide and the menu at 180,
    // with four gaps of 12, ask for 678.
    QSize sizeHint() const override
    {
        int width = 0;
        int height = 0;
        for (int index = 0; index < count(); ++index) {
            const QSize hint = preferredSize(index);
            width += hint.width() + (index > 0 ? kGroupSpacing : 0);
            height = std::max(height, hint.height());
        }
        return {width, height};
    }
    // The narrowest case has each group on a line of its own, so the widest one decides; the menu
    // counts with its floor, not its preferred width. The height is that of one line, and
    // heightForWidth tells what wrapping adds.
    QSize minimumSize() const override
    {
        int width = 0;
        int height = 0;
        for (int index = 0; index < count(); ++index) {
            const QSize hint = index == menuIndex() ? QSize(kMenuNarrowest, preferredSize(index).height())
                                                    : preferredSize(index);
            width = std::max(width, hint.width());
            height = std::max(height, hint.height());
        }
        return {width, height};
    }

    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    // The menu is known only by being the last item, so whatever is added after it would be sized
    // as the menu. An empty layout gives -1, which matches no index.
    int menuIndex() const { return count() - 1; }
    QSize preferredSize(int index) const
    {
        QLayoutItem* item = m_items[index];
        QSize size = item->sizeHint().expandedTo(item->minimumSize());
        // The menu's own hint would follow its title; a fixed width keeps the row from shifting
        // when another system is named.
        if (index == menuIndex())
            size.setWidth(kMenuWidth);
        return size;
    }

    // Places the items in `rect` when `apply`; returns the height they take.
    int arrange(const QRect& rect, bool apply) const
    {
        struct Placed {
            QLayoutItem* item;
            int x;
            QSize size;
        };
        // A rectangle narrower than the widest group is treated as that wide. An item alone on its
        // line therefore has its full width, and the menu at least its floor.
        const int room = std::max(rect.width(), minimumSize().width());
        int top = rect.top();
        std::vector<Placed> line;
        int lineHeight = 0;
        int x = 0;
        // Items are placed only when their line is complete, because centring each one vertically
        // needs the height of the tallest.
        const auto endLine = [&] {
            if (apply) {
                for (const Placed& placed : line)
                    placed.item->setGeometry(QRect(rect.left() + placed.x,
                                                   top + (lineHeight - placed.size.height()) / 2,
                                                   placed.size.width(), placed.size.height()));
            }
            top += lineHeight + kLineSpacing;
            line.clear();
            lineHeight = 0;
            x = 0;
        };
        for (int index = 0; index < count(); ++index) {
            QSize size = preferredSize(index);
            const int start = line.empty() ? 0 : x + kGroupSpacing;
            if (index == menuIndex()) {
                // With the four groups above, the menu would start at 498. A width of 650 leaves
                // 152, so it narrows to that; a width of 600 leaves 102, below the floor of 120,
                // so it moves to the next line and gets its full 180.
                const int left = room - start;
                if (left < kMenuNarrowest && !line.empty()) {
                    endLine();
                    size.setWidth(std::min(kMenuWidth, room));
                } else {
                    size.setWidth(std::min(kMenuWidth, left));
                }
            } else if (!line.empty() && start + size.width() > room) {
                endLine();
            }
            // Worked out anew, since endLine may have emptied the line after start was taken; a
            // wrapped item begins at 0.
            const int at = line.empty() ? 0 : x + kGroupSpacing;
            line.push_back({m_items[index], at, size});
            x = at + size.width();
            lineHeight = std::max(lineHeight, size.height());
        }
        if (!line.empty())
            endLine();
        // Each finished line added a spacing below it, so the last one is taken off: two lines of
        // 24 give 54. Without items this would be -6, hence the floor of 0.
        return std::max(0, top - kLineSpacing - rect.top());
    }

    QList<QLayoutItem*> m_items;
};

// A text and its field, kept together on one line.
QWidget* labelledField(const QString& text, IntegerField* field)
{
    auto* group = new QWidget;
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* label = new QLabel(text);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    return group;
}

Stepper* sectorStepper(const QString& prefix)
{
    auto* stepper = new Stepper(prefix, kSectorMinimum, kSectorMaximum);
    stepper->setValueText([](qint64 value) { return GalacticCoordinates::sectorComponentLabel(value); });
    return stepper;
}

IntegerField* coordinateField(const QString& placeholder)
{
    auto* field = new IntegerField(placeholder, kCoordinateFieldMinimum, kCoordinateFieldMaximum);
    field->setFixedWidth(kFieldWidth);
    return field;
}

} // namespace

HexPositionRow::HexPositionRow(const ZozuvuzezUniverse& universe, QWidget* parent)
    : QWidget(parent),
      m_universe(&universe),
      m_sectorX(sectorStepper(QStringLiteral("Sector X: "))),
      m_sectorY(sectorStepper(QStringLiteral("Sector Y: "))),
      m_column(coordinateField(QStringLiteral("Column"))),
      m_row(coordinateField(QStringLiteral("Row"))),
      m_systemMenu(new SystemMenuButton)
{
    m_systemMenu->setAccessibleName(QStringLiteral("System"));

    // The menu's width comes from the layout: 180 where the row has room, less (down to a
    // floor) or on a line of its own where it has not.
    m_systemMenu->setMinimumWidth(kMenuNarrowest);
    m_systemMenu->resize(kMenuWidth, m_systemMenu->sizeHint().height());
    m_systemMenu->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* layout = new PositionRowLayout(this);
    // The order here is the order on screen, and the menu has to come last for PositionRowLayout
    // to recognise it.
    layout->addWidget(m_sectorX);
    layout->addWidget(m_sectorY);
    layout->addWidget(labelledField(QStringLiteral("Column"), m_column));
    layout->addWidget(labelledField(QStringLiteral("Row"), m_row));
    layout->addWidget(m_systemMenu);

    // Each handler copies the stored position and replaces one component, so the other three keep
    // their loaded values whatever their controls can show.
    connect(m_sectorX, &Stepper::valueChanged, this, [this](qint64 value) {
        GalacticCoordinates next = m_coordinates;
        next.sectorX = value;
        userChanged(next);
    });
    connect(m_sectorY, &Stepper::valueChanged, this, [this](qint64 value) {
        GalacticCoordinates next = m_coordinates;
        next.sectorY = value;
        userChanged(next);
    });
    connect(m_column, &IntegerField::valueChanged, this, [this](qint64 value) {
        GalacticCoordinates next = m_coordinates;
        next.column = value;
        userChanged(next);
    });
    connect(m_row, &IntegerField::valueChanged, this, [this](qint64 value) {
        GalacticCoordinates next = m_coordinates;
        next.row = value;
        userChanged(next);
    });
    connect(m_systemMenu, &SystemMenuButton::popupRequested, this, &HexPositionRow::openSystemMenu);
    // An edit of the universe may rename the system at this hex while the position stays the same.
    connect(&universe, &ZozuvuzezUniverse::dataChanged, this, &HexPositionRow::refreshTitle);

    showCoordinates();
}

void HexPositionRow::setCoordinates(const GalacticCoordinates& coordinates)
{
    m_coordinates = coordinates;
    // Set here without the comparison that showCoordinates makes: a field holding rejected text
    // still has its old value, and if the new one were equal, that text would stay. IntegerField
    // itself spares a focused text that already reads as the value.
    m_column->setValue(m_coordinates.column);
    m_row->setValue(m_coordinates.row);
    showCoordinates();
}

void HexPositionRow::openSystemMenu()
{
    std::vector<const HexData*> hexes;
    // With the universe gone, the list stays empty and the menu opens without entries.
    if (m_universe) {
        hexes.reserve(m_universe->data().size());
        for (const HexData& hex : m_universe->data())
            hexes.push_back(&hex);
    }
    // Only pointers are sorted; the names and positions are copied out below, and the pointers end
    // with this function.
    sortHexesBySystemName(hexes);

    QStringList names;
    names.reserve(qsizetype(hexes.size()));
    std::vector<GalacticCoordinates> coordinates;
    coordinates.reserve(hexes.size());
    int currentRow = -1;
    for (const HexData* hex : hexes) {
        // Taken before the name is appended, so the size is this hex's own row: a match on the
        // third hex gives 2. The first match wins, and -1 remains when no hex lies at the
        // position.
        if (currentRow < 0 && hex->coordinates == m_coordinates)
            currentRow = int(names.size());
        names << oneLineText(hex->starSystem.name, QStringLiteral("Unnamed System"));
        coordinates.push_back(hex->coordinates);
    }

    // Made at the first opening and reused, so the connection exists once and a choice arrives
    // once.
    if (!m_picker) {
        m_picker = new SystemPickerPopup(this);
        connect(m_picker, &SystemPickerPopup::chosen, this, &HexPositionRow::userChanged);
    }
    m_picker->setEntries(names, std::move(coordinates));
    m_picker->popUp(m_systemMenu, currentRow);
}

void HexPositionRow::userChanged(const GalacticCoordinates& coordinates)
{
    // Compared before the store below overwrites the old position.
    const bool changed = coordinates != m_coordinates;
    m_coordinates = coordinates;
    // Runs for an unchanged position too. The new position is already stored, so a control that
    // reports the same value back finds no difference and causes no second signal.
    showCoordinates();
    if (changed)
        emit coordinatesChanged(m_coordinates);
}

void HexPositionRow::showCoordinates()
{
    m_sectorX->setValue(m_coordinates.sectorX);
    m_sectorY->setValue(m_coordinates.sectorY);
    // A field that already holds its value keeps the text being typed into it.
    if (m_column->value() != m_coordinates.column)
        m_column->setValue(m_coordinates.column);
    if (m_row->value() != m_coordinates.row)
        m_row->setValue(m_coordinates.row);
    refreshTitle();
}

void HexPositionRow::refreshTitle()
{
    // The guarded pointer turns null when the universe is destroyed, and the title then falls back
    // to a fixed word.
    m_systemMenu->setTitle(m_universe ? systemName(*m_universe, m_coordinates) : QStringLiteral("Unknown"));
}

} // namespace kelvara
