/*
 * Checks the About window through its public texts, its labels found by object name, and the
 * signals and events sent to them. Links are tested by emitting linkActivated instead of clicking,
 * with a helper that records the addresses or answers the dialog. The last test covers how the
 * links themselves are built and what the window leaves out when there is no web site.
 */
#include "app/about_view.h"
#include "app/rotating_icon.h"
#include "support/modal_answer.h"
#include "url_recorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>

using namespace kelvara;

namespace {

// Shared by the tests that need both links. The guide is a file address and the web site an https
// one, the two schemes the recorder below is set up for.
const ProgramLinks links{QUrl::fromLocalFile(QStringLiteral("/opt/kelvara/kelvara-user-guide.html")),
                         QUrl(QStringLiteral("https://example.org/kelvara"))};

} // namespace

TEST(AboutView, ShowsVersionMakerYearAndNotices)
{
    const AboutView view(BuildInformation{QStringLiteral("1.4"), QStringLiteral("27")}, links, 2031);
    // Version "1.4" and build "27" are joined by a dot.
    EXPECT_EQ(view.versionText(), "Version 1.4.27");
    EXPECT_EQ(view.rightsText(), "© 2031 Tolvane");
    EXPECT_EQ(view.noticeTexts(),
              (QStringList{"Kelvara is an unofficial tool for referees. The names and terms of the published "
                           "games it uses belong to their owners.",
                           "Sector data imported from the Traveller Map service remains the work of its "
                           "authors and is for personal, non-commercial use."}));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("aboutName"))->text(), "Kelvara");
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("aboutMadeBy"))->text(),
              "Made by <b>Tolvane</b> (Kelvara contributors)");
    EXPECT_GE(view.minimumWidth(), 650);
    EXPECT_GE(view.minimumHeight(), 580);
}

TEST(AboutView, LinksOpenTheGuideAndTheWebsite)
{
    // Has to exist before the links are activated, so that the addresses reach it.
    test::UrlRecorder recorder({QStringLiteral("file"), QStringLiteral("https")});
    const AboutView view(BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")}, links, 2026);
    for (const char* name : {"aboutDocumentation", "aboutDeveloperWebsite"}) {
        auto* label = view.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        // The text sent with the signal is deliberately no address: the window must open what
        // ProgramLinks holds, not what the label passes on.
        emit label->linkActivated(QStringLiteral("ignored"));
    }
    // Compares the order too: the guide first, as in the loop above.
    EXPECT_EQ(recorder.opened, (QList<QUrl>{links.documentation, links.developerWebsite}));
}

// Nothing on the offscreen platform opens a file, as on a system without a desktop: the
// Documentation link says so and names the guide, as Help does.
TEST(AboutView, DocumentationThatCantOpenSaysWhereTheGuideIs)
{
    const test::PathOnly noOpener;
    const AboutView view(BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")}, links, 2026);
    // Set up before the signal, because the modal dialog holds up the emit until something closes
    // it; the Return key does that.
    test::ModalAnswer answer([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    emit view.findChild<QLabel*>(QStringLiteral("aboutDocumentation"))->linkActivated(QStringLiteral("ignored"));
    ASSERT_EQ(answer.shown(), 1);
    // The second text must end with the guide's path on a line of its own, as a plain path and not
    // as a file address.
    EXPECT_TRUE(answer.texts().value(1).endsWith(":\n/opt/kelvara/kelvara-user-guide.html"))
        << answer.texts().join(" | ").toStdString();
}

TEST(AboutView, IconTurnsFasterUnderThePointerAndRestartsUpright)
{
    AboutView view(BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")}, links, 2026);
    view.show();
    ASSERT_NE(view.icon(), nullptr);
    EXPECT_FALSE(view.isHovering());
    // A lower number means a faster turn here: 8.0 at rest, 1.0 under the pointer.
    EXPECT_EQ(view.icon()->speed(), 8.0);
    EXPECT_TRUE(view.icon()->isTurning());
    // The events go to the icon's parent, the widget that notices the pointer, and not to the
    // icon.
    QWidget* slot = view.icon()->parentWidget();

    QEnterEvent enter(QPointF(50, 50), QPointF(50, 50), QPointF(50, 50));
    // sendEvent delivers at once, so the state can be checked on the next line without running the
    // event loop.
    QCoreApplication::sendEvent(slot, &enter);
    EXPECT_TRUE(view.isHovering());
    EXPECT_EQ(view.icon()->speed(), 1.0);
    // The rotation is back at zero after each change of speed, on entering as well as on leaving.
    EXPECT_EQ(view.icon()->rotation(), 0.0);
    EXPECT_TRUE(view.icon()->isTurning());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(slot, &leave);
    EXPECT_FALSE(view.isHovering());
    EXPECT_EQ(view.icon()->speed(), 8.0);
    EXPECT_EQ(view.icon()->rotation(), 0.0);
}

// A build that recorded no web site (or no address a browser could take) has none: its About window
// shows no link that would lead elsewhere than its title says.
TEST(ProgramLinks, NoDeveloperWebsiteWhenTheBuildRecordedNone)
{
    // Three kinds of unusable address: none, only blanks, and a host name without a scheme. Each
    // must give an empty link while the guide's link stays intact.
    for (const QString& recorded : {QString(), QStringLiteral("  "), QStringLiteral("kelvara.example")}) {
        SCOPED_TRACE(recorded.toStdString());
        const ProgramLinks local = ProgramLinks::forGuideIn(QStringLiteral("/opt/kelvara"), recorded);
        EXPECT_EQ(local.documentation, QUrl::fromLocalFile(QStringLiteral("/opt/kelvara/kelvara-user-guide.html")));
        EXPECT_TRUE(local.developerWebsite.isEmpty());
        const AboutView view(BuildInformation{QStringLiteral("1.0"), QStringLiteral("1")}, local, 2026);
        // The label must be missing altogether, not merely hidden or empty.
        EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("aboutDeveloperWebsite")), nullptr);
        EXPECT_NE(view.findChild<QLabel*>(QStringLiteral("aboutDocumentation")), nullptr);
    }
    // The counterpart: a full https address passes through unchanged, so the checks above can't be
    // met by dropping every address.
    const ProgramLinks web = ProgramLinks::forGuideIn(QStringLiteral("/opt/kelvara"),
                                                      QStringLiteral("https://example.org/kelvara"));
    EXPECT_EQ(web.developerWebsite, QUrl(QStringLiteral("https://example.org/kelvara")));
}
