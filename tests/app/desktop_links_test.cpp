// Every link the program hands to the desktop says so when nothing opens it, and names where it
// leads so that the user can open it by hand.
#include "app/about_view.h"
#include "app/desktop_link.h"
#include "app/help_menu.h"
#include "support/modal_answer.h"
#include "url_recorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kelvara;

namespace {

const QUrl guide = QUrl::fromLocalFile(QStringLiteral("/opt/kelvara/kelvara-user-guide.html"));
const QUrl website(QStringLiteral("https://example.org/kelvara"));

void pressOk(QWidget* dialog)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Ok)->click();
}

// Writes a fake xdg-open of that script into `folder`; returns its path.
QString writeOpener(const QTemporaryDir& folder, const QByteArray& script)
{
    const QString path = folder.filePath(QStringLiteral("xdg-open"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

// The About window's Developer Website link, with the desktop's own opener (no xdg-open, and
// nothing on the offscreen platform opens a web address, as on a system without a browser), with an
// opener that fails, and with one that opens it.
TEST(DesktopLinks, AboutsDeveloperWebsiteSaysWhenNothingOpensIt)
{
    struct Case {
        const char* what;
        bool injected;
        bool opens;
    };
    const Case cases[] = {
        {"the desktop's opener", false, false},
        {"an opener that fails", true, false},
        {"an opener that opens it", true, true},
    };
    const test::PathOnly noOpener;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QUrl> asked;
        const UrlOpener opener = [&asked, opens = c.opens](const QUrl& url, const OpenedReply& reply) {
            asked.append(url);
            reply(opens ? std::nullopt : std::optional(OpenFailure{}));
        };
        const BuildInformation build{QStringLiteral("1.0"), QStringLiteral("1")};
        const ProgramLinks links{guide, website};
        const auto view = c.injected ? std::make_unique<AboutView>(build, links, 2026, nullptr, opener)
                                     : std::make_unique<AboutView>(build, links, 2026);
        test::ModalAnswer answer(pressOk);
        auto* link = view->findChild<QLabel*>(QStringLiteral("aboutDeveloperWebsite"));
        ASSERT_NE(link, nullptr);
        emit link->linkActivated(QStringLiteral("ignored"));

        if (c.injected) {
            EXPECT_EQ(asked, QList<QUrl>{website});
        }
        if (c.opens) {
            EXPECT_EQ(answer.shown(), 0);
            continue;
        }
        ASSERT_EQ(answer.shown(), 1);
        EXPECT_EQ(answer.title(), "Developer Website");
        EXPECT_EQ(answer.texts(), (QStringList{"Couldn’t open the Developer Website",
                                               "No program on this system opened the developer’s web site. You "
                                               "can open it by hand in a web browser:\nhttps://example.org/kelvara"}));
    }
}

// The desktop's opener is xdg-open from the PATH, run without waiting for it: the window goes on
// while it works, and when it fails (xdg-open ends with 3 when no program takes the link), cannot
// be started, or is not there, a message says so in its words and gives the path to open by hand.
TEST(DesktopLinks, TheDesktopOpenerReportsWhatXdgOpenSays)
{
    struct Case {
        const char* what;
        // The script of a fake xdg-open; none leaves the PATH without one.
        QByteArray script;
        // The message's second text up to the link's location; empty when no message shows.
        QString said;
    };
    const Case cases[] = {
        {"an opener that finds no program", "#!/bin/sh\n/bin/sleep 0.3\necho \"xdg-open: no method available "
                                            "for opening '$1'\"\nexit 3\n",
         "xdg-open couldn’t open the user guide: it ended with code 3: xdg-open: no method available for opening "
         "'/opt/kelvara/kelvara-user-guide.html'."},
        {"an opener that cannot start", "#!/nonexistent/interpreter\n",
         "xdg-open couldn’t open the user guide: it could not be started: "},
        {"no opener on the PATH", QByteArray(), "No program on this system opened the user guide."},
        {"an opener that opens it", "#!/bin/sh\n/bin/sleep 0.3\n: > \"$0.done\"\n", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir bin;
        const QString opener = c.script.isEmpty() ? bin.filePath(QStringLiteral("xdg-open"))
                                                  : writeOpener(bin, c.script);
        const test::PathOnly path(bin.path());
        QWidget window;
        test::ModalAnswer answer(pressOk);
        openUserGuide(guide, openWithDesktop, &window);
        if (c.said.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opener + QStringLiteral(".done")); }, 10000));
            QTest::qWait(100);
            EXPECT_EQ(answer.shown(), 0);
            continue;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.shown() == 1; }, 10000));
        ASSERT_EQ(answer.shown(), 1);
        EXPECT_EQ(answer.title(), "Kelvara Help");
        EXPECT_EQ(answer.texts().value(0), "Couldn’t open Kelvara Help");
        const QString text = answer.texts().value(1);
        EXPECT_TRUE(text.startsWith(c.said)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(" You can open it by hand in a web browser:\n/opt/kelvara/kelvara-user-guide.html"))
            << text.toStdString();
    }
}

// Opening a link never waits for the program that opens it: this opener goes on only once the
// call has returned (and gives up after five seconds, leaving a mark, when it never does).
TEST(DesktopLinks, TheWindowGoesOnWhileTheOpenerWorks)
{
    QTemporaryDir bin;
    const QString opener = writeOpener(bin, "#!/bin/sh\n"
                                            "i=0\n"
                                            "while [ ! -e \"$0.go\" ]; do\n"
                                            "  i=$((i + 1)); [ $i -gt 100 ] && { : > \"$0.waited\"; exit 3; }\n"
                                            "  /bin/sleep 0.05\n"
                                            "done\n"
                                            "exit 4\n");
    const test::PathOnly path(bin.path());
    QWidget window;
    test::ModalAnswer answer(pressOk);
    openUserGuide(guide, openWithDesktop, &window);
    EXPECT_EQ(answer.shown(), 0);
    QFile go(opener + QStringLiteral(".go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.shown() == 1; }, 10000));
    EXPECT_TRUE(answer.texts().value(1).startsWith("xdg-open couldn’t open the user guide: it ended with code 4."))
        << answer.texts().join(" | ").toStdString();
    EXPECT_FALSE(QFile::exists(opener + QStringLiteral(".waited")));
}

// The About window's Documentation link goes through the opener it is given, as Help does.
TEST(DesktopLinks, AboutsDocumentationUsesTheGivenOpener)
{
    QList<QUrl> asked;
    const AboutView view(BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")}, {guide, website}, 2026, nullptr,
                         [&asked](const QUrl& url, const OpenedReply& reply) {
                             asked.append(url);
                             reply(std::nullopt);
                         });
    test::ModalAnswer answer(pressOk);
    emit view.findChild<QLabel*>(QStringLiteral("aboutDocumentation"))->linkActivated(QStringLiteral("ignored"));
    EXPECT_EQ(asked, QList<QUrl>{guide});
    EXPECT_EQ(answer.shown(), 0);
}
