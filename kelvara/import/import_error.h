// The error of a sector import, with the text the import window shows for it.
#pragma once

#include <QString>

namespace kelvara::travellermap {

// Thrown by the sector-data client; every kind has a non-empty description.
class ImportError {
public:
    enum class Kind { sectorNotFound, httpStatus, network, emptySectorName, badResponse, redirected };

    // The sector name exactly as it was sent.
    static ImportError sectorNotFound(const QString& sector);
    static ImportError httpStatus(int statusCode);
    // The transport's own description of what went wrong.
    static ImportError network(const QString& description);
    static ImportError emptySectorName();
    static ImportError badResponse();
    // A redirect to another scheme, host or port, which is not followed; the address it named.
    static ImportError redirected(const QString& target);

    Kind kind() const { return m_kind; }
    // The sector name of sectorNotFound, the description of network, the address of redirected;
    // empty otherwise.
    const QString& text() const { return m_text; }
    // The status of httpStatus; 0 otherwise.
    int statusCode() const { return m_statusCode; }

    QString errorDescription() const;

    friend bool operator==(const ImportError&, const ImportError&) = default;

private:
    ImportError(Kind kind, QString text, int statusCode)
        : m_kind(kind), m_text(std::move(text)), m_statusCode(statusCode)
    {
    }

    Kind m_kind;
    QString m_text;
    int m_statusCode;
};

} // namespace kelvara::travellermap
