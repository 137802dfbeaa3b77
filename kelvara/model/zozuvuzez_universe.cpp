#include "model/zozuvuzez_universe.h"

#include "model/console.h"
#include "model/json/header_scan.h"
#include "model/json/json_fields.h"
#include "model/json/json_writer.h"
#include "model/json/large_memory.h"
#include "model/json/uuid_text.h"
#include "model/store/replacing_file.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif
#include <unistd.h>

namespace kelvara {

namespace {

const QString kId = QStringLiteral("id");
const QString kName = QStringLiteral("name");
const QString kData = QStringLiteral("data");
const QString kFactions = QStringLiteral("factions");
const QString kFactionLists = QStringLiteral("factionLists");
const QString kRutters = QStringLiteral("rutters");
const QString kNebulae = QStringLiteral("nebulae");
const QString kRegions = QStringLiteral("regions");
const QString kStarmapLabels = QStringLiteral("starmapLabels");
const QString kHiddenLabelCategories = QStringLiteral("hiddenLabelCategories");

// The largest text a universe file may hold, as QJsonDocument::fromJson takes the length of its
// input as an int.
constexpr qsizetype kMaxReadableFileSize = json::Document::maxTextSize;

// The records of one collection, with room for a quarter more: a list read exactly full would
// move every record to new memory at the first record added after opening (a sector imported
// into a large universe), while a later one finds the room its growth left.
template <typename T>
std::vector<T> readRecords(const json::ObjectReader& reader, const QString& key)
{
    const std::optional<json::Value> values = reader.optionalArray(key);
    const size_t room = values ? size_t(values->size()) / 4 : 0;
    return reader.optionalRecords<T>(key, room).value_or(std::vector<T>{});
}

// Parses bytes into a document; throws JsonError for malformed JSON or another top level.
json::Document parseTopLevel(const QByteArray& bytes)
{
    json::ParseError parseError;
    std::optional<json::Document> document = json::Document::parse(bytes, &parseError);
    if (!document)
        throw JsonError(QStringLiteral("the file is not valid JSON (%1 at offset %2)")
                            .arg(parseError.problem)
                            .arg(parseError.offset));
    if (!document->root().isObject())
        throw JsonError(QStringLiteral("the file does not hold a JSON object at its top level"));
    return std::move(*document);
}

// "id" and "name" of a top-level object; none when either is missing or mistyped.
std::optional<ZozuvuzezUniverse::Header> headerOf(const json::Value& top)
{
    try {
        const json::ObjectReader reader(top, "ZozuvuzezUniverse");
        ZozuvuzezUniverse::Header header;
        header.id = reader.uuid(kId);
        header.name = reader.string(kName);
        return header;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

// The header of the two strings a quick scan found, the identifier read by the rule of the full
// parse.
std::optional<ZozuvuzezUniverse::Header> quickHeader(const HeaderStrings& strings)
{
    const std::optional<QUuid> id = json::uuidFromText(strings.id);
    if (!id)
        return std::nullopt;
    return ZozuvuzezUniverse::Header{*id, strings.name, {}};
}

// The header as the full parse reads it.
std::optional<ZozuvuzezUniverse::Header> parsedHeader(const QByteArray& bytes)
{
    try {
        const json::Document document = parseTopLevel(bytes);
        return headerOf(document.root());
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

// Writes all of the bytes. A write that takes only part of them (the disk filled up, the file
// reached the size limit of the process) is followed by another, which fails and leaves the
// system's reason in the file's error.
bool writeAll(QFileDevice& file, const char* data, qsizetype size)
{
    while (size > 0) {
        const qint64 written = file.write(data, size);
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Why a write to the file failed, in the system's words where it gave some.
QString writeFailureReason(const QFileDevice& file)
{
    if (file.error() == QFileDevice::NoError)
        return QStringLiteral("the file could not be written completely");
    return file.errorString();
}

// The most text of hexes kept between saves: that of about 240,000 systems made like imported
// ones (2.2 kB each), or of two fifths of 70,000 generated ones (19 kB each).
constexpr qint64 kHexTextBudget = qint64(512) << 20;

// How many hexes of a file read are held against what a save writes before the file is taken for
// one written otherwise, when none of them is.
constexpr size_t kHexesTriedAlone = 64;

// How much text goes into the file before the system is asked to start putting it on the disk.
constexpr qint64 kWritebackChunk = qint64(8) << 20;

// The text of a save on its way into the temporary file. Every few megabytes the system is asked
// to start writing what has arrived to the disk, while the rest of the text is still being
// made, so that the sync before the file replaces the universe waits for little more than the
// last of it. The writeback only starts early what the sync would do anyway: it changes nothing
// of what the file holds or of when it replaces the old one.
class StreamedFile {
public:
    explicit StreamedFile(QFileDevice& file) : m_file(file), m_handle(file.handle()) {}

    bool write(const char* data, qsizetype size)
    {
        if (!writeAll(m_file, data, size))
            return false;
        m_written += size;
        if (m_written - m_writebackStart >= kWritebackChunk)
            return startWriteback();
        return true;
    }

    // Waits until the disk holds what was written. A file system that cannot sync the file leaves
    // that to the system; any other failure fails the save, as the disk may not hold the text that
    // would replace the universe.
    bool sync()
    {
        const int handle = m_file.handle();
        if (handle < 0 || ::fdatasync(handle) == 0)
            return true;
        const int error = errno;
        if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
            return true;
        m_writebackError = error;
        return false;
    }

    // Why the file failed, in the system's words where it gave some.
    QString failureReason() const
    {
        if (m_writebackError != 0)
            return qt_error_string(m_writebackError);
        return writeFailureReason(m_file);
    }

private:
    bool startWriteback()
    {
#ifdef Q_OS_LINUX
        if (m_handle >= 0
            && ::sync_file_range(m_handle, m_writebackStart, m_written - m_writebackStart, SYNC_FILE_RANGE_WRITE) != 0) {
            const int error = errno;
            // A file system without it leaves the whole of the writing to the sync.
            if (error == EINVAL || error == ESPIPE || error == ENOSYS || error == EOPNOTSUPP) {
                m_handle = -1;
            } else {
                m_writebackError = error;
                return false;
            }
        }
#endif
        m_writebackStart = m_written;
        return true;
    }

    QFileDevice& m_file;
    int m_handle;
    qint64 m_written = 0;
    qint64 m_writebackStart = 0;
    int m_writebackError = 0;
};

} // namespace

const QString ZozuvuzezUniverse::untitledName = QStringLiteral("Untitled Universe");
const qint64 ZozuvuzezUniverse::maxFileSize = kMaxReadableFileSize;
const QString ZozuvuzezUniverse::tooLargeError = QStringLiteral("the document is too large");
const QString ZozuvuzezUniverse::keptNameSuffix = QStringLiteral(" (unsaved edits)");

ZozuvuzezUniverse::ZozuvuzezUniverse(UniverseFolder folder, QObject* parent)
    : QObject(parent),
      m_folder(std::move(folder)),
      m_id(QUuid::createUuid()),
      m_name(untitledName),
      m_hexTexts(kHexTextBudget)
{
}

ZozuvuzezUniverse::~ZozuvuzezUniverse() = default;

ZozuvuzezUniverse::ReadResult ZozuvuzezUniverse::read(QByteArray bytes, const UniverseFolder& folder)
{
    ReadResult result;
    // Bytes that others hold as well are never written to, so they cannot hold kept texts.
    const bool ownBytes = bytes.isDetached();
    std::vector<QByteArrayView> hexTexts;
    try {
        const json::Document document = parseTopLevel(bytes);
        const json::ObjectReader reader(document.root(), "ZozuvuzezUniverse");
        auto universe = std::make_unique<ZozuvuzezUniverse>(folder);
        if (auto id = reader.optionalUuid(kId))
            universe->m_id = *id;
        universe->m_name = reader.optionalString(kName).value_or(untitledName);
        universe->m_data = readRecords<HexData>(reader, kData);
        universe->m_factions = readRecords<Faction>(reader, kFactions);
        universe->m_factionLists = readRecords<FactionList>(reader, kFactionLists);
        universe->m_rutters = readRecords<Rutter>(reader, kRutters);
        universe->m_nebulae = readRecords<Nebula>(reader, kNebulae);
        universe->m_regions = readRecords<Region>(reader, kRegions);
        universe->m_starmapLabels = readRecords<StarmapLabel>(reader, kStarmapLabels);
        const auto categories = reader.optionalList<QString>(
            kHiddenLabelCategories,
            [](const json::Value& v) { return json::toString(v, "category"); });
        if (categories)
            universe->m_hiddenLabelCategories = QSet<QString>(categories->begin(), categories->end());
        universe->resolveLegacyFactionReferences();
        universe->rebuildHexIndex();
        if (ownBytes)
            hexTexts = universe->textsAsSaved(document.root().value(kData));
        result.universe = std::move(universe);
    } catch (const JsonError& error) {
        result.error = error.message();
    }
    // The document that shared the bytes is gone: they are the universe's alone.
    if (result.universe && !hexTexts.empty()) {
        result.universe->m_hexTexts.adopt(std::move(bytes), hexTexts);
        // The texts follow hexes added into the list's room in place too.
        result.universe->m_hexTexts.reserve(result.universe->m_data.capacity());
    }
    return result;
}

std::optional<ZozuvuzezUniverse::Header> ZozuvuzezUniverse::readHeader(const QByteArray& bytes)
{
    // The quick scan spares listings the parse of every large file; what it cannot vouch for is
    // decided by the full parse, unless the scan met a fault that fails the full parse too.
    const HeaderScan quick = scanHeader(bytes);
    if (quick.strings)
        return quickHeader(*quick.strings);
    if (quick.malformed)
        return std::nullopt;
    return parsedHeader(bytes);
}

std::optional<ZozuvuzezUniverse::Header> ZozuvuzezUniverse::readHeader(QFile& file)
{
    const HeaderScan quick = scanHeader(file);
    if (quick.strings)
        return quickHeader(*quick.strings);
    // Neither a malformed text nor a file too large to parse is read into memory for the attempt.
    if (quick.malformed || file.size() > maxFileSize || !file.seek(0))
        return std::nullopt;
    const QByteArray bytes = readRemaining(file);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // The scan has already failed on these bytes.
    return parsedHeader(bytes);
}

void ZozuvuzezUniverse::writeJson(json::TextWriter& writer) const
{
    writeJson(writer, nullptr);
}

void ZozuvuzezUniverse::writeJson(json::TextWriter& writer, RecordTexts* hexTexts) const
{
    QStringList categories(m_hiddenLabelCategories.begin(), m_hiddenLabelCategories.end());
    categories.sort();
    writer.beginObject();
    writer.key(kData);
    if (hexTexts)
        writeHexes(writer, *hexTexts);
    else
        writer.value(m_data);
    writer.member(kFactionLists, m_factionLists);
    writer.member(kFactions, m_factions);
    writer.member(kHiddenLabelCategories, categories);
    writer.member(kId, m_id);
    writer.member(kName, m_name);
    writer.member(kNebulae, m_nebulae);
    writer.member(kRegions, m_regions);
    writer.member(kRutters, m_rutters);
    writer.member(kStarmapLabels, m_starmapLabels);
    writer.endObject();
}

// Every hex is written at the same depth of the file, so a text kept from one save fits the next.
void ZozuvuzezUniverse::writeHexes(json::TextWriter& writer, RecordTexts& hexTexts) const
{
    hexTexts.compact();
    // One buffer for the text of every hex written afresh.
    QByteArray text;
    writer.beginArray();
    for (size_t row = 0; row < m_data.size() && writer.ok(); ++row) {
        if (const QByteArrayView kept = hexTexts.text(row); !kept.isEmpty()) {
            writer.rawValue(kept);
        } else if (hexTexts.hasRoom()) {
            writer.beginCapture(text);
            m_data[row].writeJson(writer);
            writer.endCapture();
            if (writer.ok())
                hexTexts.keep(row, m_data.size(), text);
        } else {
            writer.value(m_data[row]);
        }
    }
    writer.endArray();
}

std::vector<QByteArrayView> ZozuvuzezUniverse::textsAsSaved(const json::Value& hexes) const
{
    std::vector<QByteArrayView> texts;
    if (!hexes.isArray() || size_t(hexes.size()) != m_data.size() || m_data.empty())
        return texts;
    texts.resize(m_data.size());
    // Each hex written as writeHexes writes it, at the same depth, and held against the bytes read.
    json::TextWriter writer([](const char*, qsizetype) { return true; }, std::numeric_limits<qint64>::max(),
                            json::Indentation::tab);
    writer.beginObject();
    writer.key(kData);
    writer.beginArray();
    QByteArray text;
    bool any = false;
    const char* const first = hexes.elementText(0).data();
    for (size_t row = 0; row < m_data.size() && writer.ok(); ++row) {
        const QByteArrayView read = hexes.elementText(qsizetype(row));
        // Texts beyond the budget would not be kept; a file whose first hexes all differ from
        // what a save writes was written otherwise (by an older writer), and is not searched on.
        if (read.data() + read.size() - first > kHexTextBudget || (row == kHexesTriedAlone && !any))
            break;
        writer.beginCapture(text);
        m_data[row].writeJson(writer);
        writer.endCapture();
        if (writer.ok() && read.size() == text.size()
            && std::memcmp(read.data(), text.constData(), size_t(text.size())) == 0) {
            texts[row] = read;
            any = true;
        }
    }
    writer.endArray();
    writer.endObject();
    writer.finish();
    if (!any)
        texts.clear();
    return texts;
}

void ZozuvuzezUniverse::setFilePath(const QString& path, const FileIdentity& asRead)
{
    m_filePath = path;
    m_knownFile = KnownFile{path, asRead};
}

bool ZozuvuzezUniverse::save()
{
    const QString target = filePath();
    std::optional<FileIdentity> expected;
    if (m_knownFile && m_knownFile->path == target)
        expected = m_knownFile->identity;
    QString failure;
    bool fileChanged = false;
    if (!writeFile(target, expected, failure, fileChanged)) {
        if (fileChanged)
            return keepEditsBeside(target, failure);
        return saveFailedWith(target, failure);
    }
    m_lastSaveFailure.reset();
    emit saveSucceeded();
    return true;
}

bool ZozuvuzezUniverse::keepEditsBeside(const QString& target, const QString& reason)
{
    // The edits become a universe of their own, named by its own identifier as every universe
    // file is, so that the universe menu lists both and nothing else takes one for the other.
    const QUuid id = std::exchange(m_id, QUuid::createUuid());
    const QString name = m_name;
    const QString path = std::exchange(m_filePath, QString());
    const std::optional<KnownFile> known = std::exchange(m_knownFile, std::nullopt);
    m_name = name + keptNameSuffix;
    const QString kept = filePath();
    QString failure;
    bool fileChanged = false;
    // Nothing stands at a fresh identifier's name: whatever does is not replaced either.
    if (!writeFile(kept, FileIdentity(), failure, fileChanged)) {
        m_id = id;
        m_name = name;
        m_filePath = path;
        m_knownFile = known;
        return saveFailedWith(target, reason + QStringLiteral("; your changes couldn’t be kept beside it either (")
                                          + failure + QStringLiteral("), and are still open here"));
    }
    emit idChanged();
    emit nameChanged();
    return saveFailedWith(target,
                          reason + QStringLiteral("; your changes are kept beside it as a new universe, “%1”, in %2")
                                       .arg(m_name, QFileInfo(kept).fileName()),
                          kept);
}

bool ZozuvuzezUniverse::writeFile(const QString& target, const std::optional<FileIdentity>& expected,
                                  QString& failure, bool& fileChanged)
{
    m_folder.createUniversesDirectory();
    // A universes folder moved away while the program runs may have another in its place, which
    // another copy of the program may hold: the file is written only where the path still leads
    // to the folder this copy holds.
    const std::optional<QString> refusal = m_folder.refusalToChange(target);
    // Where this copy has just taken the folder (it could not at the start), what killed saves
    // left there goes before this save makes a file of its own.
    if (!refusal)
        m_folder.removeLeftoverSaves();
    if (!refusal && !QFileInfo::exists(target))
        if (const std::optional<QString> listingError = m_folder.list().error) {
            failure = QStringLiteral("its folder can’t be listed: ") + *listingError;
            return false;
        }

    const QString notFinite = QStringLiteral("the universe holds a number that is not finite");
    // The text goes straight into the temporary file; the target is replaced only by a complete
    // text, in the folder checked: the one this copy holds, by its descriptor, where one is held.
    // The file is unbuffered: the writer hands over megabyte blocks, and a write the disk refuses
    // fails at once with the system's reason.
    // Where the folder is guarded, a link leads the save to another file of that folder only.
    ReplacingFile file(refusal ? FileDescriptor() : m_folder.openFolderOf(target), target,
                       m_folder.isGuarded() ? ReplacingFile::Links::keptInFolder : ReplacingFile::Links::followed);
    if (refusal || !file.open()) {
        // A number that is not finite is the first fault to report, whatever else fails.
        json::TextWriter check([](const char*, qsizetype) { return true; },
                               std::numeric_limits<qint64>::max(), json::Indentation::tab);
        writeJson(check);
        if (check.finish() == json::TextWriting::notFinite)
            failure = notFinite;
        else
            failure = refusal ? *refusal : file.errorString();
    } else {
        StreamedFile streamed(file.device());
        json::TextWriter writer([&streamed](const char* data, qsizetype size) { return streamed.write(data, size); },
                               kMaxReadableFileSize, json::Indentation::tab);
        writeJson(writer, &m_hexTexts);
        switch (writer.finish()) {
        case json::TextWriting::written:
            // commit() renames the temporary file over the universe whatever became of the bytes
            // still on their way: any write error must stop the save before it.
            if (!file.device().flush() || file.device().error() != QFileDevice::NoError) {
                failure = writeFailureReason(file.device());
                break;
            }
            // The folder is looked at again right before the file replaces the universe, and
            // the wait for the disk goes before that look. The rename that follows is made in
            // the folder looked at, however the path changes meanwhile.
            if (!streamed.sync()) {
                failure = streamed.failureReason();
                break;
            }
            // The file is looked at last: it must still be the one this document read or last
            // wrote.
            if (const std::optional<QString> refusalAtCommit = m_folder.refusalToChange(target))
                failure = *refusalAtCommit;
            else if (!file.commit(expected))
                failure = file.errorString();
            fileChanged = file.fileChanged();
            break;
        case json::TextWriting::notFinite:
            failure = notFinite;
            break;
        case json::TextWriting::tooLarge:
            // Written, it would replace a file that opens with one that does not.
            failure = QStringLiteral("the universe would take more than %1 bytes, more than a "
                                     "universe file can hold")
                          .arg(kMaxReadableFileSize);
            break;
        case json::TextWriting::writeFailed:
            failure = streamed.failureReason();
            break;
        }
        if (!failure.isEmpty())
            file.cancel();
    }

    if (!failure.isEmpty())
        return false;
    if (file.written())
        m_knownFile = KnownFile{target, *file.written()};
    else
        m_knownFile.reset();
    return true;
}

bool ZozuvuzezUniverse::saveFailedWith(const QString& target, const QString& reason, const QString& keptPath)
{
    printConsoleLine(QStringLiteral("Failed to save ZozuvuzezUniverse to ") + target + QStringLiteral(": ")
                     + reason);
    m_lastSaveFailure = SaveFailure{target, reason, keptPath};
    emit saveFailed(target, reason);
    return false;
}

void ZozuvuzezUniverse::setId(const QUuid& id)
{
    if (m_id == id)
        return;
    m_id = id;
    emit idChanged();
}

void ZozuvuzezUniverse::setName(const QString& name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

void ZozuvuzezUniverse::setData(std::vector<HexData> data)
{
    if (m_data == data)
        return;
    m_data = std::move(data);
    m_hexTexts.clear();
    rebuildHexIndex();
    emit dataChanged(CollectionChange::reset());
}

void ZozuvuzezUniverse::rebuildHexIndex()
{
    m_hexIndex.clear();
    // Room for the hexes the list has room for, so that they are indexed without a rehash.
    m_hexIndex.reserve(m_data.capacity());
    // emplace keeps the entry already present, so the first hex at some coordinates wins.
    for (size_t i = 0; i < m_data.size(); ++i)
        m_hexIndex.emplace(m_data[i].coordinates, i);
}

void ZozuvuzezUniverse::followHexes(const CollectionChange& change,
                                    const std::vector<GalacticCoordinates>& replacedCoordinates)
{
    // Coordinates whose first hex went or moved away: their entry is found again by a scan.
    std::vector<GalacticCoordinates> lost;
    switch (change.kind) {
    case CollectionChange::Kind::reset:
        rebuildHexIndex();
        return;
    case CollectionChange::Kind::inserted:
        for (int row : change.rows)
            m_hexIndex.emplace(m_data[size_t(row)].coordinates, size_t(row));
        return;
    case CollectionChange::Kind::replaced:
        for (size_t i = 0; i < change.rows.size(); ++i) {
            const size_t row = size_t(change.rows[i]);
            const GalacticCoordinates& before = replacedCoordinates[i];
            const GalacticCoordinates& now = m_data[row].coordinates;
            if (before == now)
                continue;
            const auto old = m_hexIndex.find(before);
            if (old != m_hexIndex.end() && old->second == row) {
                m_hexIndex.erase(old);
                lost.push_back(before);
            }
            const auto [entry, added] = m_hexIndex.emplace(now, row);
            if (!added && entry->second > row)
                entry->second = row;
        }
        break;
    case CollectionChange::Kind::removed: {
        const std::vector<int>& removed = change.rows;
        for (size_t i = 0; i < removed.size(); ++i) {
            const auto entry = m_hexIndex.find(replacedCoordinates[i]);
            if (entry != m_hexIndex.end() && entry->second == size_t(removed[i])) {
                m_hexIndex.erase(entry);
                lost.push_back(replacedCoordinates[i]);
            }
        }
        for (auto& [coordinates, row] : m_hexIndex)
            row = size_t(CollectionChange::shifted(int(row), removed));
        break;
    }
    }
    if (lost.empty())
        return;
    // One pass finds the first remaining hex of every lost coordinates.
    for (size_t i = 0; i < m_data.size(); ++i)
        if (std::ranges::find(lost, m_data[i].coordinates) != lost.end())
            m_hexIndex.emplace(m_data[i].coordinates, i);
}

// The collection of each record type, and the signal that names it.
template <> std::vector<HexData>& ZozuvuzezUniverse::records<HexData>() { return m_data; }
template <> std::vector<Faction>& ZozuvuzezUniverse::records<Faction>() { return m_factions; }
template <> std::vector<FactionList>& ZozuvuzezUniverse::records<FactionList>() { return m_factionLists; }
template <> std::vector<Rutter>& ZozuvuzezUniverse::records<Rutter>() { return m_rutters; }
template <> std::vector<Nebula>& ZozuvuzezUniverse::records<Nebula>() { return m_nebulae; }
template <> std::vector<Region>& ZozuvuzezUniverse::records<Region>() { return m_regions; }
template <> std::vector<StarmapLabel>& ZozuvuzezUniverse::records<StarmapLabel>() { return m_starmapLabels; }

template <> void ZozuvuzezUniverse::notify<HexData>(const CollectionChange& c) { emit dataChanged(c); }
template <> void ZozuvuzezUniverse::notify<Faction>(const CollectionChange& c) { emit factionsChanged(c); }
template <> void ZozuvuzezUniverse::notify<FactionList>(const CollectionChange& c) { emit factionListsChanged(c); }
template <> void ZozuvuzezUniverse::notify<Rutter>(const CollectionChange& c) { emit ruttersChanged(c); }
template <> void ZozuvuzezUniverse::notify<Nebula>(const CollectionChange& c) { emit nebulaeChanged(c); }
template <> void ZozuvuzezUniverse::notify<Region>(const CollectionChange& c) { emit regionsChanged(c); }
template <> void ZozuvuzezUniverse::notify<StarmapLabel>(const CollectionChange& c) { emit starmapLabelsChanged(c); }

template <typename Record>
void ZozuvuzezUniverse::followTexts(const CollectionChange& change)
{
    if constexpr (std::is_same_v<Record, HexData>)
        m_hexTexts.follow(change, m_data.size());
}

template <typename Record>
bool ZozuvuzezUniverse::upsert(Record record)
{
    std::vector<Record>& stored = records<Record>();
    const auto found = std::ranges::find(stored, record.id, &Record::id);
    if (found == stored.end()) {
        append(std::move(record));
        return false;
    }
    return replaceAt(size_t(found - stored.begin()), std::move(record));
}

template <typename Record>
bool ZozuvuzezUniverse::replaceAt(size_t position, Record record)
{
    std::vector<Record>& stored = records<Record>();
    if (position >= stored.size())
        return false;
    const CollectionChange change = CollectionChange::replaced(int(position));
    if constexpr (std::is_same_v<Record, HexData>) {
        const GalacticCoordinates before = stored[position].coordinates;
        stored[position] = std::move(record);
        followHexes(change, {before});
    } else {
        stored[position] = std::move(record);
    }
    followTexts<Record>(change);
    notify<Record>(change);
    return true;
}

template <typename Record>
void ZozuvuzezUniverse::append(Record record)
{
    std::vector<Record> one;
    one.push_back(std::move(record));
    appendAll(std::move(one));
}

template <typename Record>
void ZozuvuzezUniverse::appendAll(std::vector<Record> added)
{
    if (added.empty())
        return;
    std::vector<Record>& stored = records<Record>();
    const CollectionChange change = CollectionChange::inserted(int(stored.size()), int(added.size()));
    if (stored.empty())
        stored = std::move(added);
    else
        stored.insert(stored.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    if constexpr (std::is_same_v<Record, HexData>)
        followHexes(change, {});
    followTexts<Record>(change);
    notify<Record>(change);
}

template <typename Record>
void ZozuvuzezUniverse::remove(const QUuid& id)
{
    const std::vector<Record>& stored = records<Record>();
    QList<int> positions;
    for (size_t i = 0; i < stored.size(); ++i)
        if (stored[i].id == id)
            positions.push_back(int(i));
    removeAt<Record>(positions);
}

namespace {

// The valid positions among `positions`, ascending and each once.
std::vector<int> validRows(const QList<int>& positions, size_t size)
{
    std::vector<int> rows;
    rows.reserve(size_t(positions.size()));
    for (int position : positions)
        if (position >= 0 && size_t(position) < size)
            rows.push_back(position);
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

template <typename Record>
void ZozuvuzezUniverse::removeAt(const QList<int>& positions)
{
    removeAndAppend<Record>(positions, {});
}

template <typename Record>
void ZozuvuzezUniverse::removeAndAppend(const QList<int>& positions, std::vector<Record> added)
{
    std::vector<Record>& stored = records<Record>();
    std::vector<int> doomed = validRows(positions, stored.size());
    if (doomed.empty() && added.empty())
        return;
    std::vector<GalacticCoordinates> coordinates;
    if constexpr (std::is_same_v<Record, HexData>) {
        coordinates.reserve(doomed.size());
        for (int position : doomed)
            coordinates.push_back(stored[size_t(position)].coordinates);
    }
    const bool removed = !doomed.empty();
    const bool appending = !added.empty();
    eraseRows(stored, doomed);
    const size_t keptRows = stored.size();
    const CollectionChange removal = CollectionChange::removed(std::move(doomed));
    const CollectionChange insertion = CollectionChange::inserted(int(stored.size()), int(added.size()));
    stored.insert(stored.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    if constexpr (std::is_same_v<Record, HexData>) {
        if (removed) {
            followHexes(removal, coordinates);
            m_hexTexts.follow(removal, keptRows);
        }
        followHexes(insertion, {});
        m_hexTexts.follow(insertion, stored.size());
    }
    if (!removed)
        notify<Record>(insertion);
    else if (!appending)
        notify<Record>(removal);
    else
        notify<Record>(CollectionChange::reset());
}

template <typename Record>
void ZozuvuzezUniverse::replaceAndAppend(std::vector<std::pair<size_t, Record>> replaced, std::vector<Record> added)
{
    std::vector<Record>& stored = records<Record>();
    std::erase_if(replaced, [&](const auto& entry) { return entry.first >= stored.size(); });
    if (replaced.empty() && added.empty())
        return;
    // Of two records for one position, the later one is written.
    std::ranges::stable_sort(replaced, {}, &std::pair<size_t, Record>::first);
    CollectionChange replacement{CollectionChange::Kind::replaced, {}};
    std::vector<GalacticCoordinates> before;
    for (size_t i = 0; i < replaced.size(); ++i) {
        auto& [position, record] = replaced[i];
        if (i + 1 < replaced.size() && replaced[i + 1].first == position)
            continue;
        if constexpr (std::is_same_v<Record, HexData>)
            before.push_back(stored[position].coordinates);
        stored[position] = std::move(record);
        replacement.rows.push_back(int(position));
    }
    const bool appending = !added.empty();
    const size_t rowsBeforeAppend = stored.size();
    const CollectionChange insertion = CollectionChange::inserted(int(stored.size()), int(added.size()));
    stored.insert(stored.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    if constexpr (std::is_same_v<Record, HexData>) {
        if (!replacement.rows.empty()) {
            followHexes(replacement, before);
            m_hexTexts.follow(replacement, rowsBeforeAppend);
        }
        followHexes(insertion, {});
        m_hexTexts.follow(insertion, stored.size());
    }
    if (replacement.rows.empty())
        notify<Record>(insertion);
    else if (!appending)
        notify<Record>(replacement);
    else
        notify<Record>(CollectionChange::reset());
}

#define KELVARA_COLLECTION_WRITES(Record)                                                          \
    template bool ZozuvuzezUniverse::upsert<Record>(Record);                                       \
    template bool ZozuvuzezUniverse::replaceAt<Record>(size_t, Record);                            \
    template void ZozuvuzezUniverse::append<Record>(Record);                                       \
    template void ZozuvuzezUniverse::appendAll<Record>(std::vector<Record>);                       \
    template void ZozuvuzezUniverse::remove<Record>(const QUuid&);                                 \
    template void ZozuvuzezUniverse::removeAt<Record>(const QList<int>&);                           \
    template void ZozuvuzezUniverse::removeAndAppend<Record>(const QList<int>&, std::vector<Record>);  \
    template void ZozuvuzezUniverse::replaceAndAppend<Record>(std::vector<std::pair<size_t, Record>>,    \
                                                              std::vector<Record>);

KELVARA_COLLECTION_WRITES(HexData)
KELVARA_COLLECTION_WRITES(Faction)
KELVARA_COLLECTION_WRITES(FactionList)
KELVARA_COLLECTION_WRITES(Rutter)
KELVARA_COLLECTION_WRITES(Nebula)
KELVARA_COLLECTION_WRITES(Region)
KELVARA_COLLECTION_WRITES(StarmapLabel)

#undef KELVARA_COLLECTION_WRITES

namespace {

// Each position whose identifier names no faction takes the faction of the universe that has the
// name of the faction embedded at that position, if any; then the same for every satellite.
template <typename IdNamed>
void repairLegacyFactions(WorldData& world, const QSet<QUuid>& known, const IdNamed& idNamed)
{
    if (world.legacyFactions) {
        const std::vector<Faction>& legacy = *world.legacyFactions;
        for (size_t i = 0; i < world.factionIDs.size() && i < legacy.size(); ++i) {
            if (known.contains(world.factionIDs[i]))
                continue;
            if (const auto id = idNamed(legacy[i].name))
                world.factionIDs[i] = *id;
        }
        world.legacyFactions.reset();
    }
    for (WorldData& satellite : world.satellites)
        repairLegacyFactions(satellite, known, idNamed);
}

} // namespace

std::vector<Faction> ZozuvuzezUniverse::factions(const WorldData& world) const
{
    std::vector<Faction> found;
    for (const QUuid& id : world.factionIDs) {
        const auto faction = std::ranges::find(m_factions, id, &Faction::id);
        if (faction != m_factions.end())
            found.push_back(*faction);
    }
    return found;
}

const HexData* ZozuvuzezUniverse::hexData(const GalacticCoordinates& coordinates) const
{
    const auto found = m_hexIndex.find(coordinates);
    return found == m_hexIndex.end() ? nullptr : &m_data[found->second];
}

bool ZozuvuzezUniverse::usesTravellerTechLevels() const
{
    if (m_data.empty())
        return false;
    const WorldData* mainWorld = m_data.front().starSystem.mainWorld();
    return mainWorld && usesTravellerNotation(mainWorld->uwp.techLevel);
}

void ZozuvuzezUniverse::resolveLegacyFactionReferences()
{
    QSet<QUuid> known;
    for (const Faction& faction : m_factions)
        known.insert(faction.id);
    // Names match exactly, letter case and spaces included; the first faction of a name wins.
    const auto idNamed = [this](const QString& name) -> std::optional<QUuid> {
        for (const Faction& faction : m_factions)
            if (faction.name == name)
                return faction.id;
        return std::nullopt;
    };

    for (Rutter& rutter : m_rutters) {
        if (!known.contains(rutter.factionID) && rutter.legacyFaction) {
            if (const auto id = idNamed(rutter.legacyFaction->name))
                rutter.factionID = *id;
        }
        rutter.legacyFaction.reset();
    }

    for (HexData& hex : m_data)
        for (Star& star : hex.starSystem.stars)
            for (WorldData& world : star.worlds)
                repairLegacyFactions(world, known, idNamed);
}

const Faction* ZozuvuzezUniverse::faction(const Rutter& rutter) const
{
    const auto found = std::ranges::find(m_factions, rutter.factionID, &Faction::id);
    return found == m_factions.end() ? nullptr : &*found;
}

#define KELVARA_COLLECTION_SETTER(Type, setter, member, signal)                                   \
    void ZozuvuzezUniverse::setter(std::vector<Type> value)                                        \
    {                                                                                              \
        if (member == value)                                                                       \
            return;                                                                                \
        member = std::move(value);                                                                 \
        emit signal(CollectionChange::reset());                                                    \
    }

KELVARA_COLLECTION_SETTER(Faction, setFactions, m_factions, factionsChanged)
KELVARA_COLLECTION_SETTER(FactionList, setFactionLists, m_factionLists, factionListsChanged)
KELVARA_COLLECTION_SETTER(Rutter, setRutters, m_rutters, ruttersChanged)
KELVARA_COLLECTION_SETTER(Nebula, setNebulae, m_nebulae, nebulaeChanged)
KELVARA_COLLECTION_SETTER(Region, setRegions, m_regions, regionsChanged)
KELVARA_COLLECTION_SETTER(StarmapLabel, setStarmapLabels, m_starmapLabels, starmapLabelsChanged)

#undef KELVARA_COLLECTION_SETTER

void ZozuvuzezUniverse::setHiddenLabelCategories(QSet<QString> categories)
{
    if (m_hiddenLabelCategories == categories)
        return;
    m_hiddenLabelCategories = std::move(categories);
    emit hiddenLabelCategoriesChanged();
}

} // namespace kelvara
