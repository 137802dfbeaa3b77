// Every link the program hands to the desktop says so when nothing opens it, and names where it
// leads so that the user can open it by hand.
#include "app/about_view.h"
#include "app/desktop_link.h"
#include "support/modal_answer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>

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

} // namespace

// The About window's Developer Website link, with the desktop's own opener (nothing on the
// offscreen platform opens a web address, as on a system without a browser), with an opener that
// fails, and with one that opens it; the link may lead to a web site or, in a build that recorded
// none, to the guide.
TEST(DesktopLinks, AboutsDeveloperWebsiteSaysWhenNothingOpensIt)
{
    struct Case {
        const char* what;
        ProgramLinks links;
        bool injected;
        bool opens;
        QString expectedTail;
    };
    const Case cases[] = {
        {"a web site, the desktop's opener", {guide, website}, false, false,
         "the developer’s web site. You can open it by hand in a web browser:\nhttps://example.org/kelvara"},
        {"a web site, an opener that fails", {guide, website}, true, false,
         "the developer’s web site. You can open it by hand in a web browser:\nhttps://example.org/kelvara"},
        {"the guide, an opener that fails", {guide, guide}, true, false,
         "the user guide. You can open it by hand in a web browser:\n/opt/kelvara/kelvara-user-guide.html"},
        {"a web site, an opener that opens it", {guide, website}, true, true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QUrl> asked;
        const UrlOpener opener = [&asked, opens = c.opens](const QUrl& url) {
            asked.append(url);
            return opens;
        };
        const BuildInformation build{QStringLiteral("1.0"), QStringLiteral("1")};
        const auto view = c.injected ? std::make_unique<AboutView>(build, c.links, 2026, nullptr, opener)
                                     : std::make_unique<AboutView>(build, c.links, 2026);
        test::ModalAnswer answer(pressOk);
        auto* link = view->findChild<QLabel*>(QStringLiteral("aboutDeveloperWebsite"));
        ASSERT_NE(link, nullptr);
        emit link->linkActivated(QStringLiteral("ignored"));

        if (c.injected) {
            EXPECT_EQ(asked, QList<QUrl>{c.links.developerWebsite});
        }
        if (c.opens) {
            EXPECT_EQ(answer.shown(), 0);
            continue;
        }
        ASSERT_EQ(answer.shown(), 1);
        EXPECT_EQ(answer.title(), "Developer Website");
        EXPECT_EQ(answer.texts().value(0), "Couldn’t open the Developer Website");
        EXPECT_TRUE(answer.texts().value(1).startsWith("No program on this system opened "))
            << answer.texts().join(" | ").toStdString();
        EXPECT_TRUE(answer.texts().value(1).endsWith(c.expectedTail)) << answer.texts().join(" | ").toStdString();
    }
}

// The About window's Documentation link goes through the opener it is given, as Help does.
TEST(DesktopLinks, AboutsDocumentationUsesTheGivenOpener)
{
    QList<QUrl> asked;
    const AboutView view(BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")}, {guide, website}, 2026, nullptr,
                         [&asked](const QUrl& url) {
                             asked.append(url);
                             return true;
                         });
    test::ModalAnswer answer(pressOk);
    emit view.findChild<QLabel*>(QStringLiteral("aboutDocumentation"))->linkActivated(QStringLiteral("ignored"));
    EXPECT_EQ(asked, QList<QUrl>{guide});
    EXPECT_EQ(answer.shown(), 0);
}
