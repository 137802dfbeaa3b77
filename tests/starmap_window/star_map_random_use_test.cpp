// The star map in the main window driven by a few thousand random steps, as an impatient user
// would drive it, with the real length of its animated moves and the event loop turning between
// steps: wheel, drags, clicks, double clicks, Fit, searches that find something and searches that
// do not, the switches and menus of the controls panel, the card's buttons, edits of the universe
// and switches to another universe. After every step the map must be sane.
//
// KELVARA_MAP_RANDOM_SEED repeats a run; KELVARA_MAP_RANDOM_STEPS sets its length (2,000 steps
// by default). A failure names its seed and step.
#include "../starmap/map_fixtures.h"
#include "starmap/widgets/map_controls_panel.h"
#include "starmap/widgets/star_map_canvas.h"
#include "starmap/widgets/star_map_screen.h"
#include "starmap/widgets/system_overlay_card.h"
#include "support/imported_universe.h"
#include "star_map_in_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <random>

using namespace kelvara;
using namespace kelvara::test;

namespace {

quint64 environmentNumber(const char* name, quint64 fallback)
{
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

class StarMapRandomUseTest : public StarMapInWindow {
protected:
    StarMapRandomUseTest()
    {
        // A small second universe to switch to, and the first one made like imported data.
        UniverseManager& store = application.store();
        first = store.current()->id();
        store.create(QStringLiteral("Second"));
        second = store.current()->id();
        store.current()->setData({makeHex({0, 0, 3, 4}, "Vesta", {true}), makeHex({1, -1, 6, 8}, "Beta", {false, true}),
                                  makeHex({-1, 0, 30, 39}, "Gamma", {true})});
        store.open(first);
        fillWithImportedSectors(*store.current(), 1152);
        settle();
    }

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    QPoint anywhere(QWidget& widget) { return QPoint(below(std::max(1, widget.width())), below(std::max(1, widget.height()))); }

    // A point on a visible system, or anywhere when there is none.
    QPoint systemPoint(StarMapScreen& map)
    {
        const auto& hexes = map.controller().scene().visibleHexes();
        if (hexes.empty())
            return anywhere(*map.canvas());
        const HexData* hex = hexes[size_t(below(int(hexes.size())))];
        return map.controller().effectiveTransform().screenCenter(hex->coordinates, 60).toPoint();
    }

    void triggerFromMenu(QMenu& menu)
    {
        emit menu.aboutToShow();
        QList<QAction*> actions;
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                actions.append(action);
        if (!actions.isEmpty())
            actions.at(below(int(actions.size())))->trigger();
    }

    // One random step; returns its name for the failure message.
    QString step(StarMapScreen& map)
    {
        StarMapCanvas& canvas = *map.canvas();
        auto* panel = map.findChild<MapControlsPanel*>();
        SystemOverlayCard* card = shownCard();
        const int kind = below(100);
        if (kind < 22) {
            const QPointF at = anywhere(canvas);
            const int notches = 1 + below(3);
            const bool in = below(2) == 0;
            for (int i = 0; i < notches; ++i) {
                QWheelEvent event(at, canvas.mapToGlobal(at), QPoint(), QPoint(0, in ? 120 : -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(&canvas, &event);
            }
            return in ? QStringLiteral("wheel in") : QStringLiteral("wheel out");
        }
        if (kind < 36) {
            QPoint at = anywhere(canvas);
            mouse(canvas, QEvent::MouseButtonPress, at, 1000);
            for (int i = 0, moves = 1 + below(4); i < moves; ++i) {
                at += QPoint(below(81) - 40, below(81) - 40);
                mouse(canvas, QEvent::MouseMove, at, 15);
            }
            mouse(canvas, QEvent::MouseButtonRelease, at, 30);
            return QStringLiteral("drag");
        }
        if (kind < 50) {
            const QPoint at = below(3) ? systemPoint(map) : anywhere(canvas);
            mouse(canvas, QEvent::MouseButtonPress, at, 1000);
            mouse(canvas, QEvent::MouseButtonRelease, at, 40);
            return QStringLiteral("click");
        }
        if (kind < 55) {
            const QPoint at = systemPoint(map);
            mouse(canvas, QEvent::MouseButtonPress, at, 1000);
            mouse(canvas, QEvent::MouseButtonRelease, at, 40);
            mouse(canvas, QEvent::MouseButtonDblClick, at, 80);
            mouse(canvas, QEvent::MouseButtonRelease, at, 40);
            return QStringLiteral("double click");
        }
        if (kind < 60) {
            map.fitButton()->click();
            return QStringLiteral("Fit");
        }
        if (kind < 68 && panel) {
            const auto& hexes = map.controller().scene().visibleHexes();
            QString text = QStringLiteral("no such place %1").arg(below(1000));
            if (below(3) && !hexes.empty())
                text = hexes[size_t(below(int(hexes.size())))]->starSystem.name.left(2 + below(6));
            panel->searchField()->setText(text);
            QTest::keyClick(panel->searchField(), Qt::Key_Return);
            if (below(4) == 0)
                panel->clearSearchButton()->click();
            return QStringLiteral("search ") + text;
        }
        if (kind < 78 && panel) {
            const QList<QAbstractButton*> switches{
                panel->ruttersSwitch(),      panel->nebulaeSwitch(),     panel->regionsSwitch(),
                panel->labelsSwitch(),       panel->surveyedDataSwitch(), panel->firstPowerSwitch(),
                panel->secondPowerSwitch(),  panel->otherPowersSwitch(),  panel->refereeButton(),
                panel->playerButton(),       panel->factionResetButton()};
            QAbstractButton* chosen = switches.at(below(int(switches.size())));
            if (chosen->isVisibleTo(panel) && chosen->isEnabled())
                chosen->click();
            return QStringLiteral("switch ") + chosen->text();
        }
        if (kind < 83 && panel) {
            triggerFromMenu(below(2) ? *panel->factionMenu() : *panel->categoryMenu());
            return QStringLiteral("menu");
        }
        if (kind < 90) {
            if (!card)
                return QStringLiteral("no card");
            if (below(3) == 0)
                card->copyButton()->click();
            else
                card->closeButton()->click();
            return QStringLiteral("card");
        }
        if (kind < 97) {
            ZozuvuzezUniverse& universe = *application.store().current();
            const int edit = below(4);
            const std::vector<HexData>& data = universe.data();
            if (data.empty() || edit == 0) {
                universe.append(makeHex({below(5) - 2, below(5) - 2, 1 + below(32), 1 + below(40)},
                                        QStringLiteral("New %1").arg(below(100)), {below(2) == 0, below(2) == 0}));
            } else {
                const size_t position = size_t(below(int(data.size())));
                HexData hex = data[position];
                if (edit == 1)
                    hex.starSystem.zozuvuzezs = !hex.starSystem.zozuvuzezs;
                else if (edit == 2)
                    hex.starSystem.name = QStringLiteral("Renamed %1").arg(below(100));
                if (edit == 3)
                    universe.removeAt<HexData>({int(position)});
                else
                    universe.replaceAt(position, std::move(hex));
            }
            return QStringLiteral("edit");
        }
        const QUuid target = application.store().current()->id() == first ? second : first;
        application.store().open(target);
        return QStringLiteral("switch universe");
    }

    // What must hold after every step.
    void expectSane(StarMapScreen& map, bool draw)
    {
        const StarMapController& controller = map.controller();
        const MapTransform view = controller.effectiveTransform();
        ASSERT_TRUE(std::isfinite(view.scale) && view.scale >= MapTransform::minimumScale);
        ASSERT_TRUE(std::isfinite(view.offset.x()) && std::isfinite(view.offset.y()));
        if (!map.isShowingEmptyState() && controller.transform() && !controller.isAnimating()) {
            // A view the user made stays within the zoom bounds it was made in; the fitted
            // scale itself moves with the systems shown, so allow for filters since.
            const ScaleBounds bounds = controller.scaleBounds();
            ASSERT_LE(view.scale, 40 * bounds.upper);
            ASSERT_GE(view.scale, bounds.lower / 40);
        }
        ASSERT_EQ(map.fitButton()->isEnabled(), controller.transform().has_value());
        // The selection is a system on the map, or nothing the card shows.
        if (const HexData* hex = controller.selectedHex()) {
            ASSERT_EQ(hex->coordinates, *controller.selection());
            bool inUniverse = false;
            for (const HexData& record : controller.universe().data())
                inUniverse = inUniverse || &record == hex;
            ASSERT_TRUE(inUniverse);
        }
        if (draw && !map.isShowingEmptyState()) {
            ASSERT_EQ(map.canvas()->grab().size(), map.canvas()->size());
        }
    }

    QUuid first;
    QUuid second;
    std::mt19937_64 random;
};

TEST_F(StarMapRandomUseTest, StaysSaneThroughThousandsOfRandomSteps)
{
    const quint64 seed = environmentNumber("KELVARA_MAP_RANDOM_SEED", QRandomGenerator::global()->generate64());
    const quint64 steps = environmentNumber("KELVARA_MAP_RANDOM_STEPS", 2000);
    random.seed(seed);
    SCOPED_TRACE(QStringLiteral("KELVARA_MAP_RANDOM_SEED=%1").arg(seed).toStdString());

    QString last;
    for (quint64 i = 0; i < steps; ++i) {
        StarMapScreen* screen = map();
        ASSERT_NE(screen, nullptr) << "step " << i << " after " << last.toStdString();
        last = step(*screen);
        // Now and then long enough for a move to finish, usually in the middle of one.
        if (below(40) == 0)
            QTest::qWait(below(400));
        else if (below(3) == 0)
            QTest::qWait(below(12));
        settle();
        screen = map();
        ASSERT_NE(screen, nullptr) << "step " << i << ": " << last.toStdString();
        expectSane(*screen, i % 20 == 0);
        if (HasFailure()) {
            ADD_FAILURE() << "at step " << i << ": " << last.toStdString() << " (seed " << seed << ")";
            return;
        }
    }
}

} // namespace
