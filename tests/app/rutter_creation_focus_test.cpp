// Where the keyboard goes after "Create Rutter", in the program's main window.
#include "program/application.h"

#include "app/control_view.h"
#include "app/detail_column.h"
#include "app/main_window.h"
#include "app/sidebar_view.h"
#include "factions/widgets/rutter_editing_view.h"
#include "factions/widgets/rutters_view.h"
#include "support/sidebar_journey.h"
#include "support/temp_home.h"
#include "widgets/hex_position_row.h"
#include "widgets/integer_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

using namespace kelvara;

namespace {

Faction faction(const QString& name, FactionColor color)
{
    Faction value;
    value.id = QUuid::createUuid();
    value.name = name;
    value.color = color;
    return value;
}

} // namespace

// Two rutters made one after the other, the first saved with a click, the second with Return: after
// each, the keyboard is on the owner picker of the next new rutter, not on the filter menu.
TEST(RutterCreationInTheMainWindow, TheKeyboardGoesToTheNextRuttersOwner)
{
    test::TempHome home;
    Application application(home.folder(), home.settings(), BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")},
                            ProgramLinks::forGuideIn(home.documents(), QString()));
    const Faction traders = faction(QStringLiteral("Traders"), FactionColor::gold);
    const Faction raiders = faction(QStringLiteral("Raiders"), FactionColor::red);
    ZozuvuzezUniverse& universe = *application.store().current();
    universe.setFactions({traders, raiders});
    ASSERT_TRUE(universe.save());

    ControlView* content = test::activeContent(application.mainWindow());
    ASSERT_NE(content, nullptr);
    test::clickSidebarRow(*content->sidebar(), ControlDestination::of(ControlDestination::Kind::rutters));
    auto* rutters = qobject_cast<RuttersView*>(content->detail()->screen());
    ASSERT_NE(rutters, nullptr);
    auto* form = qobject_cast<RutterEditingView*>(rutters->editor());
    ASSERT_NE(form, nullptr);

    // The owner by the keyboard, an end column typed, then a click on "Create Rutter".
    form->factionPicker()->setFocus();
    QTest::keyClick(form->factionPicker(), Qt::Key_Down);
    EXPECT_EQ(form->factionPicker()->currentText(), "Raiders");
    form->endRow()->columnField()->setFocus();
    form->endRow()->columnField()->selectAll();
    QTest::keyClicks(form->endRow()->columnField(), QStringLiteral("9"));
    QTest::keyClick(form->endRow()->columnField(), Qt::Key_Tab);
    ASSERT_TRUE(form->saveButton()->isEnabled());
    QTest::mouseClick(form->saveButton(), Qt::LeftButton);
    ASSERT_EQ(universe.rutters().size(), 1u);
    EXPECT_EQ(rutters->editor(), form);
    EXPECT_EQ(QApplication::focusWidget(), form->factionPicker());

    // The next rutter from the keyboard: its owner, then Return on the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form->factionPicker()->currentText(), "Traders");
    form->saveButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(universe.rutters().size(), 2u);
    EXPECT_EQ(universe.rutters()[1].factionID, traders.id);
    EXPECT_EQ(QApplication::focusWidget(), form->factionPicker());
    EXPECT_EQ(form->factionPicker()->currentText(), "Select a faction");
}
