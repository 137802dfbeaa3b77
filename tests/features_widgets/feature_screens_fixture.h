// The main window's content on a documents folder of the test's own, with helpers that drive the
// region, nebula and label screens as a user does.
#pragma once

#include "features/widgets/nebulae_view.h"
#include "features/widgets/regions_view.h"
#include "features/widgets/starmap_labels_view.h"
#include "support/screenshot.h"
#include "support/stand_in_screens.h"
#include "support/window_content_fixture.h"
#include "widgets/integer_field.h"
#include "widgets/list_editor_model.h"
#include "widgets/list_editor_screen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QTest>

#include <memory>

namespace kelvara::test {

class FeatureScreensTest : public WindowContentTest {
protected:
    FeatureScreensTest() : WindowContentTest(screens()) { showView(1280, 1000); }

    // The region, nebula and label screens; the other tools stand in.
    static DetailScreens screens()
    {
        DetailScreens screens = standInScreens();
        screens.nebulae = [](ZozuvuzezUniverse& universe) -> QWidget* { return new NebulaeView(universe); };
        screens.regions = [](ZozuvuzezUniverse& universe) -> QWidget* { return new RegionsView(universe); };
        screens.starmapLabels = [](ZozuvuzezUniverse& universe) -> QWidget* { return new StarmapLabelsView(universe); };
        return screens;
    }

    template <typename Editor>
    static Editor* editorOf(ListEditorScreen& screen)
    {
        return qobject_cast<Editor*>(screen.editor());
    }

    static QStringList rowTitles(ListEditorScreen& screen)
    {
        QStringList titles;
        for (int row = 0; row < screen.model()->rowCount(); ++row)
            titles << screen.model()->index(row).data().toString();
        return titles;
    }

    static QStringList rowDetails(ListEditorScreen& screen, int row)
    {
        QStringList lines;
        for (const ListEditorSource::DetailLine& line : screen.model()->rowContent(row).details)
            lines << line.text;
        return lines;
    }

    static void clickRow(ListEditorScreen& screen, int row)
    {
        QListView& list = *screen.list();
        const QModelIndex index = screen.model()->index(row);
        list.scrollTo(index);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(index).center());
        QCoreApplication::processEvents();
    }

    // Chooses "Delete" in the context menu of the row.
    static void deleteWithRowMenu(ListEditorScreen& screen, int row)
    {
        std::unique_ptr<QMenu> menu(screen.makeRowMenu(row));
        ASSERT_TRUE(menu);
        QAction* remove = menu->findChild<QAction*>(QStringLiteral("deleteRow"));
        ASSERT_TRUE(remove);
        EXPECT_EQ(remove->text(), "Delete");
        remove->trigger();
        QCoreApplication::processEvents();
    }

    // Clicks the row, then presses Delete in the list.
    static void deleteWithKey(ListEditorScreen& screen, int row)
    {
        clickRow(screen, row);
        QTest::keyClick(screen.list(), Qt::Key_Delete);
        QCoreApplication::processEvents();
    }

    // Replaces the field's text as a user who selects it all and types does.
    static void typeNumber(IntegerField* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    std::unique_ptr<ZozuvuzezUniverse> onDisk()
    {
        QFile file(universe().fileURL());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no universe file";
            return nullptr;
        }
        auto read = ZozuvuzezUniverse::read(file.readAll(), home.folder());
        EXPECT_TRUE(read.universe) << read.error.toStdString();
        return std::move(read.universe);
    }

    // Saves a picture in $KELVARA_SCREENSHOT_DIR, when that is set, for a look by eye.
    void saveScreenshot(const QString& name) { test::saveScreenshot(view, name); }
};

} // namespace kelvara::test
