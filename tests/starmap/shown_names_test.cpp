// Names of the user's on the star map, its card, its menus and its search: on one line, as every
// other place shows them.
#include "map_fixtures.h"
#include "recording_paint_device.h"
#include "starmap/map_colors.h"
#include "starmap/map_controls.h"
#include "starmap/map_frame.h"
#include "starmap/map_layers.h"
#include "starmap/map_menu_titles.h"
#include "starmap/map_renderer.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/system_overlay_card_content.h"
#include "support/typed_names.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace kelvara;
using namespace kelvara::test;

namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");
const QSize kSize(800, 600);

MapRenderer layeredRenderer()
{
    MapRenderer renderer;
    installMapLayers(renderer, kFamily, kFamily);
    return renderer;
}

MapTransform centredOn(const GalacticCoordinates& hex, double scale)
{
    return MapTransform{scale, QPointF(400, 300) - MapTransform{scale, {}}.screenCenter(hex, 60)};
}

MapFrame frameOf(ZozuvuzezUniverse& universe, const MapState& state, const MapScene& scene,
                 const MapTransform& transform)
{
    return MapFrame{&universe, &state, &scene, transform, QRectF(QPointF(0, 0), kSize), kFamily, kFamily};
}

DrawList record(ZozuvuzezUniverse& universe, const MapTransform& transform)
{
    const MapState state;
    const MapScene scene(universe, state);
    RecordingPaintDevice device(kSize);
    QPainter painter(&device);
    layeredRenderer().render(painter, frameOf(universe, state, scene, transform));
    painter.end();
    return device.list;
}

QImage paint(ZozuvuzezUniverse& universe, const MapTransform& transform)
{
    const MapState state;
    const MapScene scene(universe, state);
    QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(mapBackground());
    QPainter painter(&image);
    layeredRenderer().render(painter, frameOf(universe, state, scene, transform));
    painter.end();
    return image;
}

// A universe whose system, region, nebula and label names all hold `name`: a system of
// population 5 at 0404 and one of population 9 (named in capitals) at 0504, a region around 0606,
// a nebula at 0305 and a label at 0403.
void nameEverything(ZozuvuzezUniverse& universe, const QString& name)
{
    universe.setData({makeHex({0, 0, 4, 4}, name), makeHex({0, 0, 5, 4}, name + " Big", {}, 9)});
    Region region;
    region.id = QUuid::createUuid();
    region.name = name + " Reach";
    region.anchors = {{{0, 0, 6, 6}, 0}, {{0, 0, 6, 6}, 3}};
    universe.setRegions({region});
    Nebula nebula;
    nebula.id = QUuid::createUuid();
    nebula.name = name + " Haze";
    nebula.hexes = {{0, 0, 3, 5}};
    universe.setNebulae({nebula});
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = name + " Label";
    label.size = 12;
    label.angle = 0.3;
    label.position = {0, 0, 4, 3};
    label.color = FactionColor::gold;
    universe.setStarmapLabels({label});
}

} // namespace

// The map draws each name on one line: a break or tab is a space (not two lines run together as
// "CastorPollux"), a bell no box. On an image, where labels are pictured at their measured extent,
// the frame is the one drawn for the names typed without control characters.
TEST(ShownNames, MapDrawsNamesOnOneLine)
{
    const MapTransform transform = centredOn({0, 0, 4, 4}, 1);
    TestUniverse plain;
    nameEverything(*plain, "Castor Pollux");
    const QImage expected = paint(*plain, transform);
    for (const TypedName& name : typedNames) {
        TestUniverse universe;
        nameEverything(*universe, name.typed);
        const DrawList list = record(*universe, transform);
        EXPECT_EQ(list.textsNamed(name.shown).size(), 1u) << name.what;
        EXPECT_EQ(list.textsNamed(name.shown.toUpper() + " BIG").size(), 1u) << name.what;
        EXPECT_EQ(list.textsNamed(name.shown + " Reach").size(), 1u) << name.what;
        EXPECT_EQ(list.textsNamed(name.shown + " Haze").size(), 1u) << name.what;
        // The label and its shadow.
        EXPECT_EQ(list.textsNamed(name.shown + " Label").size(), 2u) << name.what;
        for (const DrawnText& text : list.texts)
            EXPECT_FALSE(text.text.contains(name.typed)) << name.what << ": " << text.text.toStdString();

        const QImage image = paint(*universe, transform);
        EXPECT_EQ(largestDifference(image, expected), 0) << name.what;
        // Kept as typed.
        EXPECT_EQ(universe->data()[0].starSystem.name, name.typed) << name.what;
        EXPECT_EQ(universe->starmapLabels()[0].text, name.typed + " Label") << name.what;
    }
}

// The card, the filter menus and the search show and match the names as the map draws them.
TEST(ShownNames, CardMenusAndSearchUseNamesOnOneLine)
{
    for (const TypedName& name : typedNames) {
        TestUniverse universe;
        HexData hex = makeHex({0, 0, 1, 2}, name.typed);
        HexData populous = makeHex({0, 0, 2, 2}, name.typed, {}, 9);
        universe->setData({makeHex({0, 0, 9, 9}, "Castor"), hex, populous});

        const SystemOverlayCardContent card = SystemOverlayCardContent::make(*universe, hex);
        EXPECT_EQ(card.title, name.shown) << name.what;
        EXPECT_EQ(card.mainWorldName, name.shown + " Prime") << name.what;
        EXPECT_EQ(SystemOverlayCardContent::make(*universe, populous).title, name.shown.toUpper()) << name.what;

        Faction faction;
        faction.id = QUuid::createUuid();
        faction.name = name.typed;
        faction.shortName = "C\tP";
        FactionList list;
        list.name = name.typed + " List";
        list.factionIDs = {faction.id};
        EXPECT_EQ(MapControls::factionItemTitle(faction), name.shown + " (C P)") << name.what;
        EXPECT_EQ(MapControls::factionListItemTitle(list), name.shown + " List") << name.what;
        EXPECT_EQ(MapControls::categoryItemTitle(name.typed), name.shown) << name.what;
        EXPECT_EQ(factionMenuTitle({faction.id}, {}, {&faction}), name.shown) << name.what;
        EXPECT_EQ(factionMenuTitle({faction.id}, {list}, {&faction}), name.shown + " List") << name.what;

        MapState state;
        const struct {
            QString text;
            std::optional<GalacticCoordinates> found;
        } searches[] = {
            {"Castor Pollux", hex.coordinates},
            {"castor pollux prime", hex.coordinates},
            {"Pollux", hex.coordinates},
            {"Castor  Pollux", std::nullopt},
        };
        for (const auto& search : searches) {
            const HexData* found = state.findSystem(*universe, search.text);
            EXPECT_EQ(found ? std::optional(found->coordinates) : std::nullopt, search.found)
                << name.what << " " << search.text.toStdString();
        }
    }
}
