#include "widgets/plain_message_texts.h"

#include "widgets/elided_text.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>

using namespace kelvara;

// A message that quotes a record's text shows it as typed, never as markup, and a pile of marks
// in it by its first kDrawnMarkRun marks; any other text comes through unchanged.
TEST(PlainMessageTexts, ShowTheTextsAsTypedWithTheirMarksAsDrawn)
{
    const QString pile = QStringLiteral("Z") + QString(20000, QChar(0x0301)) + QStringLiteral("algo");
    struct Case {
        const char* name;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"ordinary", QStringLiteral("00-0404 already holds “Boughene”."),
         QStringLiteral("00-0404 already holds “Boughene”.")},
        {"markup", QStringLiteral("<b>Bold</b> &amp; <i>it</i>"), QStringLiteral("<b>Bold</b> &amp; <i>it</i>")},
        {"a pile of marks", QStringLiteral("Holds “") + pile + QStringLiteral("”."),
         QStringLiteral("Holds “Z") + QString(kDrawnMarkRun, QChar(0x0301)) + QStringLiteral("algo”.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMessageBox box;
        setPlainMessageTexts(box, c.text, c.text);
        EXPECT_EQ(box.text(), c.shown);
        EXPECT_EQ(box.informativeText(), c.shown);
        for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
            const auto* label = box.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
        }
    }
}
