#include "model/store/universe_manager.h"
#include "support/read_only_folder.h"
#include "support/unlisted_folder.h"
#include "support/temp_home.h"
#include "support/file_bytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <future>

#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvara;

namespace {

QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Writes a minimal universe file named by its id (or by fileName when given); returns the id.
QUuid writeUniverse(const test::TempHome& home, const QString& name, QString fileName = {})
{
    const QUuid id = QUuid::createUuid();
    if (fileName.isEmpty())
        fileName = idText(id) + QStringLiteral(".json");
    writeFile(QDir(home.folder().universesPath()).filePath(fileName),
              QJsonDocument(QJsonObject{{"id", idText(id)}, {"name", name}}).toJson());
    return id;
}

QStringList headerNames(const QList<ZozuvuzezUniverse::Header>& headers)
{
    QStringList names;
    for (const auto& header : headers)
        names.append(header.name);
    return names;
}

using test::fileBytes;

// Every file under the documents folder with its content, to show that nothing changed.
QMap<QString, QByteArray> snapshot(const test::TempHome& home)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(home.documents(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QLatin1String("settings.ini")))
            files.insert(path, fileBytes(path));
    }
    return files;
}

QString lastUniverse(test::TempHome& home)
{
    return home.settings().value("lastUniverseID").toString();
}

} // namespace

TEST(UniverseManager, FirstStartCreatesMyUniverse)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    EXPECT_EQ(store.current()->name(), "My Universe");
    EXPECT_TRUE(QFile::exists(home.folder().filePath(store.current()->id())));
    EXPECT_EQ(lastUniverse(home), idText(store.current()->id()));
    EXPECT_TRUE(home.settings().value("didMigrateToUniverses").toBool());
    const QJsonObject written =
        QJsonDocument::fromJson(fileBytes(home.folder().filePath(store.current()->id()))).object();
    EXPECT_EQ(written.keys(),
              (QStringList{"data", "factionLists", "factions", "hiddenLabelCategories", "id",
                           "name", "nebulae", "regions", "rutters", "starmapLabels"}));
    EXPECT_EQ(written.value("name").toString(), "My Universe");
    ASSERT_EQ(store.headers().size(), 1);
    EXPECT_EQ(store.headers().first().id, store.current()->id());
    EXPECT_FALSE(store.loadError());

    // The next start reopens it.
    const QUuid first = store.current()->id();
    UniverseManager again(home.folder(), home.settings());
    EXPECT_EQ(again.current()->id(), first);
}

TEST(UniverseManager, StartUpFallbacks)
{
    struct Case {
        const char* what;
        QString lastUniverseID;   // "" for none; "<beta>" for Beta's id, "<alpha>" for Alpha's
        QStringList corrupt;      // of "Alpha" and "Beta"
        const char* expected;     // name of the universe that opens
    };
    const Case cases[] = {
        {"stored id", "<beta>", {}, "Beta"},
        {"stored id in lower case", "<beta-lower>", {}, "Beta"},
        {"no stored id", "", {}, "Alpha"},
        {"not a UUID", "banana", {}, "Alpha"},
        {"dangling id", "<dangling>", {}, "Alpha"},
        // The first universe that can be read opens; "My Universe" only when none can.
        {"first header unreadable", "", {"Alpha"}, "Beta"},
        {"stored universe unreadable", "<beta>", {"Beta"}, "Alpha"},
        {"stored and first unreadable", "<beta>", {"Beta", "Alpha"}, "My Universe"},
        {"every universe unreadable", "", {"Alpha", "Beta"}, "My Universe"},
        // The first listed universe is the one that failed: tried and reported once.
        {"stored universe is the first and unreadable", "<alpha>", {"Alpha"}, "Beta"},
    };
    for (const Case& c : cases) {
        test::TempHome home;
        home.settings().setValue("didMigrateToUniverses", true);
        const QUuid alpha = writeUniverse(home, "Alpha");
        const QUuid beta = writeUniverse(home, "Beta");
        const QMap<QString, QUuid> ids{{"Alpha", alpha}, {"Beta", beta}};
        for (const QString& name : c.corrupt)
            writeFile(home.folder().filePath(ids[name]),
                      QJsonDocument(QJsonObject{{"id", idText(ids[name])}, {"name", name},
                                                {"data", "broken"}}).toJson());
        QString stored = c.lastUniverseID;
        stored.replace("<beta>", idText(beta));
        stored.replace("<alpha>", idText(alpha));
        stored.replace("<beta-lower>", idText(beta).toLower());
        stored.replace("<dangling>", idText(QUuid::createUuid()));
        if (!stored.isEmpty())
            home.settings().setValue("lastUniverseID", stored);

        testing::internal::CaptureStdout();
        UniverseManager store(home.folder(), home.settings());
        const QString printed = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_EQ(store.current()->name(), c.expected) << c.what;
        EXPECT_EQ(lastUniverse(home), idText(store.current()->id())) << c.what;

        // A universe that is there but cannot be opened is reported as a failed open is, in the
        // order it was tried; a universe whose file is gone is passed over without a word.
        QStringList expectedLines;
        QList<UniverseManager::FileFailure> failures;
        for (const QString& name : c.corrupt) {
            expectedLines << "Failed to load universe " + idText(ids[name]) + ": ";
            failures << UniverseManager::FileFailure{home.folder().filePath(ids[name]), {}};
        }
        const QStringList lines = printed.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), expectedLines.size()) << c.what << ": " << printed.toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(expectedLines[i]) && lines[i].size() > expectedLines[i].size())
                << c.what << ": " << lines[i].toStdString();
        if (c.corrupt.isEmpty())
            EXPECT_FALSE(store.loadError()) << c.what;
        else
            EXPECT_EQ(store.loadError(), UniverseManager::loadErrorText) << c.what;
        ASSERT_EQ(store.loadFailures().size(), failures.size()) << c.what;
        for (qsizetype i = 0; i < failures.size(); ++i) {
            EXPECT_EQ(store.loadFailures()[i].filePath, failures[i].filePath) << c.what;
            EXPECT_FALSE(store.loadFailures()[i].reason.isEmpty()) << c.what;
        }
        // The unreadable file stays where it was.
        EXPECT_TRUE(QFile::exists(home.folder().filePath(alpha))) << c.what;
    }
}

TEST(UniverseManager, OpenSwitchesAndRemembers)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    const QUuid other = writeUniverse(home, "Other");
    QSignalSpy changed(&store, &UniverseManager::currentChanged);

    store.open(other);
    EXPECT_EQ(store.current()->id(), other);
    EXPECT_EQ(lastUniverse(home), idText(other));
    EXPECT_EQ(changed.size(), 1);

    // Opening the current universe reads nothing, even when its file changed.
    QFile::remove(home.folder().filePath(other));
    store.open(other);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(store.loadError());
}

TEST(UniverseManager, FailedOpenSetsLoadErrorAndPrints)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    const QUuid current = store.current()->id();
    const QUuid broken = QUuid::createUuid();
    writeFile(home.folder().filePath(broken),
              QJsonDocument(QJsonObject{{"id", idText(broken)}, {"name", "Broken"},
                                        {"factions", QJsonObject{}}}).toJson());

    testing::internal::CaptureStdout();
    store.open(broken);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(store.loadError(), QString("Couldn\u2019t open that universe \u2014 its file may be corrupt."));
    EXPECT_EQ(printed.rfind("Failed to load universe " + idText(broken).toStdString() + ": ", 0), 0u)
        << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
    EXPECT_EQ(store.current()->id(), current);
    EXPECT_EQ(lastUniverse(home), idText(current));
    EXPECT_EQ(headerNames(store.headers()), QStringList{"My Universe"});

    // A missing file fails the same way; a later good open clears the error.
    store.open(QUuid::createUuid());
    EXPECT_TRUE(store.loadError());
    const QUuid good = writeUniverse(home, "Good");
    store.open(good);
    EXPECT_FALSE(store.loadError());
}

TEST(UniverseManager, CreateAndRenameTrimNames)
{
    struct Case { QString typed; QString expected; };
    const Case cases[] = {
        {"", "Untitled Universe"},
        {"   ", "Untitled Universe"},
        {"  Spinward Marches \n", "Spinward Marches"},
        {"\tDeneb", "Deneb"},
    };
    for (const Case& c : cases) {
        test::TempHome home;
        UniverseManager store(home.folder(), home.settings());
        const QUuid first = store.current()->id();
        store.create(c.typed);
        EXPECT_EQ(store.current()->name(), c.expected);
        EXPECT_NE(store.current()->id(), first);
        EXPECT_EQ(lastUniverse(home), idText(store.current()->id()));
        EXPECT_TRUE(QFile::exists(home.folder().filePath(store.current()->id())));
        EXPECT_EQ(store.headers().size(), 2);

        store.renameCurrent(c.typed + "x");
        EXPECT_EQ(store.current()->name(), (c.typed + "x").trimmed());
        store.renameCurrent(c.typed);
        EXPECT_EQ(store.current()->name(), c.expected);
        EXPECT_TRUE(headerNames(store.headers()).contains(c.expected));
    }
}

TEST(UniverseManager, CreatingADuplicateNameListsBoth)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    store.create("My Universe");
    EXPECT_EQ(headerNames(store.headers()), (QStringList{"My Universe", "My Universe"}));
}

TEST(UniverseManager, DeleteAnotherUniverse)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    const QUuid current = store.current()->id();
    const QUuid other = writeUniverse(home, "Other");
    store.create("Third");
    store.open(current);
    store.deleteUniverse(other);
    EXPECT_EQ(store.current()->id(), current);
    EXPECT_EQ(headerNames(store.headers()), (QStringList{"My Universe", "Third"}));
    EXPECT_FALSE(QFile::exists(home.folder().filePath(other)));
}

TEST(UniverseManager, DeleteTheCurrentUniverse)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    store.create("Zeta");
    store.create("Beta");
    store.deleteUniverse(store.current()->id());
    // The first remaining universe by name becomes current.
    EXPECT_EQ(store.current()->name(), "My Universe");
    EXPECT_EQ(lastUniverse(home), idText(store.current()->id()));
    EXPECT_EQ(headerNames(store.headers()), (QStringList{"My Universe", "Zeta"}));

    store.deleteUniverse(store.current()->id());
    store.deleteUniverse(store.current()->id());
    // The last one gone: a new "My Universe" is created and listed alone.
    EXPECT_EQ(store.current()->name(), "My Universe");
    ASSERT_EQ(store.headers().size(), 1);
    EXPECT_EQ(store.headers().first().id, store.current()->id());
}

TEST(UniverseManager, HeadersInLocalizedStandardOrder)
{
    test::TempHome home;
    writeUniverse(home, "Sector 10");
    writeUniverse(home, "sector 2");
    writeUniverse(home, "Alpha");
    writeUniverse(home, "Upper", "UPPER.JSON");
    writeUniverse(home, "Double", "double.json.bak");
    writeUniverse(home, "Hidden", ".hidden.json");
    writeFile(QDir(home.folder().universesPath()).filePath("notes.json"), "[1, 2]");
    writeFile(QDir(home.folder().universesPath()).filePath("broken.json"), "{");
    EXPECT_EQ(headerNames(UniverseManager::refreshHeaders(home.folder())),
              (QStringList{"Alpha", "Hidden", "sector 2", "Sector 10"}));
    EXPECT_TRUE(UniverseManager::refreshHeaders(UniverseFolder(home.documents() + "/none")).isEmpty());
}

TEST(UniverseManager, MigratesTheLegacyFileOnce)
{
    struct Case { const char* legacyName; const char* expected; };
    const Case cases[] = {
        {"Untitled Universe", "My Universe"},
        {"", "My Universe"},
        {"Old Campaign", "Old Campaign"},
    };
    for (const Case& c : cases) {
        test::TempHome home;
        const QUuid legacyId = QUuid::createUuid();
        const QByteArray legacy =
            QJsonDocument(QJsonObject{{"id", idText(legacyId)}, {"name", c.legacyName}}).toJson();
        writeFile(home.folder().legacyFilePath(), legacy);

        UniverseManager store(home.folder(), home.settings());
        EXPECT_EQ(store.current()->id(), legacyId) << c.legacyName;
        EXPECT_EQ(store.current()->name(), c.expected) << c.legacyName;
        EXPECT_TRUE(home.settings().value("didMigrateToUniverses").toBool());
        QFile kept(home.folder().legacyFilePath());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), legacy);
    }
}

TEST(UniverseManager, MigrationSkipsWhenUniversesExistOrFlagIsSet)
{
    {
        test::TempHome home;
        writeUniverse(home, "Existing");
        writeFile(home.folder().legacyFilePath(), R"({"name": "Legacy"})");
        UniverseManager store(home.folder(), home.settings());
        EXPECT_EQ(store.current()->name(), "Existing");
        EXPECT_EQ(store.headers().size(), 1);
        EXPECT_TRUE(home.settings().value("didMigrateToUniverses").toBool());
    }
    {
        test::TempHome home;
        home.settings().setValue("didMigrateToUniverses", true);
        writeFile(home.folder().legacyFilePath(), R"({"name": "Legacy"})");
        UniverseManager store(home.folder(), home.settings());
        EXPECT_EQ(store.current()->name(), "My Universe");
    }
    {
        // An unreadable legacy file is given up on for good, without a message.
        test::TempHome home;
        writeFile(home.folder().legacyFilePath(), R"({"data": 7})");
        testing::internal::CaptureStdout();
        UniverseManager store(home.folder(), home.settings());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(store.current()->name(), "My Universe");
        EXPECT_TRUE(home.settings().value("didMigrateToUniverses").toBool());
    }
}

TEST(UniverseManager, FailedMigrationSaveIsRetriedNextStart)
{
    test::TempHome home;
    const QUuid legacyId = QUuid::createUuid();
    writeFile(home.folder().legacyFilePath(),
              QJsonDocument(QJsonObject{{"id", idText(legacyId)}, {"name", "Legacy"}}).toJson());
    // A folder in the way of the migrated file makes its save fail.
    QDir().mkpath(home.folder().filePath(legacyId));
    testing::internal::CaptureStdout();
    UniverseManager::migrateIfNeeded(home.folder(), home.settings());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Failed to save ZozuvuzezUniverse to "),
              std::string::npos);
    EXPECT_FALSE(home.settings().value("didMigrateToUniverses").toBool());

    QDir(home.folder().filePath(legacyId)).removeRecursively();
    UniverseManager store(home.folder(), home.settings());
    EXPECT_EQ(store.current()->id(), legacyId);
    EXPECT_EQ(store.current()->name(), "Legacy");
}

TEST(UniverseManager, CopiedFileWithAnotherIdOpensAndDeletes)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    const QUuid copied = writeUniverse(home, "Copy", "copy of universe.json");
    store.create("Refresh");
    const QUuid refreshed = store.current()->id();

    store.open(copied);
    EXPECT_FALSE(store.loadError());
    EXPECT_EQ(store.current()->id(), copied);
    EXPECT_EQ(store.current()->name(), "Copy");

    store.open(refreshed);
    store.deleteUniverse(copied);
    EXPECT_FALSE(QFile::exists(QDir(home.folder().universesPath()).filePath("copy of universe.json")));
    EXPECT_FALSE(headerNames(store.headers()).contains("Copy"));
}

TEST(HeaderCache, RereadsAFileThatChanged)
{
    test::TempHome home;
    HeaderCache cache;
    const QString path = QDir(home.folder().universesPath()).filePath("a.json");
    const QUuid id = QUuid::createUuid();
    writeFile(path, QJsonDocument(QJsonObject{{"id", idText(id)}, {"name", "Alpha"}}).toJson());
    ASSERT_TRUE(cache.header(path));
    EXPECT_EQ(cache.header(path)->name, "Alpha");

    // Same size, other content, a later modification time.
    writeFile(path, QJsonDocument(QJsonObject{{"id", idText(id)}, {"name", "Omega"}}).toJson());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    file.close();
    ASSERT_TRUE(cache.header(path));
    EXPECT_EQ(cache.header(path)->name, "Omega");

    writeFile(path, "{");
    EXPECT_FALSE(cache.header(path));
    QFile::remove(path);
    EXPECT_FALSE(cache.header(path));
}

TEST(HeaderCache, KeptAcrossRunsAndTakesWhatThisProgramWrote)
{
    test::TempHome home;
    const QDir universes(home.folder().universesPath());
    const QString good = universes.filePath("good.json");
    const QString bad = universes.filePath("bad.json");
    const QUuid id = QUuid::createUuid();
    writeFile(good, QJsonDocument(QJsonObject{{"id", idText(id)}, {"name", "Alpha"}}).toJson());
    writeFile(bad, "{\"id\": 1}");

    HeaderCache first;
    ASSERT_TRUE(first.header(good));
    EXPECT_FALSE(first.header(bad));
    EXPECT_EQ(first.filesRead(), 2);

    // A later run starts from the kept entries and reads neither file, readable or not.
    HeaderCache later = HeaderCache::fromVariant(first.toVariant());
    ASSERT_TRUE(later.header(good));
    EXPECT_EQ(later.header(good)->id, id);
    EXPECT_EQ(later.header(good)->name, "Alpha");
    EXPECT_EQ(later.header(good)->filePath, good);
    EXPECT_FALSE(later.header(bad));
    EXPECT_EQ(later.filesRead(), 0);
    EXPECT_EQ(later.toVariant(), first.toVariant());

    // A file written by this program is known without reading it; one changed afterwards is read.
    ZozuvuzezUniverse universe(home.folder());
    universe.setName("Written");
    ASSERT_TRUE(universe.save());
    later.remember(universe.filePath(), {universe.id(), universe.name(), {}});
    ASSERT_TRUE(later.header(universe.filePath()));
    EXPECT_EQ(later.header(universe.filePath())->name, "Written");
    EXPECT_EQ(later.filesRead(), 0);
    writeFile(universe.filePath(), "not a universe at all");
    EXPECT_FALSE(later.header(universe.filePath()));
    EXPECT_EQ(later.filesRead(), 1);

    // Forgotten files are read again; a value that is not a cache gives an empty one.
    later.retainOnly({good});
    EXPECT_FALSE(later.header(bad));
    EXPECT_EQ(later.filesRead(), 2);
    const QVariant junks[] = {
        QVariant(), QVariant(42), QVariant(QVariantList{QVariant("x")}), QString("[{"),
        QString("[{\"path\": \"%1\", \"size\": \"big\", \"modified\": 0, \"statusChanged\": 0}]")
            .arg(good)};
    for (const QVariant& junk : junks) {
        HeaderCache fresh = HeaderCache::fromVariant(junk);
        EXPECT_TRUE(fresh.header(good));
        EXPECT_EQ(fresh.filesRead(), 1);
    }
}

TEST(HeaderCache, KeepsItsIdentifiersInUpperCaseAndReadsThoseOfEarlierRuns)
{
    test::TempHome home;
    const QString path = QDir(home.folder().universesPath()).filePath("a.json");
    const QUuid id = QUuid::createUuid();
    writeFile(path, QJsonDocument(QJsonObject{{"id", idText(id)}, {"name", "Alpha"}}).toJson());
    HeaderCache first;
    ASSERT_TRUE(first.header(path));
    const QString kept = first.toVariant().toString();
    EXPECT_TRUE(kept.contains(idText(id))) << kept.toStdString();

    // Earlier runs kept the identifier in lower case: such an entry still spares the read. An
    // entry whose identifier is in no form this program writes is read again, never lost.
    const QString lower = id.toString(QUuid::WithoutBraces);
    const struct {
        QString id;
        int filesRead;
    } cases[] = {{lower, 0}, {id.toString(QUuid::WithBraces), 1},
                 {QStringLiteral("00000000-0000-0000-0000-000000000000"), 1}};
    for (const auto& c : cases) {
        QString earlier = kept;
        earlier.replace(idText(id), c.id);
        HeaderCache later = HeaderCache::fromVariant(earlier);
        ASSERT_TRUE(later.header(path)) << c.id.toStdString();
        EXPECT_EQ(later.header(path)->id, id);
        EXPECT_EQ(later.header(path)->name, "Alpha");
        EXPECT_EQ(later.filesRead(), c.filesRead) << c.id.toStdString();
    }
}

TEST(UniverseManager, HeadersOfALaterRunFollowChangesMadeBetweenRuns)
{
    test::TempHome home;
    QUuid mine;
    QUuid beta;
    {
        UniverseManager store(home.folder(), home.settings());
        mine = store.current()->id();
        store.create("Beta");
        beta = store.current()->id();
        store.open(mine);
        // A save of the current universe shows in the next listing.
        store.current()->setName("Aleph");
        ASSERT_TRUE(store.current()->save());
        store.create("Gamma");
        EXPECT_EQ(headerNames(store.headers()), QStringList({"Aleph", "Beta", "Gamma"}));
    }
    // Between runs, another program renames Beta and removes Gamma's file.
    const QString betaPath = home.folder().filePath(beta);
    writeFile(betaPath, QJsonDocument(QJsonObject{{"id", idText(beta)}, {"name", "Zeta"}}).toJson());
    QFile file(betaPath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    file.close();
    for (const auto& header : UniverseManager::refreshHeaders(home.folder()))
        if (header.name == "Gamma")
            QFile::remove(header.filePath);

    // The last universe is gone, so the first listed one opens.
    UniverseManager later(home.folder(), home.settings());
    EXPECT_EQ(headerNames(later.headers()), QStringList({"Aleph", "Zeta"}));
    EXPECT_EQ(later.current()->id(), mine);
}

TEST(UniverseManager, BadFilesAreReportedAndChangeNothing)
{
    const QByteArray good =
        QJsonDocument(QJsonObject{{"id", "3F2504E0-4F89-11D3-9A0C-0305E82C3301"},
                                  {"name", "Spinward"},
                                  {"hiddenLabelCategories", QJsonArray{"trade"}}}).toJson();
    struct Case { const char* what; QByteArray bytes; };
    const Case cases[] = {
        {"corrupt", QByteArray(good).replace(':', ';')},
        {"truncated", good.left(good.size() / 2)},
        {"empty", QByteArray()},
        {"not UTF-8", QByteArray(good).replace("Spinward", "Spin\xff\xfeward")},
        {"binary", QByteArray("\x00\x01\x02{\x00}", 6)},
    };
    for (const Case& c : cases) {
        test::TempHome home;
        UniverseManager store(home.folder(), home.settings());
        const QUuid current = store.current()->id();
        const QUuid bad = QUuid::createUuid();
        writeFile(home.folder().filePath(bad), c.bytes);
        const auto before = snapshot(home);

        testing::internal::CaptureStdout();
        store.open(bad);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(store.loadError(), UniverseManager::loadErrorText) << c.what;
        EXPECT_EQ(printed.rfind("Failed to load universe " + idText(bad).toStdString() + ": ", 0),
                  0u) << c.what << ": " << printed;
        EXPECT_EQ(store.current()->id(), current) << c.what;
        EXPECT_EQ(lastUniverse(home), idText(current)) << c.what;
        EXPECT_EQ(snapshot(home), before) << c.what;

        ASSERT_EQ(store.loadFailures().size(), 1) << c.what;
        EXPECT_EQ(store.loadFailures()[0].filePath, home.folder().filePath(bad)) << c.what;
        EXPECT_TRUE(printed.find(store.loadFailures()[0].reason.toStdString()) != std::string::npos)
            << c.what << ": " << printed;

        // Named as the last universe, the same file is passed over at start and reported.
        home.settings().setValue("lastUniverseID", idText(bad));
        testing::internal::CaptureStdout();
        UniverseManager again(home.folder(), home.settings());
        const QString atStart = QString::fromStdString(testing::internal::GetCapturedStdout());
        EXPECT_TRUE(atStart.startsWith("Failed to load universe " + idText(bad) + ": "))
            << c.what << ": " << atStart.toStdString();
        EXPECT_EQ(again.loadError(), UniverseManager::loadErrorText) << c.what;
        EXPECT_EQ(again.current()->id(), current) << c.what;
        EXPECT_EQ(fileBytes(home.folder().filePath(bad)), c.bytes) << c.what;
    }
}

TEST(UniverseManager, OpenPrefersTheUniverseOwnFileOverACopy)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    const QUuid first = store.current()->id();
    store.create("Zulu");
    const QUuid id = store.current()->id();
    // An older copy of the same universe under another file name, listed before it.
    writeFile(QDir(home.folder().universesPath()).filePath("backup.json"),
              QJsonDocument(QJsonObject{{"id", idText(id)}, {"name", "Aardvark"}}).toJson());
    store.create("Refresh");
    ASSERT_EQ(headerNames(store.headers()), (QStringList{"Aardvark", "My Universe", "Refresh", "Zulu"}));

    store.open(id);
    EXPECT_EQ(store.current()->name(), "Zulu");

    // Without its own file, the copy is what there is to open.
    store.open(first);
    QFile::remove(home.folder().filePath(id));
    store.create("Again");
    store.open(id);
    EXPECT_FALSE(store.loadError());
    EXPECT_EQ(store.current()->name(), "Aardvark");
}

TEST(UniverseManager, ListingNamesTheFilesItCannotRead)
{
    const QByteArray good = QJsonDocument(QJsonObject{{"id", "3F2504E0-4F89-11D3-9A0C-0305E82C3301"},
                                                      {"name", "Spinward"}}).toJson();
    struct Case { const char* file; QByteArray bytes; };
    const Case cases[] = {
        {"empty.json", QByteArray()},
        {"truncated.json", good.left(good.size() / 2)},
        {"latin1.json", QByteArray(good).replace("Spinward", "Spin\xe9ward")},
        {"list.json", "[1, 2]"},
        {"binary.json", QByteArray("\x00\x01\x02{\x00}", 6)},
    };
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    EXPECT_TRUE(store.unreadableFiles().isEmpty());
    QSignalSpy changed(&store, &UniverseManager::unreadableFilesChanged);

    const QDir folder(home.folder().universesPath());
    QStringList expected;
    for (const Case& c : cases) {
        writeFile(folder.filePath(c.file), c.bytes);
        expected << folder.filePath(c.file);
    }
    // Not universe files, and not reported: another extension, a folder.
    writeFile(folder.filePath("notes.txt"), "{");
    ASSERT_TRUE(folder.mkdir("folder.json"));
    if (geteuid() != 0) {
        writeFile(folder.filePath("locked.json"), good);
        ASSERT_TRUE(QFile::setPermissions(folder.filePath("locked.json"), QFileDevice::WriteOwner));
        expected << folder.filePath("locked.json");
    }
    expected.sort();

    QStringList reported;
    const QList<ZozuvuzezUniverse::Header> headers = UniverseManager::refreshHeaders(home.folder(), nullptr, &reported);
    EXPECT_EQ(headerNames(headers), QStringList{"My Universe"});
    EXPECT_EQ(reported, expected);

    // The store's own listing keeps them, and tells when they change.
    store.create("Second");
    EXPECT_EQ(headerNames(store.headers()), (QStringList{"My Universe", "Second"}));
    EXPECT_EQ(store.unreadableFiles(), expected);
    EXPECT_EQ(changed.size(), 1);
    store.renameCurrent("Second");
    EXPECT_EQ(changed.size(), 1);

    // Mended, a file is listed again and no longer reported; the next run knows the rest at once.
    writeFile(folder.filePath("truncated.json"), good);
    store.renameCurrent("Third");
    expected.removeOne(folder.filePath("truncated.json"));
    EXPECT_EQ(store.unreadableFiles(), expected);
    EXPECT_EQ(changed.size(), 2);
    EXPECT_TRUE(headerNames(store.headers()).contains("Spinward"));
    UniverseManager later(home.folder(), home.settings());
    EXPECT_EQ(later.unreadableFiles(), expected);
}

TEST(UniverseManager, DeleteThatCannotRemoveTheFileKeepsTheUniverse)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    const QUuid first = store.current()->id();
    store.create("Doomed");
    const QUuid doomed = store.current()->id();
    QSignalSpy failed(&store, &UniverseManager::deleteFailed);
    QSignalSpy changed(&store, &UniverseManager::currentChanged);
    {
        test::ReadOnlyFolder readOnly(home.folder().universesPath());
        if (!readOnly.active())
            GTEST_SKIP() << "this file system cannot make a folder read-only for this user";

        // The current universe, then another one.
        for (const QUuid& id : {doomed, first}) {
            store.deleteUniverse(id);
            ASSERT_EQ(failed.size(), 1);
            const QList<QVariant> report = failed.takeFirst();
            EXPECT_EQ(report.at(0).toUuid(), id);
            EXPECT_EQ(report.at(1).toString(), home.folder().filePath(id));
            EXPECT_FALSE(report.at(2).toString().isEmpty());
            EXPECT_TRUE(QFile::exists(home.folder().filePath(id)));
            EXPECT_EQ(store.current()->id(), doomed);
            EXPECT_EQ(changed.size(), 0);
            EXPECT_EQ(headerNames(store.headers()), (QStringList{"Doomed", "My Universe"}));
            EXPECT_EQ(lastUniverse(home), idText(doomed));
        }
    }
    // A universe whose file is already gone is deleted without a report.
    QFile::remove(home.folder().filePath(doomed));
    store.deleteUniverse(doomed);
    EXPECT_EQ(failed.size(), 0);
    EXPECT_EQ(store.current()->id(), first);
}

// A new universe whose file could not be written is no universe the next start can open: the one
// before it stays the last one until a save writes the new one's file.
TEST(UniverseManager, ANewUniverseIsRememberedOnceItHasAFile)
{
    test::TempHome home;
    UniverseManager store(home.folder(), home.settings());
    const QUuid first = store.current()->id();
    ASSERT_EQ(lastUniverse(home), idText(first));
    {
        test::ReadOnlyFolder readOnly(home.folder().universesPath());
        if (!readOnly.active())
            GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
        testing::internal::CaptureStdout();
        store.create(QStringLiteral("Unwritten"));
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(store.current()->lastSaveFailure());
        EXPECT_NE(store.current()->id(), first);
        EXPECT_EQ(lastUniverse(home), idText(first));
        EXPECT_EQ(UniverseManager(home.folder(), home.settings()).current()->id(), first);
    }
    const QUuid unwritten = store.current()->id();
    ASSERT_TRUE(store.current()->save());
    EXPECT_EQ(lastUniverse(home), idText(unwritten));
}

// A folder that can be written but not listed (mode 333) hides the universes in it. The program
// says so and why, opens the last universe by its path when it can, and makes no file there on
// its own: a start that has nothing to open works on a universe in memory, whose saves are
// refused while the folder cannot be listed.
TEST(UniverseManager, AFolderThatCannotBeListedIsReportedAndGetsNoNewFile)
{
    struct Case {
        const char* what;
        bool lastIsBeta;           // "lastUniverseID" names Beta
        bool betaCorrupt;
        bool legacyWaiting;        // the older single file is there, not yet migrated
        const char* expected;      // the universe that becomes current
    };
    const Case cases[] = {
        {"no last universe", false, false, false, "My Universe"},
        {"the last universe opens by its path", true, false, false, "Beta"},
        {"the last universe cannot be read", true, true, false, "My Universe"},
        {"a legacy file waits for its migration", false, false, true, "My Universe"},
    };
    for (const Case& c : cases) {
        test::TempHome home;
        home.settings().setValue("didMigrateToUniverses", !c.legacyWaiting);
        writeUniverse(home, "Alpha");
        const QUuid beta = writeUniverse(home, "Beta");
        if (c.betaCorrupt)
            writeFile(home.folder().filePath(beta), R"({"id": ")" + idText(beta).toUtf8() + R"(", "data": 7})");
        if (c.lastIsBeta)
            home.settings().setValue("lastUniverseID", idText(beta));
        if (c.legacyWaiting)
            writeFile(home.folder().legacyFilePath(), R"({"name": "Legacy"})");
        const QMap<QString, QByteArray> before = snapshot(home);
        const QString last = lastUniverse(home);

        test::UnlistedFolder unlisted(home.folder().universesPath());
        if (!unlisted.active())
            GTEST_SKIP() << "this file system cannot make a folder unlistable for this user";
        for (int start = 0; start < 2; ++start) {
            testing::internal::CaptureStdout();
            UniverseManager store(home.folder(), home.settings());
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(store.listingError(), QStringLiteral("Permission denied")) << c.what;
            EXPECT_EQ(store.current()->name(), c.expected) << c.what;
            EXPECT_TRUE(store.headers().isEmpty()) << c.what;
            EXPECT_TRUE(store.unreadableFiles().isEmpty()) << c.what;
            // The last universe stays the one to try first; a broken one is reported as ever.
            EXPECT_EQ(lastUniverse(home), last) << c.what;
            EXPECT_EQ(store.loadError().has_value(), c.betaCorrupt) << c.what;
            EXPECT_EQ(home.settings().value("didMigrateToUniverses").toBool(), !c.legacyWaiting) << c.what;
            if (c.expected == std::string("Beta"))
                continue;
            // The universe in memory is not written, and its saves say why.
            ZozuvuzezUniverse& universe = *store.current();
            EXPECT_FALSE(universe.lastSaveFailure()) << c.what;
            testing::internal::CaptureStdout();
            EXPECT_FALSE(universe.save()) << c.what;
            testing::internal::GetCapturedStdout();
            ASSERT_TRUE(universe.lastSaveFailure()) << c.what;
            EXPECT_EQ(universe.lastSaveFailure()->filePath, home.folder().filePath(universe.id())) << c.what;
            EXPECT_TRUE(universe.lastSaveFailure()->reason.endsWith(QStringLiteral(": Permission denied")))
                << c.what << ": " << universe.lastSaveFailure()->reason.toStdString();
            EXPECT_FALSE(QFile::exists(universe.filePath())) << c.what;
        }
        unlisted.restore();
        EXPECT_EQ(snapshot(home), before) << c.what;
    }
}

// A listing after a create, rename or delete that fails says so, and takes nothing from what the
// store knows of the files; the next listing that works clears it.
TEST(UniverseManager, ALaterListingThatFailsIsReported)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    const QUuid alpha = writeUniverse(home, "Alpha");
    UniverseManager store(home.folder(), home.settings());
    ASSERT_EQ(store.current()->id(), alpha);
    EXPECT_FALSE(store.listingError());
    QSignalSpy changed(&store, &UniverseManager::listingErrorChanged);
    QSignalSpy headersChanged(&store, &UniverseManager::headersChanged);
    {
        test::UnlistedFolder unlisted(home.folder().universesPath());
        if (!unlisted.active())
            GTEST_SKIP() << "this file system cannot make a folder unlistable for this user";

        // The universe's own file is written in place.
        store.renameCurrent("Gamma");
        EXPECT_EQ(store.listingError(), QStringLiteral("Permission denied"));
        EXPECT_EQ(changed.size(), 1);
        EXPECT_TRUE(store.headers().isEmpty());
        EXPECT_EQ(headersChanged.size(), 1);
        EXPECT_EQ(store.current()->lastSaveFailure(), std::nullopt);
        // The headers the store knows are kept for the listing that works.
        HeaderCache cache = HeaderCache::fromVariant(home.settings().value("universeHeaderCache"));
        EXPECT_EQ(cache.header(home.folder().filePath(alpha))->name, "Gamma");
        EXPECT_EQ(cache.filesRead(), 0);

        // A new universe is not written where it would be out of sight.
        testing::internal::CaptureStdout();
        store.create("Delta");
        testing::internal::GetCapturedStdout();
        const QUuid delta = store.current()->id();
        EXPECT_EQ(store.current()->name(), "Delta");
        ASSERT_TRUE(store.current()->lastSaveFailure());
        EXPECT_FALSE(QFile::exists(home.folder().filePath(delta)));

        // Deleting it leaves a universe in memory, as a start would.
        store.deleteUniverse(delta);
        EXPECT_EQ(store.current()->name(), "My Universe");
        EXPECT_FALSE(store.current()->lastSaveFailure());
        EXPECT_FALSE(QFile::exists(store.current()->filePath()));
        EXPECT_EQ(store.listingError(), QStringLiteral("Permission denied"));
        EXPECT_EQ(changed.size(), 1);
    }
    EXPECT_TRUE(store.current()->save());
    store.renameCurrent("Epsilon");
    EXPECT_FALSE(store.listingError());
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(headerNames(store.headers()), (QStringList{"Epsilon", "Gamma"}));
}

// A folder that could not be listed at the start and can be again (chmod 755): the first save
// that goes through lists it, clears the error and remembers the universe, which the next start
// opens even where the folder cannot be listed once more.
TEST(UniverseManager, AFolderListableAgainIsListedAtTheNextSave)
{
    const struct {
        const char* what;
        bool lastIsBeta;
        const char* current;
        QStringList listed;
    } cases[] = {
        {"no last universe: one in memory", false, "My Universe", {"Alpha", "Beta", "My Universe"}},
        {"the last universe, opened by its path", true, "Beta", {"Alpha", "Beta"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        home.settings().setValue("didMigrateToUniverses", true);
        writeUniverse(home, "Alpha");
        const QUuid beta = writeUniverse(home, "Beta");
        if (c.lastIsBeta)
            home.settings().setValue("lastUniverseID", idText(beta));

        test::UnlistedFolder unlisted(home.folder().universesPath());
        if (!unlisted.active())
            GTEST_SKIP() << "this file system cannot make a folder unlistable for this user";
        testing::internal::CaptureStdout();
        UniverseManager store(home.folder(), home.settings());
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(store.listingError(), QStringLiteral("Permission denied"));
        ASSERT_EQ(store.current()->name(), c.current);
        QSignalSpy errorChanged(&store, &UniverseManager::listingErrorChanged);
        QSignalSpy headersChanged(&store, &UniverseManager::headersChanged);

        unlisted.restore();
        EXPECT_TRUE(store.current()->save());
        EXPECT_EQ(store.listingError(), std::nullopt);
        EXPECT_EQ(errorChanged.size(), 1);
        EXPECT_EQ(headersChanged.size(), 1);
        EXPECT_EQ(headerNames(store.headers()), c.listed);
        const QUuid saved = store.current()->id();
        EXPECT_EQ(lastUniverse(home), idText(saved));

        test::UnlistedFolder again(home.folder().universesPath());
        ASSERT_TRUE(again.active());
        testing::internal::CaptureStdout();
        UniverseManager next(home.folder(), home.settings());
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(next.listingError(), QStringLiteral("Permission denied"));
        EXPECT_EQ(next.current()->id(), saved);
        EXPECT_EQ(next.current()->name(), c.current);
    }
}

namespace {

// Runs `work` on a thread of its own; when it is not done within the time, opens and closes
// each pipe for writing (which ends a read blocked on it) until it is, and reports false.
bool finishesWithoutBlocking(const std::function<void()>& work, const QStringList& pipes)
{
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return true;
    for (int round = 0; round < 1000 && done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready;
         ++round) {
        for (const QString& pipe : pipes) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    done.wait();
    return false;
}

} // namespace

TEST(UniverseManager, PipesAndOtherEntriesThatAreNoFilesAreNeverRead)
{
    enum class Where { listed, lastUniverse, legacy };
    const Where places[] = {Where::listed, Where::lastUniverse, Where::legacy};
    for (const Where where : places) {
        test::TempHome home;
        const QUuid kept = writeUniverse(home, "Kept");
        const QUuid piped = QUuid::createUuid();
        QString pipe;
        switch (where) {
        case Where::listed:
            pipe = QDir(home.folder().universesPath()).filePath("pipe.json");
            home.settings().setValue("didMigrateToUniverses", true);
            break;
        case Where::lastUniverse:
            pipe = home.folder().filePath(piped);
            home.settings().setValue("didMigrateToUniverses", true);
            home.settings().setValue("lastUniverseID", idText(piped));
            break;
        case Where::legacy:
            QFile::remove(home.folder().filePath(kept));
            pipe = home.folder().legacyFilePath();
            break;
        }
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

        std::optional<QString> opened;
        std::optional<QStringList> headers;
        const bool finished = finishesWithoutBlocking([&] {
            UniverseManager store(home.folder(), home.settings());
            opened = store.current()->name();
            headers = headerNames(store.headers());
            store.open(piped);
        }, {pipe});
        EXPECT_TRUE(finished) << int(where);
        if (where == Where::legacy)
            EXPECT_EQ(opened, "My Universe");
        else
            EXPECT_EQ(opened, "Kept") << int(where);
        EXPECT_FALSE(headers.value_or(QStringList()).isEmpty()) << int(where);
    }
}

// Two files with one identifier (a backup beside the original) are two entries: each opens,
// renames and deletes its own file only.
TEST(UniverseManager, TwoFilesWithOneIdentifierAreTwoUniverses)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    const QUuid id = writeUniverse(home, "Original");
    const QString original = home.folder().filePath(id);
    const QString backup = QDir(home.folder().universesPath()).filePath("backup-of-original.json");
    writeFile(backup, QJsonDocument(QJsonObject{{"id", idText(id)}, {"name", "Original (backup)"}}).toJson());
    const QByteArray originalBytes = fileBytes(original);

    UniverseManager store(home.folder(), home.settings());
    ASSERT_EQ(headerNames(store.headers()), (QStringList{"Original", "Original (backup)"}));
    EXPECT_TRUE(store.isCurrentFile(original));
    const UniverseManager::Header backupEntry = store.headers()[1];
    ASSERT_EQ(backupEntry.filePath, backup);

    store.open(backupEntry);
    EXPECT_EQ(store.current()->name(), "Original (backup)");
    EXPECT_TRUE(store.isCurrentFile(backup));
    EXPECT_FALSE(store.isCurrentFile(original));
    // Back and forth by entry.
    store.open(store.headers()[0]);
    EXPECT_EQ(store.current()->name(), "Original");
    store.open(backupEntry);
    EXPECT_EQ(store.current()->name(), "Original (backup)");

    // The rename is saved into the chosen file.
    store.renameCurrent("Backup, renamed");
    EXPECT_EQ(fileBytes(original), originalBytes);
    EXPECT_TRUE(fileBytes(backup).contains("Backup, renamed"));
    EXPECT_EQ(headerNames(store.headers()), (QStringList{"Backup, renamed", "Original"}));

    // Deleting it removes that file alone; the other opens in its place.
    store.deleteUniverse(store.current()->id());
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_EQ(fileBytes(original), originalBytes);
    EXPECT_EQ(store.current()->name(), "Original");
    EXPECT_TRUE(store.isCurrentFile(original));
    EXPECT_EQ(headerNames(store.headers()), (QStringList{"Original"}));
}

// A universe opened from a file named otherwise than by its id opens again at the next start.
TEST(UniverseManager, AUniverseOpenedFromACopyOpensAgainAtTheNextStart)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    writeUniverse(home, "Alpha");
    const QUuid copied = writeUniverse(home, "Zulu copy", "zulu copy.json");
    {
        UniverseManager store(home.folder(), home.settings());
        ASSERT_EQ(store.current()->name(), "Alpha");
        store.open(copied);
        ASSERT_EQ(store.current()->name(), "Zulu copy");
        store.current()->setName("Zulu");
        ASSERT_TRUE(store.current()->save());
    }
    UniverseManager store(home.folder(), home.settings());
    EXPECT_EQ(store.current()->name(), "Zulu");
    EXPECT_FALSE(QFile::exists(home.folder().filePath(copied)));
}

// A file too large to be a universe is refused by its size, never read into memory first.
TEST(UniverseManager, OversizedFilesAreRefusedBeforeTheyAreRead)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    writeUniverse(home, "Small");
    // Sparse: it takes no room on the disk, but more than 2 GiB to read.
    const QUuid big = QUuid::createUuid();
    const QString bigPath = home.folder().filePath(big);
    writeFile(bigPath, R"({"id": ")" + idText(big).toUtf8() + R"(", "name": "Big", "data": [)");
    ASSERT_TRUE(QFile::resize(bigPath, ZozuvuzezUniverse::maxFileSize + 1));
    home.settings().setValue("lastUniverseID", idText(big));

    // A child process with room for a fraction of the file does the start and the listing.
    const pid_t pid = ::fork();
    if (pid == 0) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        testing::internal::CaptureStdout();
        UniverseManager store(home.folder(), home.settings());
        const std::string printed = testing::internal::GetCapturedStdout();
        const bool fine = store.current()->name() == "Small" && store.loadFailures().size() == 1
                          && store.loadFailures()[0].reason == ZozuvuzezUniverse::tooLargeError
                          && printed.find("the document is too large") != std::string::npos;
        ::_exit(fine ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A file just under the size limit whose text breaks off after its header, zero bytes to its end
// (as a damaged or sparse file has it), is listed as unreadable from the first fault in it, never
// read into memory whole; a small file damaged alike is listed the same way.
TEST(UniverseManager, HugeMalformedFilesAreListedAsUnreadableWithoutBeingRead)
{
    test::TempHome home;
    home.settings().setValue("didMigrateToUniverses", true);
    writeUniverse(home, "Small");
    const QDir folder(home.folder().universesPath());
    const QByteArray header = R"({"id": ")" + idText(QUuid::createUuid()).toUtf8() + R"(", "name": "Big")";
    const struct {
        const char* file;
        QByteArray text;
        qint64 size;
    } files[] = {
        // Sparse: they take no room on the disk, but 2 GiB less 4 KiB each to read.
        {"after the name.json", header, ZozuvuzezUniverse::maxFileSize + 1 - 4096},
        {"within the data.json", header + R"(, "data": [)", ZozuvuzezUniverse::maxFileSize + 1 - 4096},
        {"small.json", header + R"(, "data": [)", 4096},
    };
    QStringList expected;
    for (const auto& file : files) {
        const QString path = folder.filePath(file.file);
        writeFile(path, file.text);
        ASSERT_TRUE(QFile::resize(path, file.size));
        expected << path;
    }
    expected.sort();

    // A child process with room for a fraction of one file lists them, at start and again.
    const pid_t pid = ::fork();
    if (pid == 0) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t room = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        bool fine = false;
        // Out of memory, the child ends here rather than in the test framework.
        try {
            QStringList unreadable;
            const auto headers = UniverseManager::refreshHeaders(home.folder(), nullptr, &unreadable);
            UniverseManager store(home.folder(), home.settings());
            fine = headerNames(headers) == QStringList{"Small"} && unreadable == expected
                   && store.current()->name() == "Small"
                   && headerNames(store.headers()) == QStringList{"Small"}
                   && store.unreadableFiles() == expected && store.loadFailures().isEmpty();
        } catch (const std::bad_alloc&) {
            ::_exit(2);
        }
        ::_exit(fine ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
