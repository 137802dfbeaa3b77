#include "widgets/menu_button.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>

using namespace kelvara;

// A text too long for the button ends in "…" before the arrow and shows whole in the tooltip;
// one that fits is drawn whole with no tooltip. "&&" stands for one "&".
TEST(MenuButton, ATextTooLongForTheButtonEndsInAnEllipsisWithTheWholeTextAsTooltip)
{
    struct Case {
        QString text;
        int width;
        QString shown;
        QString tip;
    };
    const QString longName = QStringLiteral("Iron & Gold Trading Consortium of the Spinward Marches");
    QString doubled = longName;
    doubled.replace(QStringLiteral("&"), QStringLiteral("&&"));
    for (const Case& c : {Case{QStringLiteral("Tom && Jerry"), 0, QStringLiteral("Tom & Jerry"), QString()},
                          Case{doubled, 120, QString(), longName}}) {
        SCOPED_TRACE(c.text.toStdString());
        MenuButton button(c.text);
        if (c.width > 0)
            button.setFixedWidth(c.width);
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
        ASSERT_NE(button.menu(), nullptr);
        const QString shown = button.shownText();
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
            EXPECT_TRUE(longName.startsWith(shown.chopped(1))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, c.shown);
        }
        // The text and the arrow stay inside the button, the arrow after the text.
        EXPECT_TRUE(button.rect().contains(button.textArea()));
        EXPECT_TRUE(button.rect().contains(button.arrowArea()));
        EXPECT_LT(button.textArea().right(), button.arrowArea().left());

        const QPoint at = button.rect().center();
        QHelpEvent help(QEvent::ToolTip, at, button.mapToGlobal(at));
        QApplication::sendEvent(&button, &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip);
        QToolTip::hideText();
    }
}
