#include "widgets/menu_text.h"

namespace kelvara {

QString menuText(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace kelvara
