/*
 * Fills a universe with two systems, two regions, two nebulae and two labels, then walks through
 * the feature screens and saves pictures of them. The fixture's constructor puts the data in place
 * before the test body chooses a screen. For each kind, the test clicks the first row, asserts
 * that the matching editor is there and takes the picture; the last picture shows the regions
 * screen with no row clicked. The test compares no pictures, its own assertions cover just the
 * editors.
 */
#include "feature_screens_fixture.h"
#include "features/widgets/nebula_editing_view.h"
#include "features/widgets/nebulae_view.h"
#include "features/widgets/region_editing_view.h"
#include "features/widgets/regions_view.h"
#include "features/widgets/starmap_label_editing_view.h"
#include "features/widgets/starmap_labels_view.h"

using namespace kelvara;

namespace {

HexData system(const GalacticCoordinates& at, const QString& name)
{
    HexData data;
    data.id = QUuid::createUuid();
    data.coordinates = at;
    data.starSystem.name = name;
    return data;
}

class FeatureScreenshotsTest : public test::FeatureScreensTest {
protected:
    FeatureScreenshotsTest()
    {
        universe().setData({system({0, 0, 10, 10}, QStringLiteral("Regina")),
                            system({0, 0, 11, 10}, QStringLiteral("Efate"))});
        Region region;
        region.id = QUuid::createUuid();
        region.name = QStringLiteral("Regina Border");
        region.color = FactionColor::orange;
        region.closed = true;
        // Each anchor pairs a hex with a corner number: two corners on each of two hexes in
        // neighbouring columns.
        region.anchors = {{{0, 0, 10, 10}, 0}, {{0, 0, 10, 10}, 2}, {{0, 0, 11, 10}, 3}, {{0, 0, 11, 10}, 5}};
        region.labelCoordinates = GalacticCoordinates{0, 0, 10, 11};
        // Left without name, anchors or label position, so the list also has to show a region that
        // holds little more than an id.
        Region unnamed;
        unnamed.id = QUuid::createUuid();
        unnamed.color = FactionColor::blue;
        universe().setRegions({region, unnamed});
        universe().setNebulae({Nebula{QUuid::createUuid(), QStringLiteral("Horsehead"), NebulaType::dark,
                                      {{0, 0, 10, 10}, {0, 0, 11, 10}, {0, 0, 12, 10}}},
                               Nebula{QUuid::createUuid(), QStringLiteral("Crab"), NebulaType::supernovaRemnant,
                                      {{0, 0, 1, 1}}}});
        // Label angles are in radians, so -0.35 is a turn of about -20°.
        universe().setStarmapLabels({StarmapLabel{QUuid::createUuid(), QStringLiteral("Spinward Main"), 24,
                                                  FactionColor::gold, -0.35, {0, 0, 5, 7}, QStringLiteral("Routes")},
                                     StarmapLabel{QUuid::createUuid(), QStringLiteral("Deep Space"), 18.9,
                                                  FactionColor::cyan, 0, {1, -1, 2, 3}, QString()}});
    }
};

} // namespace

// Pictures of the three screens with an editor open, for a look by eye.
TEST_F(FeatureScreenshotsTest, ScreensWithAnEditorOpen)
{
    choose(Kind::regions);
    clickRow(*screen<RegionsView>(), 0);
    // A missing editor ends the test here, before a picture without one is saved.
    ASSERT_TRUE(editorOf<RegionEditingView>(*screen<RegionsView>()));
    saveScreenshot(QStringLiteral("regions"));

    choose(Kind::nebulae);
    clickRow(*screen<NebulaeView>(), 0);
    ASSERT_TRUE(editorOf<NebulaEditingView>(*screen<NebulaeView>()));
    saveScreenshot(QStringLiteral("nebulae"));

    choose(Kind::labels);
    clickRow(*screen<StarmapLabelsView>(), 0);
    ASSERT_TRUE(editorOf<StarmapLabelEditingView>(*screen<StarmapLabelsView>()));
    saveScreenshot(QStringLiteral("labels"));

    // Chosen again without a click on a row, so the picture shows the screen as choosing it leaves
    // it.
    choose(Kind::regions);
    saveScreenshot(QStringLiteral("regions-new"));
}
