// Feeds arbitrary bytes to the readers of the two small JSON replies of the sector-data service: the
// coordinates of a sector and the allegiance list. Bad input must read as nothing, never crash,
// hang or run into undefined behaviour.

#include "import/reply_readers.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace kelvara::travellermap;

namespace {

[[noreturn]] void fault(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const auto coordinates = readCoordinates(bytes)) {
        if (coordinates->sx < -maxSectorNumber || coordinates->sx > maxSectorNumber
            || coordinates->sy < -maxSectorNumber || coordinates->sy > maxSectorNumber)
            fault("coordinates out of range", QString::fromUtf8(bytes));
        if (!QJsonDocument::fromJson(bytes).isObject())
            fault("coordinates from a text that is no object", QString::fromUtf8(bytes));
    }

    const auto list = readAllegianceList(bytes);
    if (list.has_value() && !QJsonDocument::fromJson(bytes).isArray())
        fault("allegiances from a text that is no array", QString::fromUtf8(bytes));
    const AllegianceNames names = readAllegiances(bytes);
    for (auto entry = names.cbegin(); entry != names.cend(); ++entry)
        if (entry.key().isEmpty() || entry.value().isEmpty())
            fault("an allegiance without code or name", entry.key());
    if (!list && !names.isEmpty())
        fault("allegiances from an unreadable list", QString::fromUtf8(bytes));
    return 0;
}
