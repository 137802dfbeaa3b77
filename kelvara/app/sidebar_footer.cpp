/*
 * Stacks the menu button, a divider, the maker line and the version row in one column, built once
 * in the constructor. The text accessors read the labels back, so they return what is shown. The
 * other widgets start without a parent and become the footer's children when its layout takes them
 * in.
 */
#include "app/sidebar_footer.h"

#include "app/app_information.h"
#include "app/universe_menu.h"
#include "app/universe_menu_button.h"
#include "widgets/map_font.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvara {

namespace {

QLabel* colouredLabel(const QString& text, QColor colour)
{
    auto* label = new QLabel(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

// m_menu is declared before m_menuButton in the class, so it is initialized first; swapping the
// declarations would hand the button an uninitialized pointer.
SidebarFooter::SidebarFooter(UniverseManager& manager, ZozuvuzezUniverse& universe, const BuildInformation& build,
                             QWidget* parent)
    : QWidget(parent), m_menu(new UniverseMenu(manager, this)),
      m_menuButton(new UniverseMenuButton(universe, m_menu)),
      m_maker(new QLabel(QStringLiteral("By Tolvane")))
{
    setFont(mapFont(10));
    m_maker->setFont(mapFont(15));

    QColor faded = smallTitleColor();
    faded.setAlphaF(0.5);
    m_versionTitle = colouredLabel(QStringLiteral("Version"), faded);
    // The leading space belongs to this label: version 1.4 with build 27 gives " 1.4.27", and
    // versionText() can join both labels without a separator.
    m_version = colouredLabel(QLatin1Char(' ') + build.version + QLatin1Char('.') + build.buildNumber,
                              smallTitleColor());
    m_versionTitle->setContentsMargins(0, 0, 3, 0);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* versionRow = new QHBoxLayout;
    versionRow->setSpacing(0);
    versionRow->addWidget(m_versionTitle);
    versionRow->addWidget(m_version);
    versionRow->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_menuButton);
    layout->addSpacing(15);
    layout->addWidget(divider);
    layout->addSpacing(8);
    layout->addWidget(m_maker);
    layout->addSpacing(3);
    layout->addLayout(versionRow);
}

QString SidebarFooter::makerText() const
{
    return m_maker->text();
}

QString SidebarFooter::versionText() const
{
    return m_versionTitle->text() + m_version->text();
}

QColor SidebarFooter::smallTitleColor()
{
    return QColor(0x6f, 0x86, 0xa8);
}

} // namespace kelvara
