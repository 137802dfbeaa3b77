/*
 * Builds, in one constructor, a rounded box with two groups side by side: framed steppers under a
 * shared title, and integer fields in a small grid beside their titles. The controls can then be
 * reached through the accessors or by object name. Qt's parent ownership deletes them together
 * with the box, so the stored pointers need no cleanup here.
 */
#include "widgets/sector_hex_box.h"

#include "model/galactic_coordinates.h"
#include "widgets/integer_field.h"
#include "widgets/named_color.h"
#include "widgets/stepper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvara {

namespace {

QLabel* boldText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

SectorHexBox::SectorHexBox(const Bounds& bounds, QWidget* parent)
    : RoundedBox(namedColor(NamedColor::parameterBackground), 8, parent)
{
    auto* boxLayout = new QHBoxLayout(this);
    boxLayout->setSpacing(0);
    boxLayout->setContentsMargins(10, 8, 8, 8);

    auto* sectorGroup = new QWidget(this);
    auto* sectors = new QVBoxLayout(sectorGroup);
    sectors->setContentsMargins(0, 0, 8, 0);
    auto* sectorTitle = boldText(QStringLiteral("Sector"), sectorGroup);
    sectorTitle->setAlignment(Qt::AlignCenter);
    sectors->addWidget(sectorTitle);
    // Created without a parent; sectors->addLayout() below adopts it once the frames are in.
    auto* steppers = new QHBoxLayout;
    // Captures by reference, which holds because it is called only inside this constructor. It
    // returns the stepper, while the coloured frame around it belongs to sectorGroup.
    const auto makeStepper = [&](const QString& prefix, const QString& objectName) {
        auto* frame = new RoundedBox(namedColor(NamedColor::sectorBackground), 5, sectorGroup);
        auto* frameLayout = new QHBoxLayout(frame);
        frameLayout->setContentsMargins(5, 5, 5, 5);
        auto* stepper = new Stepper(prefix, bounds.sectorMinimum, bounds.sectorMaximum, frame);
        stepper->setObjectName(objectName);
        // This inner lambda captures nothing, so the stepper can go on calling it after the
        // constructor has returned. It supplies the value's text alone; the stepper puts the
        // prefix in front.
        stepper->setValueText([](qint64 n) { return GalacticCoordinates::sectorComponentLabel(n); });
        frameLayout->addWidget(stepper);
        steppers->addWidget(frame);
        return stepper;
    };
    m_sectorX = makeStepper(QStringLiteral("X: "), QStringLiteral("sectorXStepper"));
    m_sectorY = makeStepper(QStringLiteral("Y: "), QStringLiteral("sectorYStepper"));
    sectors->addLayout(steppers);
    boxLayout->addWidget(sectorGroup);

    auto* hexGroup = new QWidget(this);
    auto* hexes = new QGridLayout(hexGroup);
    hexes->setContentsMargins(0, 0, 0, 0);
    m_column = new IntegerField(QStringLiteral("Column"), bounds.fieldMinimum, bounds.fieldMaximum, hexGroup);
    m_column->setObjectName(QStringLiteral("columnField"));
    m_row = new IntegerField(QStringLiteral("Row"), bounds.fieldMinimum, bounds.fieldMaximum, hexGroup);
    m_row->setObjectName(QStringLiteral("rowField"));
    for (IntegerField* field : {m_column, m_row}) {
        field->setFixedWidth(36);
        field->setAlignment(Qt::AlignCenter);
    }
    auto* columnTitle = boldText(QStringLiteral("Column"), hexGroup);
    auto* rowTitle = boldText(QStringLiteral("Row"), hexGroup);
    // The buddy link tells accessibility tools which title names which field.
    columnTitle->setBuddy(m_column);
    rowTitle->setBuddy(m_row);
    hexes->addWidget(columnTitle, 0, 0, Qt::AlignTrailing);
    hexes->addWidget(m_column, 0, 1);
    hexes->addWidget(rowTitle, 1, 0, Qt::AlignTrailing);
    hexes->addWidget(m_row, 1, 1);
    hexGroup->setFixedWidth(120);
    boxLayout->addWidget(hexGroup);
}

} // namespace kelvara
