// The action through which screens ask for one of the program's windows by its identifier.
#pragma once

#include "model/galactic_coordinates.h"

#include <QObject>
#include <QString>

#include <optional>

namespace kelvara {

// The identifiers of the program's windows.
namespace windowid {
inline const QString mainWindow = QStringLiteral("main");
inline const QString uwpReference = QStringLiteral("uwp-reference");
inline const QString worldInfo = QStringLiteral("world-info");
inline const QString about = QStringLiteral("about");
} // namespace windowid

// A request for a window: its identifier and, for "world-info", the hex it shows.
struct WindowRequest {
    QString identifier;
    std::optional<GalacticCoordinates> coordinates;

    friend bool operator==(const WindowRequest&, const WindowRequest&) = default;
};

// Screens hold this action instead of the windows themselves; the application connects
// `requested` to the windows it keeps, which open the window or bring the open one to the front.
class OpenWindowAction : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void open(const QString& identifier);
    void open(const QString& identifier, const GalacticCoordinates& coordinates);

signals:
    void requested(const kelvara::WindowRequest& request);
};

} // namespace kelvara
