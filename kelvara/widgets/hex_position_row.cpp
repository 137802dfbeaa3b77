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

namespace kelvara {

namespace {

constexpr qint64 kSectorMinimum = -2;
constexpr qint64 kSectorMaximum = 2;
constexpr int kFieldWidth = 80;
constexpr int kMenuWidth = 180;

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
    m_systemMenu->setFixedWidth(kMenuWidth);
    m_systemMenu->setAccessibleName(QStringLiteral("System"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_sectorX);
    layout->addSpacing(6);
    layout->addWidget(m_sectorY);
    layout->addSpacing(6);
    auto* columnLabel = new QLabel(QStringLiteral("Column"));
    columnLabel->setBuddy(m_column);
    layout->addWidget(columnLabel);
    layout->addWidget(m_column);
    auto* rowLabel = new QLabel(QStringLiteral("Row"));
    rowLabel->setBuddy(m_row);
    layout->addWidget(rowLabel);
    layout->addWidget(m_row);
    layout->addWidget(m_systemMenu);
    layout->addStretch(1);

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
    connect(&universe, &ZozuvuzezUniverse::dataChanged, this, &HexPositionRow::refreshTitle);

    showCoordinates();
}

void HexPositionRow::setCoordinates(const GalacticCoordinates& coordinates)
{
    m_coordinates = coordinates;
    m_column->setValue(m_coordinates.column);
    m_row->setValue(m_coordinates.row);
    showCoordinates();
}

void HexPositionRow::openSystemMenu()
{
    std::vector<const HexData*> hexes;
    if (m_universe) {
        hexes.reserve(m_universe->data().size());
        for (const HexData& hex : m_universe->data())
            hexes.push_back(&hex);
    }
    sortHexesBySystemName(hexes);

    QStringList names;
    names.reserve(qsizetype(hexes.size()));
    std::vector<GalacticCoordinates> coordinates;
    coordinates.reserve(hexes.size());
    int currentRow = -1;
    for (const HexData* hex : hexes) {
        if (currentRow < 0 && hex->coordinates == m_coordinates)
            currentRow = int(names.size());
        names << oneLineText(hex->starSystem.name, QStringLiteral("Unnamed System"));
        coordinates.push_back(hex->coordinates);
    }

    if (!m_picker) {
        m_picker = new SystemPickerPopup(this);
        connect(m_picker, &SystemPickerPopup::chosen, this, &HexPositionRow::userChanged);
    }
    m_picker->setEntries(names, std::move(coordinates));
    m_picker->popUp(m_systemMenu, currentRow);
}

void HexPositionRow::userChanged(const GalacticCoordinates& coordinates)
{
    const bool changed = coordinates != m_coordinates;
    m_coordinates = coordinates;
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
    m_systemMenu->setTitle(m_universe ? systemName(*m_universe, m_coordinates) : QStringLiteral("Unknown"));
}

} // namespace kelvara
