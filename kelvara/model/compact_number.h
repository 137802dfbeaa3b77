// Short locale-aware texts for large counts ("5K", "10B").
#pragma once

#include <QString>

namespace kelvara {

// The value in the compact short notation of the default QLocale: 1234 is "1.2K" in en_US,
// 5000000000 is "5 Mrd." in de_DE. Values below 1000 are written in full.
QString compactNumberText(qint64 value);

} // namespace kelvara
