// Icons for the named symbols that the screens show, drawn by the program itself at any size.
#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>

namespace kelvara {

// The icon of a named symbol ("hexagon", "flag.fill", "chevron.down" …) drawn in `color`, or in
// the application palette's text colour when `color` is invalid. An unknown name draws a framed
// question mark, so a misspelt name shows up on screen instead of leaving a gap.
QIcon symbolIcon(const QString& name, const QColor& color = QColor());

bool isKnownSymbol(const QString& name);
QStringList knownSymbols();

} // namespace kelvara
