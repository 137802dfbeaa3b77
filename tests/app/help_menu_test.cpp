/*
 * Triggers the help action of a HelpMenu whose opener is a lambda, so no desktop program is
 * involved. The lambda records each URL and replies at once, with success in the first pass and
 * failure in the second. Success must show no dialog, failure exactly one, with its title and
 * texts compared word for word.
 */
#include "app/help_menu.h"
#include "support/modal_answer.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>

using namespace kelvara;

namespace {

const QUrl guide = QUrl::fromLocalFile(QStringLiteral("/opt/kelvara/bin/kelvara-user-guide.html"));

void pressOk(QWidget* dialog)
{
    auto* box = qobject_cast<QMessageBox*>(dialog);
    // A failed assertion here returns from this helper only; the test itself runs on.
    ASSERT_NE(box, nullptr);
    box->button(QMessageBox::Ok)->click();
}

} // namespace

// Opening the guide is handed to the desktop; when nothing there can open it, the user is told
// where the guide is instead of seeing nothing happen.
TEST(HelpMenu, AGuideNothingOpensIsSaidWithItsPath)
{
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "the opener succeeds" : "the opener fails");
        QWidget window;
        QList<QUrl> asked;
        HelpMenu menu(guide, &window, [&](const QUrl& url, const OpenedReply& reply) {
            asked.append(url);
            // An empty optional means the guide opened.
            reply(opens ? std::nullopt : std::optional(OpenFailure{}));
        });
        test::ModalAnswer answer(pressOk);

        menu.helpAction()->trigger();

        EXPECT_EQ(asked, QList<QUrl>{guide});
        if (opens) {
            EXPECT_EQ(answer.shown(), 0);
            continue;
        }
        ASSERT_EQ(answer.shown(), 1);
        EXPECT_EQ(answer.title(), "Kelvara Help");
        EXPECT_EQ(answer.texts(),
                  (QStringList{"Couldn’t open Kelvara Help",
                               "No program on this system opened the user guide. You can open it by hand in a "
                               "web browser:\n/opt/kelvara/bin/kelvara-user-guide.html"}));
    }
}

