// The document of one universe: its records, its JSON file, and the queries screens share.
#pragma once

#include "model/collection_change.h"
#include "model/faction.h"
#include "model/faction_list.h"
#include "model/hex_data.h"
#include "model/nebula.h"
#include "model/record_texts.h"
#include "model/region.h"
#include "model/rutter.h"
#include "model/starmap_label.h"
#include "model/store/file_identity.h"
#include "model/store/universe_folder.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QFile;

namespace kelvara {

namespace json {
class TextWriter;
class Value;
}

// Owns every record of one universe by value. Each stored property has its own change signal; a
// collection's signal carries what changed. A whole-collection setter emits a reset, and only when
// the new value differs; the write operations (upsert, replaceAt, append, appendAll, remove,
// removeAt) emit the rows they inserted, replaced or removed, and nothing when they change nothing;
// the two-part writes of an import (replaceAndAppend, removeAndAppend) emit one change: its rows
// when only one part changes anything, else a reset.
// Nothing is saved until save() is called.
class ZozuvuzezUniverse : public QObject {
    Q_OBJECT

public:
    // The entry of the universe list: what a file says of itself, plus where it was read from.
    struct Header {
        QUuid id;
        QString name;
        // The file the header was read from; not part of equality.
        QString filePath;

        friend bool operator==(const Header& a, const Header& b)
        {
            return a.id == b.id && a.name == b.name;
        }
    };

    // Where a save could not write the universe, and why.
    struct SaveFailure {
        QString filePath;
        QString reason;
        // Where the edits went instead, when the file had changed since this document read or
        // last wrote it: a file beside it, which the document saves to from then on. Empty when
        // the edits are in memory only.
        QString keptPath;

        friend bool operator==(const SaveFailure&, const SaveFailure&) = default;
    };

    struct ReadResult {
        std::unique_ptr<ZozuvuzezUniverse> universe;
        // Why the bytes are no universe; empty on success.
        QString error;
        // No file was there to read (set by the store, which reads the file).
        bool missing = false;
    };

    // The name of a universe that has none: "Untitled Universe".
    static const QString untitledName;
    // The largest universe file that can be read, in bytes, and why a larger one is not.
    static const qint64 maxFileSize;
    static const QString tooLargeError;

    // A new, unsaved document named untitledName with a fresh identifier.
    explicit ZozuvuzezUniverse(UniverseFolder folder, QObject* parent = nullptr);
    ~ZozuvuzezUniverse() override;

    // Reads a whole universe file, then repairs faction references of older files. Bytes handed
    // over whole (moved in, held by no one else) are kept where they hold exactly the text a save
    // writes for a hex, so that the first save copies those texts as later saves do.
    static ReadResult read(QByteArray bytes, const UniverseFolder& folder);
    // Reads only "id" and "name"; none when either is missing or mistyped.
    static std::optional<Header> readHeader(const QByteArray& bytes);
    // The same for an open file, read from its start without holding a large file in memory
    // unless the text needs the full parse.
    static std::optional<Header> readHeader(QFile& file);

    // The text of the file, ten keys, in order at every level.
    void writeJson(json::TextWriter& writer) const;
    // Writes the whole universe atomically to filePath(). On failure prints the console line,
    // emits saveFailed and leaves the previous file untouched; returns whether the file was written.
    // A save that would add a file to a universes folder that cannot be listed fails: the file
    // would be out of sight of the universe menu and of every later start.
    // A file that is not the one this document read or last wrote (another copy of the program or
    // another program wrote it, or put another file in its place) is never replaced: the save
    // fails, and the edits are written beside it instead, as a universe of their own (a new
    // identifier, the name followed by keptNameSuffix) that this document becomes, so that
    // neither that work nor these edits are lost (SaveFailure::keptPath). A file that is gone is
    // written afresh; a document that has neither read nor written its file yet replaces whatever
    // is there.
    bool save();
    // " (unsaved edits)"
    static const QString keptNameSuffix;
    // The texts of hexes the next save copies instead of writing them afresh.
    const RecordTexts& hexTexts() const { return m_hexTexts; }
    // The failure of the last save; none before the first save and after one that wrote the
    // file. A window made after the failure shows it from here.
    const std::optional<SaveFailure>& lastSaveFailure() const { return m_lastSaveFailure; }

    // The file saves write: the one the document was read from, else the file named by its id.
    QString filePath() const { return m_filePath.isEmpty() ? m_folder.filePath(m_id) : m_filePath; }
    // Binds the document to the file it was read from, which may be named otherwise than by its
    // id (a copy kept beside the universe's own file): its saves then replace that file only.
    void setFilePath(const QString& path) { m_filePath = path; }
    // The same, with the file as it was when read: a save replaces it only while it is still so.
    void setFilePath(const QString& path, const FileIdentity& asRead);
    const UniverseFolder& folder() const { return m_folder; }

    QUuid id() const { return m_id; }
    void setId(const QUuid& id);
    QString name() const { return m_name; }
    void setName(const QString& name);

    const std::vector<HexData>& data() const { return m_data; }
    void setData(std::vector<HexData> data);

    const std::vector<Faction>& factions() const { return m_factions; }
    void setFactions(std::vector<Faction> factions);

    const std::vector<FactionList>& factionLists() const { return m_factionLists; }
    void setFactionLists(std::vector<FactionList> lists);

    const std::vector<Rutter>& rutters() const { return m_rutters; }
    void setRutters(std::vector<Rutter> rutters);

    const std::vector<Nebula>& nebulae() const { return m_nebulae; }
    void setNebulae(std::vector<Nebula> nebulae);

    const std::vector<Region>& regions() const { return m_regions; }
    void setRegions(std::vector<Region> regions);

    const std::vector<StarmapLabel>& starmapLabels() const { return m_starmapLabels; }
    void setStarmapLabels(std::vector<StarmapLabel> labels);

    // The write operations of every collection, for Record one of HexData, Faction, FactionList,
    // Rutter, Nebula, Region and StarmapLabel.

    // Replaces the first record with the record's identifier, else appends the record. Returns
    // whether a record was replaced.
    template <typename Record> bool upsert(Record record);
    // Replaces the record at the position; false, and nothing changes, when there is none.
    template <typename Record> bool replaceAt(size_t position, Record record);
    template <typename Record> void append(Record record);
    template <typename Record> void appendAll(std::vector<Record> records);
    // Removes every record with the identifier, keeping the order of the others.
    template <typename Record> void remove(const QUuid& id);
    // Removes the records at the positions, keeping the order of the others; positions outside
    // the collection are passed over.
    template <typename Record> void removeAt(const QList<int>& positions);
    // Replaces records at their positions (the last one given for a position) and appends others,
    // in place and as one change: an import's plan, which may touch any number of rows. Positions
    // outside the collection are passed over.
    template <typename Record>
    void replaceAndAppend(std::vector<std::pair<size_t, Record>> replaced, std::vector<Record> added);
    // Removes the records at the positions as removeAt does, then appends others, as one change.
    template <typename Record> void removeAndAppend(const QList<int>& positions, std::vector<Record> added);

    const QSet<QString>& hiddenLabelCategories() const { return m_hiddenLabelCategories; }
    void setHiddenLabelCategories(QSet<QString> categories);

    // The first hex of data() at the coordinates, or null. The pointer lives until data changes.
    const HexData* hexData(const GalacticCoordinates& coordinates) const;
    // Whether the main world of the first hex writes its tech level as "TL…"; false without hexes
    // or without such a main world.
    bool usesTravellerTechLevels() const;
    // The factions a world refers to, in the order of its factionIDs: for each identifier the
    // first faction that has it. Identifiers that name no faction are passed over.
    std::vector<Faction> factions(const WorldData& world) const;

    // The owner of a rutter: the first faction whose id is its factionID, or null. The pointer is
    // valid until the factions change.
    const Faction* faction(const Rutter& rutter) const;

signals:
    void idChanged();
    void nameChanged();
    void dataChanged(const kelvara::CollectionChange& change);
    void factionsChanged(const kelvara::CollectionChange& change);
    void factionListsChanged(const kelvara::CollectionChange& change);
    void ruttersChanged(const kelvara::CollectionChange& change);
    void nebulaeChanged(const kelvara::CollectionChange& change);
    void regionsChanged(const kelvara::CollectionChange& change);
    void starmapLabelsChanged(const kelvara::CollectionChange& change);
    void hiddenLabelCategoriesChanged();

    // A save did not write the file: where, and why.
    void saveFailed(const QString& filePath, const QString& reason);
    // A save wrote the file.
    void saveSucceeded();

private:
    template <typename Record> std::vector<Record>& records();
    template <typename Record> void notify(const CollectionChange& change);
    void rebuildHexIndex();
    // Keeps the hex index in step with a write; replacedCoordinates are those of the replaced or
    // removed rows before the write, in the order of change.rows.
    void followHexes(const CollectionChange& change, const std::vector<GalacticCoordinates>& replacedCoordinates);
    // Re-points references that older files made through whole embedded factions to the
    // universe's own factions of the same name, then drops the embedded copies.
    void resolveLegacyFactionReferences();
    // The end of a save that did not write the file: the console line, lastSaveFailure and
    // saveFailed. Returns false.
    bool saveFailedWith(const QString& target, const QString& reason, const QString& keptPath = QString());
    // Writes the universe to the file at target, which must be as expected (ReplacingFile::commit)
    // when an identity is given; true, or false with the reason in failure and, when the file was
    // not as expected, fileChanged set.
    bool writeFile(const QString& target, const std::optional<FileIdentity>& expected, QString& failure,
                   bool& fileChanged);
    // The rest of a save whose file at target had changed: the edits written as a universe of
    // their own beside it, which this document becomes. Returns false.
    bool keepEditsBeside(const QString& target, const QString& reason);
    // The text of the file, with the hexes' texts kept from earlier saves where there are any;
    // the texts of the others are kept for the next save.
    void writeJson(json::TextWriter& writer, RecordTexts* hexTexts) const;
    void writeHexes(json::TextWriter& writer, RecordTexts& hexTexts) const;
    // For each hex, its text among the elements of the array read for the hexes when that text is
    // byte for byte what writeHexes writes for the hex; else an empty view.
    std::vector<QByteArrayView> textsAsSaved(const json::Value& hexes) const;
    // Keeps the kept texts of hexes in step with a write of the hexes.
    template <typename Record> void followTexts(const CollectionChange& change);

    UniverseFolder m_folder;
    // Set for a document read from a file; empty for a new one.
    QString m_filePath;
    // A file this document read or wrote, as it left it.
    struct KnownFile {
        QString path;
        FileIdentity identity;
    };
    std::optional<KnownFile> m_knownFile;
    QUuid m_id;
    QString m_name;
    std::vector<HexData> m_data;
    std::vector<Faction> m_factions;
    std::vector<FactionList> m_factionLists;
    std::vector<Rutter> m_rutters;
    std::vector<Nebula> m_nebulae;
    std::vector<Region> m_regions;
    std::vector<StarmapLabel> m_starmapLabels;
    QSet<QString> m_hiddenLabelCategories;
    // Coordinates to the index of their first hex in m_data; follows every write by row, rebuilt
    // when the whole collection is set.
    std::unordered_map<GalacticCoordinates, size_t> m_hexIndex;
    // The text of each hex as the last saves wrote it; a save writes only the other hexes afresh.
    RecordTexts m_hexTexts;
    std::optional<SaveFailure> m_lastSaveFailure;
};

} // namespace kelvara
