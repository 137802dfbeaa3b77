/*
 * Checks that the host keeps its editor, unsaved text included, while the same key is shown, and
 * calls the factory for a fresh one when the key differs, leaving the old one to be deleted later.
 */
#include "widgets/editor_host.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QCoreApplication>
#include <QPointer>
#include <QUuid>

using namespace kelvara;

TEST(EditorHost, RebuildsTheEditorOnlyWhenTheKeyChanges)
{
    EditorHost host;
    int made = 0;
    const auto make = [&made] {
        ++made;
        return new QLineEdit;
    };
    EXPECT_EQ(host.editor(), nullptr);

    host.show(QStringLiteral("new"), make);
    // QPointer becomes null once its widget is destroyed, which is how the end of the old editor
    // is seen below.
    QPointer<QWidget> first = host.editor();
    ASSERT_TRUE(first);
    static_cast<QLineEdit*>(first.data())->setText(QStringLiteral("unsaved"));
    host.show(QStringLiteral("new"), make);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(host.editor(), first);
    EXPECT_EQ(static_cast<QLineEdit*>(host.editor())->text(), "unsaved");

    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    host.show(id, make);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(host.key(), id);
    EXPECT_NE(host.editor(), first);
    EXPECT_EQ(static_cast<QLineEdit*>(host.editor())->text(), "");
    EXPECT_EQ(host.editor()->parentWidget(), &host);
    // The old editor is gone once the event loop has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    host.show(id, make);
    EXPECT_EQ(made, 2);
    // Going back to an earlier key still calls the factory.
    host.show(QStringLiteral("new"), make);
    EXPECT_EQ(made, 3);
}
