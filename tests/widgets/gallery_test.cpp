/*
 * Builds one window of controls around a small universe held in memory, then grabs pictures of the
 * window, the system picker, the pencil menu and the colour list. The test itself only asserts
 * that no picture is null; how the controls look is left to whoever opens the saved files. The
 * window is laid out and shown first, since the popups are opened from controls inside it.
 */
#include "model/zozuvuzez_universe.h"
#include "widgets/chip.h"
#include "widgets/color_picker.h"
#include "widgets/dice_button.h"
#include "widgets/empty_state.h"
#include "widgets/faction_chip.h"
#include "widgets/hex_position_row.h"
#include "widgets/integer_field.h"
#include "widgets/named_color.h"
#include "widgets/parameter_label.h"
#include "widgets/parameter_strip.h"
#include "widgets/pencil_menu_button.h"
#include "widgets/stepper.h"
#include "widgets/symbol_icon.h"
#include "widgets/system_picker_popup.h"
#include "widgets/tech_level_picker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

using namespace kelvara;

// Lays the controls out as a screen would and grabs them. With KELVARA_GALLERY_DIR set, the
// pictures are written there as PNG files for a person to look at.
TEST(Gallery, EveryControlDraws)
{
    ZozuvuzezUniverse universe(UniverseFolder(QStringLiteral("/nonexistent-documents")));
    std::vector<HexData> hexes;
    // The empty name and the very long one are there to be drawn beside ordinary names.
    for (const char* name : {"Regina", "", "Efate", "A system with a very long name indeed", "Alell"}) {
        HexData hex;
        hex.id = QUuid::createUuid();
        // The size is read before the push, so the third coordinate runs from 1 for Regina to 5
        // for Alell, and no two hexes share a position.
        hex.coordinates = {0, 0, qint64(hexes.size() + 1), 10};
        hex.starSystem.name = QString::fromUtf8(name);
        hexes.push_back(hex);
    }
    universe.setData(hexes);

    // Declared after the universe and therefore destroyed before it, together with the controls
    // the layouts hand to it. Keep this order, because the position rows are built on a reference
    // to the universe.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Gallery"));
    auto* layout = new QVBoxLayout(&window);

    auto* position = new HexPositionRow(universe);
    // No hex above lies at this position, whereas the second row's {0, 0, 4, 10} is that of the
    // system with the long name.
    position->setCoordinates({-4, 0, 1, 10});
    layout->addWidget(position);
    auto* position2 = new HexPositionRow(universe);
    position2->setCoordinates({0, 0, 4, 10});
    layout->addWidget(position2);

    // This row has no parent yet, so its widgets have none either until addLayout below gives them
    // to the window.
    auto* line = new QHBoxLayout;
    auto* hp = new Stepper(QStringLiteral("HP: "), 0, 999);
    hp->setValue(12);
    line->addWidget(hp);
    line->addWidget(new QLabel(QStringLiteral("Cost")));
    // The limits span the whole qint64 range, so no value that setValue can take falls outside
    // them.
    auto* cost = new IntegerField(QStringLiteral("Cost"), std::numeric_limits<qint64>::min(),
                                  std::numeric_limits<qint64>::max());
    cost->setValue(1500000);
    line->addWidget(cost);
    auto* rejected = new IntegerField(QStringLiteral("Column"), kCoordinateFieldMinimum, kCoordinateFieldMaximum);
    rejected->setText(QStringLiteral("320000"));
    // As in QLineEdit, setText does not emit textEdited, so the signal is emitted by hand to make
    // the field treat 320000 as typed input.
    emit rejected->textEdited(rejected->text());
    line->addWidget(rejected);
    auto* colors = new ColorPicker;
    colors->setColor(FactionColor::blueWhite);
    line->addWidget(colors);
    auto* levels = new TechLevelPicker;
    const auto traveller = cases<TechnologyLevel>(TechnologyLevelSystem::traveller);
    levels->setLevels(QList<TechnologyLevel>(traveller.begin(), traveller.end()));
    levels->setLevel(TechnologyLevel::ttl12);
    line->addWidget(levels);
    auto* pencil = new PencilMenuButton;
    pencil->setChoices(QStringLiteral("Size"), {{"0", 0}, {"1", 1}}, 1);
    line->addWidget(pencil);
    line->addWidget(new DiceButton);
    // The stretch takes the spare width, which keeps the controls together at the left instead of
    // spread across the row.
    line->addStretch(1);
    layout->addLayout(line);

    auto* chips = new QHBoxLayout;
    // Each faction has a different category, one has an empty short name, and the colours include
    // both black and white.
    const struct { const char* name; const char* shortName; FactionCategory category; FactionColor color; } factions[] = {
        {"Third Imperium", "ImDd", FactionCategory::political, FactionColor::gold},
        {"Nameless", "", FactionCategory::other, FactionColor::black},
        {"Ling Standard Products", "LSP", FactionCategory::megacorporation, FactionColor::indigo},
        {"Aslan", "As", FactionCategory::race, FactionColor::red},
        {"Church", "Ch", FactionCategory::religious, FactionColor::white},
        {"Travellers", "TAS", FactionCategory::group, FactionColor::mint},
    };
    for (const auto& f : factions) {
        Faction faction;
        faction.name = QString::fromUtf8(f.name);
        faction.shortName = QString::fromUtf8(f.shortName);
        faction.category = f.category;
        faction.color = f.color;
        chips->addWidget(factionChip(faction));
    }
    chips->addWidget(worldTagChip(QStringLiteral("Hostile Biosphere")));
    // Only the short name is set; the badge is drawn with the other fields at their defaults.
    Faction badgeFaction;
    badgeFaction.shortName = QStringLiteral("Bdg");
    chips->addWidget(factionBadge(badgeFaction));
    chips->addStretch(1);
    layout->addLayout(chips);

    layout->addWidget(new ParameterLabel(QStringLiteral("Notes"),
                                        QStringLiteral("A long note that wraps onto a second line because "
                                                       "the band is only as wide as the screen makes it."),
                                        420));
    layout->addWidget(new ParameterStrip({"Gravity", "Density", "Day"}, {"1.02 G", "5.1", "26h"}, 420));
    auto* empty = new EmptyState(QStringLiteral("hexagon"), QStringLiteral("No Systems"),
                                 QStringLiteral("Generate a system or import a sector."));
    empty->setMinimumHeight(160);
    layout->addWidget(empty);

    auto* symbols = new QHBoxLayout;
    for (const char* name : {"pencil.circle.fill", "dice.fill", "delete.backward", "e.circle", "trash",
                             "checkmark", "minus", "plus", "magnifyingglass"}) {
        auto* icon = new QLabel;
        icon->setPixmap(symbolIcon(QString::fromLatin1(name)).pixmap(QSize(32, 32)));
        icon->setToolTip(QString::fromLatin1(name));
        symbols->addWidget(icon);
    }
    symbols->addStretch(1);
    layout->addLayout(symbols);

    window.resize(900, 520);
    window.show();
    const QPixmap controls = window.grab();
    EXPECT_FALSE(controls.isNull());

    // The picker is opened before it is grabbed, and grabbed by itself, because the picture of the
    // window does not include popups that are windows of their own.
    position2->openSystemMenu();
    const QPixmap picker = position2->systemPicker()->grab();
    EXPECT_FALSE(picker.isNull());

    // Unlike exec, popup returns at once, so the test can go on to grab the menu. The point (0,
    // height) puts the menu's corner at the button's lower left.
    pencil->menu()->popup(pencil->mapToGlobal(QPoint(0, pencil->height())));
    const QPixmap pencilMenu = pencil->menu()->grab();
    pencil->menu()->hide();
    colors->showPopup();
    // The combo box keeps its list view inside a popup container, so grabbing view()->window()
    // takes the whole popup with its frame, not the bare list.
    const QPixmap colorList = colors->view()->window()->grab();
    colors->hidePopup();
    EXPECT_FALSE(pencilMenu.isNull());
    EXPECT_FALSE(colorList.isNull());

    const QString directory = qEnvironmentVariable("KELVARA_GALLERY_DIR");
    // An unset variable and an empty one both read as an empty string, so neither writes files.
    // mkpath also creates missing parent folders and accepts a folder that already exists.
    if (!directory.isEmpty()) {
        QDir().mkpath(directory);
        controls.save(directory + QStringLiteral("/controls.png"));
        picker.save(directory + QStringLiteral("/system_picker.png"));
        pencilMenu.save(directory + QStringLiteral("/pencil_menu.png"));
        colorList.save(directory + QStringLiteral("/color_list.png"));
    }
}
