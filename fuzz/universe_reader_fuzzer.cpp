// Feeds arbitrary bytes to the universe file reader. Bad input must give an error, never a crash,
// a hang or undefined behaviour; whatever reads must save and read back to the same universe.

#include "model/json_fields.h"
#include "model/universe_folder.h"
#include "model/zozuvuzez_universe.h"

#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace kelvara;

namespace {

[[noreturn]] void fault(const char* what, const QString& detail)
{
    std::fprintf(stderr, "%s: %s\n", what, qPrintable(detail));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Reading never touches the folder.
    static const UniverseFolder folder(QStringLiteral("/nonexistent/kelvara-fuzz"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const auto header = ZozuvuzezUniverse::readHeader(bytes);
    const auto first = ZozuvuzezUniverse::read(bytes, folder);
    if (!first.universe)
        return 0;
    if (first.error.size() != 0)
        fault("a universe together with an error", first.error);
    if (header && (header->id != first.universe->id() || header->name != first.universe->name()))
        fault("the header names another universe", header->id.toString() + QLatin1Char(' ') + header->name);

    const QJsonObject saved = first.universe->encode();
    // A number that is not finite cannot be written; saving reports that instead.
    if (!json::allNumbersFinite(saved))
        return 0;
    const auto second = ZozuvuzezUniverse::read(QJsonDocument(saved).toJson(), folder);
    if (!second.universe)
        fault("a saved universe does not read back", second.error);
    if (second.universe->encode() != saved)
        fault("a saved universe reads back changed", QString::fromUtf8(bytes));
    return 0;
}
