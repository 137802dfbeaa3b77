// Menu buttons of the faction screens whose texts must show whole: the faction editor's "Tags"
// beside its arrow, and the rutter editor's owner, cut only where the form has no room for it.
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "factions/widgets/faction_editing_view.h"
#include "factions/widgets/rutter_editing_view.h"
#include "factions/widgets/rutters_view.h"
#include "features/widgets/starmap_label_editing_view.h"
#include "model/store/universe_folder.h"
#include "model/zozuvuzez_universe.h"
#include "support/font_sets.h"
#include "support/screenshot.h"
#include "support/seeded_random_source.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"
#include "systems/widgets/system_list_page.h"
#include "widgets/open_window_action.h"
#include "worlds/widgets/world_edit_panel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <optional>

using namespace kelvara;

namespace {

QImage picture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Where a button draws its text and where its menu arrow, as the boxes of their pixels: the
// button is drawn once with its text in blue and its arrow, which takes the window-text colour, in
// red.
struct DrawnParts {
    QRect text;
    QRect arrow;
};

DrawnParts drawnParts(QAbstractButton& button)
{
    const QPalette before = button.palette();
    QPalette marked = before;
    marked.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    marked.setColor(QPalette::WindowText, QColor(255, 0, 0));
    // The focus frame's colour, told apart from both.
    marked.setColor(QPalette::Highlight, QColor(128, 128, 128));
    button.setPalette(marked);
    const QImage image = picture(button);
    button.setPalette(before);
    DrawnParts parts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const QRect dot(x, y, 1, 1);
            if (pixel.blue() > pixel.red() + 40 && pixel.blue() > pixel.green() + 40)
                parts.text |= dot;
            else if (pixel.red() > pixel.blue() + 40 && pixel.red() > pixel.green() + 40)
                parts.arrow |= dot;
        }
    }
    return parts;
}

// Why the button's arrow doesn't stand beside its text, or an empty text when it does: the whole
// text, then the arrow a few pixels after it, in the band between the top of the capitals and the
// baseline.
QString arrowApartFromText(QAbstractButton& button)
{
    const DrawnParts parts = drawnParts(button);
    const QFontMetrics metrics = button.fontMetrics();
    QString text = button.text();
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    const auto box = [](const QRect& rect) {
        return QStringLiteral("%1…%2 × %3…%4").arg(rect.left()).arg(rect.right()).arg(rect.top()).arg(rect.bottom());
    };
    if (parts.text.isEmpty() || parts.arrow.isEmpty())
        return QStringLiteral("no text or no arrow drawn");
    const QString where =
        QStringLiteral(" (text over %1, arrow over %2)").arg(box(parts.text), box(parts.arrow));
    // The drawn letters lie a pixel or two inside their advance.
    if (parts.text.width() < metrics.horizontalAdvance(text) - 3)
        return QStringLiteral("the text is cut") + where;
    const int gap = parts.arrow.left() - parts.text.right() - 1;
    if (gap < 1 || gap > metrics.height() / 2)
        return QStringLiteral("the arrow is %1 pixels after the text").arg(gap) + where;
    if (parts.arrow.top() < parts.text.top() - 1 || parts.arrow.bottom() > parts.text.top() + metrics.capHeight() + 1)
        return QStringLiteral("the arrow is not level with the text") + where;
    return QString();
}

QAbstractButton* buttonStartingWith(QWidget& screen, const QString& start)
{
    for (QAbstractButton* button : screen.findChildren<QAbstractButton*>())
        if (button->isVisible() && button->text().startsWith(start))
            return button;
    return nullptr;
}

Faction faction(const QString& name)
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.color = FactionColor::gold;
    return value;
}

} // namespace

// Under each font set, the "Tags" button of the faction editor draws its whole text left of its
// arrow, with the arrow's own room between them.
TEST(MenuButtons, TheTagsTextStandsBesideItsArrow)
{
    QTemporaryDir dir;
    ZozuvuzezUniverse universe{UniverseFolder(dir.path())};
    for (const char* family : test::fontSets) {
        SCOPED_TRACE(family);
        test::FontSet fonts{QString::fromLatin1(family)};
        FactionEditingView view(universe, std::nullopt);
        view.resize(900, 700);
        view.show();
        QCoreApplication::processEvents();
        auto* button = static_cast<QAbstractButton*>(view.tagsButton());
        ASSERT_NE(view.tagsButton()->menu(), nullptr);
        const DrawnParts parts = drawnParts(*button);
        ASSERT_FALSE(parts.text.isEmpty());
        ASSERT_FALSE(parts.arrow.isEmpty());
        EXPECT_LT(parts.text.right(), parts.arrow.left())
            << "text over columns " << parts.text.left() << "…" << parts.text.right() << ", arrow over "
            << parts.arrow.left() << "…" << parts.arrow.right();
        // The whole text: its width in the button's font fits between the button's left edge and the
        // arrow.
        EXPECT_GE(parts.arrow.left(), button->fontMetrics().horizontalAdvance(button->text()));
    }
}

// The owner's name shows whole in the rutter editor of the main window at its default size, and
// where a form is too narrow for it, it is cut at its end with "…", never in its middle.
TEST(MenuButtons, TheRutterOwnerShowsWholeWhereThereIsRoomAndIsCutAtItsEndWhereThereIsNot)
{
    const QString name = QStringLiteral("Iron & Gold Trading Consortium");
    for (const char* family : test::fontSets) {
        SCOPED_TRACE(family);
        test::FontSet fonts{QString::fromLatin1(family)};
        test::TempHome home;
        Application application(home.folder(), home.settings(),
                                BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                                ProgramLinks::forGuideIn(home.documents(), QString()));
        ZozuvuzezUniverse& universe = *application.store().current();
        const Faction owner = faction(name);
        universe.setFactions({owner});
        Rutter rutter;
        rutter.id = QUuid::createUuid();
        rutter.factionID = owner.id;
        universe.setRutters({rutter});

        ControlView* content = test::activeContent(application.mainWindow());
        ASSERT_NE(content, nullptr);
        test::clickSidebarRow(*content->sidebar(), ControlDestination::of(ControlDestination::Kind::rutters));
        auto* rutters = qobject_cast<RuttersView*>(content->detail()->screen());
        ASSERT_NE(rutters, nullptr);
        rutters->selectRecordAt(0);
        QCoreApplication::processEvents();
        auto* form = qobject_cast<RutterEditingView*>(rutters->editor());
        ASSERT_NE(form, nullptr);
        QComboBox* picker = form->factionPicker();
        ASSERT_EQ(picker->currentText(), name);
        // Room for the whole name in the window at its default size: the picker as wide as it asks
        // to be, and the name drawn whole.
        EXPECT_EQ(application.mainWindow()->size(), QSize(1200, 800));
        EXPECT_GE(picker->width(), picker->sizeHint().width());
        EXPECT_EQ(form->factionPicker()->shownText(), name);

        // An owner whose name is longer than any form is wide: cut at its end, inside the form.
        const QString longName = name + QStringLiteral(" of the Spinward Marches, the Trailing Reaches, the Deep Rift "
                                                       "and every world between them, charted or not");
        Faction longOwner = owner;
        longOwner.name = longName;
        universe.setFactions({longOwner});
        QWidget column;
        column.setFixedSize(700, 600);
        auto* columnLayout = new QVBoxLayout(&column);
        columnLayout->setContentsMargins(0, 0, 0, 0);
        auto* narrow = new RutterEditingView(universe, rutter);
        columnLayout->addWidget(narrow);
        column.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(narrow->factionPicker()->currentText(), longName);
        EXPECT_LE(narrow->factionPicker()->mapTo(&column, QPoint(narrow->factionPicker()->width(), 0)).x(),
                  column.width());
        const QString shown = narrow->factionPicker()->shownText();
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_GT(shown.size(), name.size());
        EXPECT_TRUE(longName.startsWith(shown.chopped(1))) << shown.toStdString();
    }
}

// Every button that opens a menu from its text draws its arrow right after the text and level
// with it, under each font set: the label editor's "Existing", the faction editor's "Tags", the
// world editor's race, world tags and factions, and the system list's sort and subsector menus.
TEST(MenuButtons, EveryTextMenuButtonDrawsItsArrowBesideItsText)
{
    QTemporaryDir dir;
    ZozuvuzezUniverse universe{UniverseFolder(dir.path())};
    StarmapLabel label;
    label.id = QUuid::createUuid();
    label.text = QStringLiteral("Spinward Trade");
    label.category = QStringLiteral("Trade");
    universe.setStarmapLabels({label});
    SystemRandomSource random = seededRandomSource(7);
    WorldData world;
    world.id = QUuid::createUuid();
    world.name = QStringLiteral("Garden");
    // A system, so that the system list shows its toolbar.
    HexData hex;
    hex.id = QUuid::createUuid();
    hex.coordinates = {0, 0, 1, 1};
    hex.starSystem.id = QUuid::createUuid();
    hex.starSystem.name = QStringLiteral("Regina");
    universe.setData({hex});
    OpenWindowAction openWindow;
    for (const char* family : test::fontSets) {
        SCOPED_TRACE(family);
        test::FontSet fonts{QString::fromLatin1(family)};
        const QString font = QString::fromLatin1(family).section(' ', 0, 0);

        StarmapLabelEditingView labels(universe, std::nullopt);
        FactionEditingView faction(universe, std::nullopt);
        WorldEditPanel panel(universe, random, 500, 150);
        panel.setWorld(world, 0, 0);
        SystemListPage systems(universe, openWindow, random);
        // The list's toolbar stands above its page, in the bar of the list's screen.
        QWidget bar;
        (new QVBoxLayout(&bar))->addWidget(systems.toolbar());
        for (QWidget* screen : std::initializer_list<QWidget*>{&labels, &faction, &panel, &bar}) {
            screen->resize(900, 700);
            screen->show();
        }
        QCoreApplication::processEvents();

        const std::pair<QString, QAbstractButton*> buttons[] = {
            {QStringLiteral("Existing"), labels.existingButton()},
            {QStringLiteral("Tags"), faction.tagsButton()},
            {QStringLiteral("race"), buttonStartingWith(panel, QStringLiteral("PR:"))},
            {QStringLiteral("world tags"), buttonStartingWith(panel, QStringLiteral("World Tags"))},
            {QStringLiteral("factions"), buttonStartingWith(panel, QStringLiteral("Factions"))},
            {QStringLiteral("sort"), systems.sortButton()},
            {QStringLiteral("subsector"), systems.subsectorButton()},
        };
        for (const auto& [name, button] : buttons) {
            SCOPED_TRACE(name.toStdString());
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isVisible());
            EXPECT_EQ(arrowApartFromText(*button), QString());
            test::saveScreenshot(*button, QStringLiteral("menu-button-%1-%2").arg(name, font).replace(' ', '-'));
        }
        test::saveScreenshot(labels, QStringLiteral("label-editor-%1").arg(font));
    }
}
