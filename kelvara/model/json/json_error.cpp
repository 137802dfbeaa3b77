/*
 * Keeps the message twice: converted for what(), and unchanged for message().
 */
#include "model/json/json_error.h"

namespace kelvara {

JsonError::JsonError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

} // namespace kelvara
