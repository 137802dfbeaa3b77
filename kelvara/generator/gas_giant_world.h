// The record of a gas giant: its fixed profile and the notes that describe its class.
#pragma once

#include "model/world_type.h"

#include <QString>

namespace kelvara {

// "Small Gas Giant (Neptune), 30,000 mi diameter, 1.2 G." in the current locale's number format;
// sizes without a label have no parenthesis.
QString gasGiantNotes(qint64 size, WorldType type);

} // namespace kelvara
