// The block pinned to the bottom of the sidebar: the universe menu, the maker line and the version.
#pragma once

#include <QWidget>

class QLabel;

namespace kelvara {

struct BuildInformation;
class UniverseManager;
class UniverseMenu;
class UniverseMenuButton;
class ZozuvuzezUniverse;

class SidebarFooter : public QWidget {
    Q_OBJECT

public:
    SidebarFooter(UniverseManager& manager, ZozuvuzezUniverse& universe, const BuildInformation& build,
                  QWidget* parent = nullptr);

    UniverseMenu* menu() const { return m_menu; }
    UniverseMenuButton* menuButton() const { return m_menuButton; }
    QString makerText() const;
    // "Version", then a space, the version, a full stop and the build number.
    QString versionText() const;

    // The named colour of small titles.
    static QColor smallTitleColor();

private:
    UniverseMenu* m_menu;
    UniverseMenuButton* m_menuButton;
    QLabel* m_maker;
    QLabel* m_versionTitle;
    QLabel* m_version;
};

} // namespace kelvara
