/*
 * Maps each spectral type to an English colour name, from blue for O to orange-red for M.
 */
#include "model/spectral_type.h"

namespace kelvara {

QString colorName(SpectralType type)
{
    switch (type) {
    case SpectralType::O: return QStringLiteral("Blue");
    case SpectralType::B: return QStringLiteral("Blue-white");
    case SpectralType::A: return QStringLiteral("White (blue-white)");
    case SpectralType::F: return QStringLiteral("White (yellow-white)");
    case SpectralType::G: return QStringLiteral("Yellow");
    case SpectralType::K: return QStringLiteral("Orange");
    case SpectralType::M: return QStringLiteral("Orange-Red");
    }
    // Only a value that matches no case, such as a cast integer, gets this null string.
    return {};
}

} // namespace kelvara
