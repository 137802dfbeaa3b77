// Menu buttons of the faction screens whose texts must show whole: the faction editor's "Tags"
// beside its arrow, and the rutter editor's owner, cut only where the form has no room for it.
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "factions/widgets/faction_editing_view.h"
#include "factions/widgets/rutter_editing_view.h"
#include "factions/widgets/rutters_view.h"
#include "model/store/universe_folder.h"
#include "model/zozuvuzez_universe.h"
#include "support/font_sets.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>
#include <optional>

using namespace kelvara;

namespace {

// The columns of `image` where it differs from `other` (same size), as [first, last]; none when
// they are alike.
std::optional<std::pair<int, int>> differingColumns(const QImage& image, const QImage& other)
{
    std::optional<std::pair<int, int>> span;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != other.pixel(x, y)) {
                span = span ? std::pair(span->first, x) : std::pair(x, x);
                break;
            }
        }
    }
    return span;
}

QImage picture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Where the button draws its text and where its menu arrow, told apart by drawing it without the
// one and without the other, at the size it has.
struct ButtonParts {
    std::optional<std::pair<int, int>> text;
    std::optional<std::pair<int, int>> arrow;
};

ButtonParts partsOf(QAbstractButton& button, QMenu* menu, const std::function<void(QMenu*)>& setMenu)
{
    const QString text = button.text();
    const QImage whole = picture(button);
    button.setText(QString());
    const QImage arrowOnly = picture(button);
    setMenu(nullptr);
    const QImage bare = picture(button);
    setMenu(menu);
    button.setText(text);
    return {differingColumns(whole, arrowOnly), differingColumns(arrowOnly, bare)};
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
        QPointer<QMenu> menu = view.tagsButton()->menu();
        ASSERT_NE(menu, nullptr);
        const ButtonParts parts =
            partsOf(*button, menu, [&view](QMenu* next) { view.tagsButton()->setMenu(next); });
        EXPECT_EQ(view.tagsButton()->menu(), menu);
        ASSERT_TRUE(parts.text.has_value());
        ASSERT_TRUE(parts.arrow.has_value());
        EXPECT_LT(parts.text->second, parts.arrow->first)
            << "text over columns " << parts.text->first << "…" << parts.text->second << ", arrow over "
            << parts.arrow->first << "…" << parts.arrow->second;
        // The whole text: its width in the button's font fits between the button's left edge and the
        // arrow.
        EXPECT_GE(parts.arrow->first, button->fontMetrics().horizontalAdvance(button->text()));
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
