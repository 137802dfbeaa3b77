/*
 * Builds the errors of a sector import through one factory per kind and turns an error into the
 * sentence shown to the user. A factory fills at most one payload, a text or a status code, and
 * leaves the other empty or 0; the description later reads that payload back according to the
 * kind.
 */
#include "import/import_error.h"

namespace kelvara::travellermap {

ImportError ImportError::sectorNotFound(const QString& sector)
{
    return ImportError(Kind::sectorNotFound, sector, 0);
}

ImportError ImportError::httpStatus(int statusCode)
{
    return ImportError(Kind::httpStatus, QString(), statusCode);
}

ImportError ImportError::network(const QString& description)
{
    return ImportError(Kind::network, description, 0);
}

ImportError ImportError::emptySectorName()
{
    return ImportError(Kind::emptySectorName, QString(), 0);
}

ImportError ImportError::badResponse()
{
    return ImportError(Kind::badResponse, QString(), 0);
}

ImportError ImportError::redirected(const QString& target)
{
    return ImportError(Kind::redirected, target, 0);
}

QString ImportError::errorDescription() const
{
    switch (m_kind) {
    case Kind::sectorNotFound:
        return QStringLiteral("Couldn't find a sector named \u201C") + m_text
            + QStringLiteral("\u201D on Traveller Map.");
    case Kind::httpStatus:
        return QStringLiteral("Traveller Map returned an error (HTTP %1). Please try again.").arg(m_statusCode);
    case Kind::network:
        // The full stop is added here, so the description "Host not found" reads "Network error:
        // Host not found. Please try again."
        return QStringLiteral("Network error: ") + m_text + QStringLiteral(". Please try again.");
    case Kind::emptySectorName:
        return QStringLiteral("Enter a sector name to import.");
    case Kind::redirected:
        return QStringLiteral("Traveller Map redirected to another address (") + m_text
            + QStringLiteral("). The import follows redirects on the same site only.");
    case Kind::badResponse:
        // Falls to the return after the switch, which also covers a value outside the cases.
        break;
    }
    return QStringLiteral("Traveller Map returned data that couldn't be read.");
}

} // namespace kelvara::travellermap
