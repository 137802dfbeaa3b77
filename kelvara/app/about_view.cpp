/*
 * Builds the About window's column of labels and links once, in the constructor, and keeps
 * pointers to the parts that change or are read back later. Pointer events on the fixed slot
 * around the icon pass through eventFilter to setHovering, which swaps the icon for a faster or
 * slower one. Link clicks go to the opener handed to the constructor. A left press that reaches
 * the view itself starts a move of the whole window.
 */
#include "app/about_view.h"

#include "app/help_menu.h"
#include "app/rotating_icon.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace kelvara {

namespace {

// Both names are escaped where they enter rich text; the rights line shows makerName as plain
// text.
const QString makerName = QStringLiteral("Tolvane");
const QString authorName = QStringLiteral("Kelvara contributors");

// The label is made without a parent; the layout it is added to gives it one.
QLabel* wrappingCentred(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // With Qt's default format, text that looks like markup would be read as rich text instead of
    // being shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

AboutView::AboutView(const BuildInformation& build, const ProgramLinks& links, int year, QWidget* parent,
                     UrlOpener open)
    : QWidget(parent), m_iconSlot(new QWidget)
{
    setMinimumSize(650, 580);

    // Hovering is watched on a slot of fixed size around the icon, so that replacing the icon
    // under the pointer does not count as leaving it.
    m_iconSlot->setFixedSize(RotatingIcon::side, RotatingIcon::side);
    m_iconSlot->installEventFilter(this);
    // setHovering adds the icon to this layout, so the layout must exist before the first call.
    auto* slotLayout = new QVBoxLayout(m_iconSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    setHovering(false);

    auto* name = new QLabel(QStringLiteral("Kelvara"));
    QFont titleFont = name->font();
    // The title is scaled from the label's own font and so follows the desktop's setting: 10
    // points become 22.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2);
    titleFont.setBold(true);
    name->setFont(titleFont);
    name->setObjectName(QStringLiteral("aboutName"));

    // Version "1.4" with build "27" reads "Version 1.4.27". Passing both texts to one arg call
    // keeps a percent sign in the first from being taken as a marker for the second.
    m_version = new QLabel(QStringLiteral("Version %1.%2").arg(build.version, build.buildNumber));
    m_version->setObjectName(QStringLiteral("aboutVersion"));

    auto* madeBy = new QLabel(QStringLiteral("Made by <b>%1</b> (%2)")
                                  .arg(makerName.toHtmlEscaped(), authorName.toHtmlEscaped()));
    madeBy->setTextFormat(Qt::RichText);
    madeBy->setObjectName(QStringLiteral("aboutMadeBy"));

    // The click handlers below copy the address and the opener, because they run long after the
    // constructor's parameters are gone.
    QLabel* documentation = linkLabel(QStringLiteral("Documentation"), links.documentation);
    documentation->setObjectName(QStringLiteral("aboutDocumentation"));
    // The guide is a file beside the program: when nothing opens it, the user is told where it is.
    connect(documentation, &QLabel::linkActivated, this,
            [this, guide = links.documentation, open] { openUserGuide(guide, open, this); });
    // A build that recorded no web site has no link to one.
    QLabel* website = nullptr;
    if (!links.developerWebsite.isEmpty()) {
        website = linkLabel(QStringLiteral("Developer Website"), links.developerWebsite);
        const DesktopLink websiteLink{QStringLiteral("Developer Website"),
                                      QStringLiteral("Couldn’t open the Developer Website"),
                                      QStringLiteral("the developer’s web site")};
        connect(website, &QLabel::linkActivated, this, [this, url = links.developerWebsite, websiteLink, open] {
            openDesktopLink(url, websiteLink, open, this);
        });
        website->setObjectName(QStringLiteral("aboutDeveloperWebsite"));
    }

    m_rights = wrappingCentred(QStringLiteral("© %1 %2").arg(year).arg(makerName));
    m_rights->setObjectName(QStringLiteral("aboutRights"));
    m_notices = {
        wrappingCentred(QStringLiteral("Kelvara is an unofficial tool for referees. The names and terms of "
                                       "the published games it uses belong to their owners.")),
        wrappingCentred(QStringLiteral("Sector data imported from the Traveller Map service remains the "
                                       "work of its authors and is for personal, non-commercial use.")),
    };

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(14);
    layout->setContentsMargins(20, 20, 20, 20);
    // The casts give the braced list one element type, which the loop needs. A missing web site
    // stays null and is skipped.
    for (QWidget* item : {m_iconSlot, static_cast<QWidget*>(name), static_cast<QWidget*>(m_version),
                          static_cast<QWidget*>(madeBy), static_cast<QWidget*>(documentation),
                          static_cast<QWidget*>(website)})
        if (item)
            layout->addWidget(item, 0, Qt::AlignHCenter);
    // The rights and notices are added without an alignment, so they get the column's full width
    // to wrap in; the labels centre their own text.
    layout->addWidget(m_rights);
    for (QLabel* notice : std::as_const(m_notices))
        layout->addWidget(notice);
    layout->addStretch(1);
}

QString AboutView::versionText() const
{
    return m_version->text();
}

QString AboutView::rightsText() const
{
    return m_rights->text();
}

QStringList AboutView::noticeTexts() const
{
    QStringList texts;
    for (const QLabel* notice : m_notices)
        texts.append(notice->text());
    return texts;
}

// The address is escaped for HTML after URL encoding, since an ampersand in a query would
// otherwise be read as markup. Qt is not told to open links itself, so a click only emits
// linkActivated and the constructor's handlers decide what happens.
QLabel* AboutView::linkLabel(const QString& title, const QUrl& url)
{
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                 .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), title.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

void AboutView::setHovering(bool hovering)
{
    // The test for an icon lets the constructor's first call through, although m_isHovering is
    // already false then.
    if (m_icon && hovering == m_isHovering)
        return;
    m_isHovering = hovering;
    // The icon is tied to its speed: a new speed makes a new icon, which starts upright.
    delete m_icon;
    // Deleting the old icon also took it out of the layout, so the slot holds one at a time, and
    // addWidget makes the slot the new icon's owner.
    m_icon = new RotatingIcon(hovering ? 1.0 : 8.0);
    m_iconSlot->layout()->addWidget(m_icon);
    m_icon->show();
}

bool AboutView::eventFilter(QObject* watched, QEvent* event)
{
    // The events are only observed: the base class's filter returns false, so the slot still
    // receives them.
    if (watched == m_iconSlot) {
        if (event->type() == QEvent::Enter)
            setHovering(true);
        else if (event->type() == QEvent::Leave)
            setHovering(false);
    }
    return QWidget::eventFilter(watched, event);
}

// A window has no handle before its native window exists, and startSystemMove returns false where
// the platform can't do it. In both cases the press gets the base class's ordinary handling.
void AboutView::mousePressEvent(QMouseEvent* event)
{
    // The window moves when dragged anywhere on its background.
    if (event->button() == Qt::LeftButton && window()->windowHandle()
        && window()->windowHandle()->startSystemMove()) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace kelvara
