// The card of the selected system over the star map: its name and hex, buttons for its main
// world's information window and for copying that world's summary, the referee's view of the main
// world, and the summaries of the system and its worlds.
#pragma once

#include "model/hex_data.h"
#include "starmap/map_view_mode.h"
#include "starmap/system_overlay_card_content.h"
#include "widgets/eliding_label.h"

#include <QWidget>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kelvara {

class OpenWindowAction;
class StarSystemView;
class SystemWorldsView;
class ZozuvuzezUniverse;

class SystemOverlayCard : public QWidget {
    Q_OBJECT

public:
    // `width` is the width of the card's green body.
    SystemOverlayCard(const ZozuvuzezUniverse& universe, OpenWindowAction& openWindow, int width = 360,
                      QWidget* parent = nullptr);

    // Shows the hex as it is now; whether the world list is expanded stays as it was.
    void setHex(const HexData& hex, MapViewMode viewMode);
    const HexData& hex() const { return m_hex; }

    // Asks for the main world's information window.
    void openWorldInfo();
    // Puts the Markdown summary of the main world as last shown on the clipboard.
    void copyMainWorldInfo();

    QLabel* titleLabel() const { return m_title; }
    QLabel* hexLabel() const { return m_hexLine; }
    QToolButton* worldInfoButton() const { return m_worldInfo; }
    QToolButton* copyButton() const { return m_copy; }
    QToolButton* closeButton() const { return m_close; }
    // The hex notes and the main world's section, shown in the referee view only.
    QWidget* refereeSection() const { return m_referee; }
    StarSystemView* starSystemView() const { return m_systemView; }
    SystemWorldsView* worldsView() const { return m_worldsView; }

signals:
    void closeRequested();

private:
    void fillRefereeSection(const SystemOverlayCardContent& content);
    void fitHeight();

    const ZozuvuzezUniverse& m_universe;
    OpenWindowAction& m_openWindow;
    int m_width;
    HexData m_hex;
    std::optional<WorldData> m_mainWorld;

    QWidget* m_body = nullptr;
    ElidingLabel* m_title = nullptr;
    QLabel* m_hexLine = nullptr;
    QWidget* m_mainWorldButtons = nullptr;
    QToolButton* m_worldInfo = nullptr;
    QToolButton* m_copy = nullptr;
    QToolButton* m_close = nullptr;
    QWidget* m_referee = nullptr;
    QWidget* m_refereeContent = nullptr;
    QVBoxLayout* m_refereeLayout = nullptr;
    QScrollArea* m_scroll = nullptr;
    StarSystemView* m_systemView = nullptr;
    SystemWorldsView* m_worldsView = nullptr;
};

} // namespace kelvara
