// The star map as it looks in the main window: its empty states, every state of the controls
// panel's and the card's buttons, and the card of a system with long lines. Each picture is
// checked for readable text (contrast of at least 4.5 to 1 against its background) and kept under
// the temporary folder for a person to look at.
#include "../starmap/map_fixtures.h"
#include "starmap/widgets/map_controls_panel.h"
#include "starmap/widgets/star_map_canvas.h"
#include "starmap/widgets/star_map_screen.h"
#include "starmap/widgets/system_overlay_card.h"
#include "support/imported_universe.h"
#include "star_map_in_window.h"
#include "widgets/empty_state.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <map>

using namespace kelvara;
using namespace kelvara::test;

namespace {

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most common colour of the picture is its background; the text (or symbol) is the colour
// that stands out most from it, among colours that cover at least a few pixels.
// The outer three pixels are left out, so that a frame around a blank button does not count as
// its text.
double textContrast(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            ++counts[image.pixel(x, y) & 0xffffff];
    QRgb background = 0;
    int most = -1;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            background = colour;
        }
    double best = 1;
    for (const auto& [colour, count] : counts)
        if (count >= 3)
            best = std::max(best, contrast(colour, background));
    return best;
}

// Where a picture is kept for a person to look at: in the folder KELVARA_SCREENSHOT_DIR names, as
// the other screen tests keep theirs, or nowhere when it names none.
QString picturePath(const QString& name)
{
    const QString folder = qEnvironmentVariable("KELVARA_SCREENSHOT_DIR");
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("star-map-%1.png").arg(name));
}

template <typename Picture> void keepPicture(const Picture& picture, const QString& name)
{
    if (const QString path = picturePath(name); !path.isEmpty())
        picture.save(path);
}

// Keeps the picture for a person to look at and checks its text stands out.
// The picture is the part of the window the widget covers, as the user sees it, backgrounds of
// the widgets beneath included.
void expectReadable(QWidget& widget, const QString& name)
{
    QWidget* window = widget.window();
    const QImage picture = window->grab(QRect(widget.mapTo(window, QPoint(0, 0)), widget.size())).toImage();
    keepPicture(picture, name);
    EXPECT_GE(textContrast(picture), 4.5) << name.toStdString();
}

// A button in each of the states a pointer gives it.
void expectReadableInEveryState(QAbstractButton& button, const QString& name)
{
    expectReadable(button, name);
    button.setAttribute(Qt::WA_UnderMouse, true);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    expectReadable(button, name + QStringLiteral("-hover"));
    button.setDown(true);
    expectReadable(button, name + QStringLiteral("-pressed"));
    button.setDown(false);
    if (button.isCheckable() && !button.autoExclusive() && !button.group()) {
        const bool was = button.isChecked();
        const QSignalBlocker blocker(&button);
        button.setChecked(!was);
        expectReadable(button, name + QStringLiteral("-toggled-hover"));
        button.setChecked(was);
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    button.setAttribute(Qt::WA_UnderMouse, false);
    expectReadable(button, name + QStringLiteral("-after"));
}

class StarMapLooksTest : public StarMapInWindow {
protected:
    StarMapScreen& screen() const { return *map(); }
    MapControlsPanel& panel() const { return *screen().findChild<MapControlsPanel*>(); }
    SystemOverlayCard* card() const { return shownCard(); }
};

} // namespace

TEST_F(StarMapLooksTest, EmptyStatesAreReadable)
{
    // A fresh home opens on the map of a universe without systems.
    ASSERT_TRUE(screen().isShowingEmptyState());
    keepPicture(application.mainWindow()->grab(), QStringLiteral("empty-window"));
    EXPECT_EQ(screen().emptyState()->title(), "No Systems Saved");
    expectReadable(*screen().emptyState(), QStringLiteral("empty-saved"));
    for (QLabel* label : screen().emptyState()->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            expectReadable(*label, QStringLiteral("empty-saved-") + QString::number(label->text().size()));

    application.store().current()->setData({makeHex({0, 0, 1, 1}, "Hidden", {false, true})});
    settle();
    panel().playerButton()->click();
    settle();
    ASSERT_TRUE(screen().isShowingEmptyState());
    EXPECT_EQ(screen().emptyState()->title(), "No Systems in Player View");
    keepPicture(application.mainWindow()->grab(), QStringLiteral("empty-player-window"));
    for (QLabel* label : screen().emptyState()->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            expectReadable(*label, QStringLiteral("empty-player-") + QString::number(label->text().size()));
}

TEST_F(StarMapLooksTest, EveryButtonOfThePanelAndTheCardStaysReadable)
{
    fillWithImportedSectors(*application.store().current(), 1152);
    settle();
    ASSERT_FALSE(screen().isShowingEmptyState());
    MapControlsPanel& p = panel();
    ASSERT_TRUE(p.categoryMenuButton()->isVisible());
    ASSERT_TRUE(p.factionMenuButton()->isVisible());
    keepPicture(application.mainWindow()->grab(), QStringLiteral("map-window"));

    expectReadableInEveryState(*p.categoryMenuButton(), QStringLiteral("category-menu"));
    expectReadableInEveryState(*p.factionMenuButton(), QStringLiteral("faction-menu"));
    // Both segments of the view picker, chosen and not.
    expectReadableInEveryState(*p.refereeButton(), QStringLiteral("referee"));
    expectReadableInEveryState(*p.playerButton(), QStringLiteral("player"));
    p.playerButton()->click();
    settle();
    expectReadableInEveryState(*p.refereeButton(), QStringLiteral("referee-off"));
    expectReadableInEveryState(*p.playerButton(), QStringLiteral("player-on"));
    p.refereeButton()->click();
    settle();
    expectReadableInEveryState(*p.ruttersSwitch(), QStringLiteral("routes-switch"));
    expectReadableInEveryState(*p.firstPowerSwitch(), QStringLiteral("first-power-switch"));

    // Choosing an item leaves the title readable too.
    p.categoryMenu()->popup(p.categoryMenuButton()->mapToGlobal(QPoint(0, 0)));
    settle();
    p.categoryMenu()->actions().at(0)->trigger();
    p.categoryMenu()->hide();
    settle();
    expectReadableInEveryState(*p.categoryMenuButton(), QStringLiteral("category-menu-chosen"));

    p.searchField()->setText(QStringLiteral("Regina"));
    QTest::keyClick(p.searchField(), Qt::Key_Return);
    QTest::qWait(600);
    settle();
    expectReadableInEveryState(*p.clearSearchButton(), QStringLiteral("clear-search"));
    p.factionResetButton()->setEnabled(true);
    expectReadableInEveryState(*p.factionResetButton(), QStringLiteral("faction-reset"));

    SystemOverlayCard* shown = card();
    ASSERT_NE(shown, nullptr);
    keepPicture(application.mainWindow()->grab(), QStringLiteral("regina-window"));
    keepPicture(shown->grab(), QStringLiteral("regina-card"));
    expectReadableInEveryState(*shown->worldInfoButton(), QStringLiteral("card-world-info"));
    expectReadableInEveryState(*shown->copyButton(), QStringLiteral("card-copy"));
    expectReadableInEveryState(*shown->closeButton(), QStringLiteral("card-close"));

    // The card is below its largest height, so its summaries show whole, without scrolling.
    const auto* summaries = shown->findChild<QScrollArea*>(QStringLiteral("cardSummaries"));
    ASSERT_NE(summaries, nullptr);
    EXPECT_LT(shown->height(), 570);
    EXPECT_EQ(summaries->verticalScrollBar()->maximum(), 0);

    // No line of the card is cut at its edge: every text fits the width its label was given.
    for (QLabel* label : shown->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(shown) || label->wordWrap())
            continue;
        EXPECT_LE(label->sizeHint().width(), label->width() + 1)
            << label->text().toStdString() << " in " << label->parentWidget()->metaObject()->className();
    }
}
