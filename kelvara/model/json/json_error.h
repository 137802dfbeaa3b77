// The error a record's JSON mapping raises when a value cannot be read.
#pragma once

#include <QString>
#include <stdexcept>

namespace kelvara {

// Thrown by the fromJson functions of records and code tables. The message names the record and
// the key, so that the store can print why a universe file was refused.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace kelvara
