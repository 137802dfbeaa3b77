#include "generator/gas_giant_world.h"

#include "model/gas_giant_profile.h"

#include <QLocale>

namespace kelvara {

QString gasGiantNotes(qint64 size, WorldType type)
{
    const GasGiantProfile profile = gasGiantProfile(size);
    const QLocale locale;
    QString notes = rawValue(type);
    if (!profile.label.isEmpty())
        notes += QStringLiteral(" (%1)").arg(profile.label);
    notes += QStringLiteral(", %1 mi diameter, %2 G.")
                 .arg(locale.toString(profile.diameterMiles), locale.toString(profile.gravity));
    return notes;
}

} // namespace kelvara
