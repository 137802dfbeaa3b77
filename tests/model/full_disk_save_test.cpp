// Saves on a disk that refuses the bytes: the universe file stays as it was and the failure is
// reported with the system's reason.
#include "model/json/json_writer.h"
#include "model/zozuvuzez_universe.h"
#include "support/temp_home.h"
#include "support/file_bytes.h"
#include "support/json_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <limits>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvara;

namespace {

using test::fileBytes;

// A universe whose saved text takes about `bytes` bytes.
void fillTo(ZozuvuzezUniverse& universe, qint64 bytes)
{
    QSet<QString> categories;
    for (qint64 i = 0; i * 40 < bytes; ++i)
        categories.insert(QStringLiteral("category %1").arg(i, 12, 10, QLatin1Char('0')));
    universe.setHiddenLabelCategories(std::move(categories));
}

// The length of the universe's saved text.
qint64 savedSize(const ZozuvuzezUniverse& universe)
{
    qint64 size = 0;
    json::TextWriter counter(
        [&size](const char*, qsizetype bytes) {
            size += bytes;
            return true;
        },
        std::numeric_limits<qint64>::max(), json::Indentation::tab);
    universe.writeJson(counter);
    counter.finish();
    return size;
}

struct ChildSave {
    bool exited = false;
    bool saved = true;
    QString reason;
    QString failedPath;
};

enum class Afterwards { nothing, saveUnlimited };

// Saves the universe in a child process whose files may not grow beyond `fileSizeLimit` bytes
// (none: no limit), with SIGXFSZ ignored as the application ignores it, so that the write fails
// with EFBIG. Reports what save() returned and said; then, if asked, lifts the limit and saves
// once more.
ChildSave saveInChild(ZozuvuzezUniverse& universe, std::optional<rlim_t> fileSizeLimit,
                      Afterwards afterwards = Afterwards::nothing)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit unlimited{};
        ::getrlimit(RLIMIT_FSIZE, &unlimited);
        if (fileSizeLimit) {
            const rlimit limit{*fileSizeLimit, unlimited.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const bool saved = universe.save();
        QByteArray report = saved ? "1" : "0";
        if (const auto& failure = universe.lastSaveFailure())
            report += failure->reason.toUtf8() + '\n' + failure->filePath.toUtf8();
        if (afterwards == Afterwards::saveUnlimited) {
            unlimited.rlim_cur = unlimited.rlim_max;
            if (::setrlimit(RLIMIT_FSIZE, &unlimited) != 0 || !universe.save())
                ::_exit(4);
        }
        if (::write(pipeEnds[1], report.constData(), size_t(report.size())) != report.size())
            ::_exit(3);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);

    ChildSave result;
    result.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.saved = report.startsWith('1');
    const QList<QByteArray> lines = report.mid(1).split('\n');
    result.reason = QString::fromUtf8(lines.value(0));
    result.failedPath = QString::fromUtf8(lines.value(1));
    return result;
}

} // namespace

// A small save (inside the file's own buffer) and a large one whose last bytes meet the limit:
// neither may replace the universe file by a cut-off or empty one, nor be taken for a success.
TEST(FullDiskSave, WriteErrorsLeaveTheOldFileAndAreReported)
{
    struct Case {
        const char* what;
        qint64 textSize;
        // How many bytes of the text fit.
        std::function<rlim_t(qint64 size)> limit;
    };
    const Case cases[] = {
        {"a new universe's small text", 6000, [](qint64 size) { return rlim_t(size / 2); }},
        {"a text of a few blocks, cut in its last bytes", 3 << 20, [](qint64 size) { return rlim_t(size - 10); }},
        {"a text of a few blocks, cut in its first block", 3 << 20, [](qint64) { return rlim_t(100000); }},
        // Parts of the text are already on their way to the disk when the write fails.
        {"a text of several writebacks, cut between two", 20 << 20, [](qint64 size) { return rlim_t(size / 2 + 12345); }},
    };
    for (const Case& c : cases) {
        test::TempHome home;
        ZozuvuzezUniverse universe(home.folder());
        universe.setName(QStringLiteral("Before"));
        ASSERT_TRUE(universe.save());
        const QByteArray before = fileBytes(universe.filePath());
        ASSERT_FALSE(before.isEmpty());

        universe.setName(QStringLiteral("After"));
        fillTo(universe, c.textSize);
        const qint64 size = savedSize(universe);
        ASSERT_GT(size, c.textSize / 2) << c.what;
        ASSERT_LT(size, c.textSize * 2) << c.what;
        const ChildSave child = saveInChild(universe, c.limit(size));
        ASSERT_TRUE(child.exited) << c.what;
        EXPECT_FALSE(child.saved) << c.what;
        EXPECT_EQ(child.reason, QStringLiteral("File too large")) << c.what;
        EXPECT_EQ(child.failedPath, universe.filePath()) << c.what;
        EXPECT_EQ(fileBytes(universe.filePath()), before) << c.what;
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(home.folder().universesPath()).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.what;

        // Without the limit the same save goes through.
        const ChildSave unlimited = saveInChild(universe, std::nullopt);
        EXPECT_TRUE(unlimited.saved) << c.what;
        const auto reread = ZozuvuzezUniverse::read(fileBytes(universe.filePath()), home.folder());
        ASSERT_TRUE(reread.universe) << c.what;
        EXPECT_EQ(reread.universe->name(), QStringLiteral("After")) << c.what;
    }
}

// The save that fails keeps the texts of the hexes it wrote whole and none it cut short: the next
// save writes the universe as it is.
TEST(FullDiskSave, TheSaveAfterAFailedOneWritesEveryHexAsItIs)
{
    test::TempHome home;
    ZozuvuzezUniverse universe(home.folder());
    std::vector<HexData> hexes;
    for (int i = 0; i < 4000; ++i) {
        HexData hex;
        hex.id = QUuid::createUuid();
        hex.coordinates = {i / 1280, 0, 1 + i % 32, 1 + i / 32 % 40};
        hex.notes = QStringLiteral("Hex %1 ").arg(i).repeated(1 + i % 40);
        hex.starSystem.name = QStringLiteral("System %1").arg(i);
        hexes.push_back(std::move(hex));
    }
    universe.setData(std::move(hexes));
    ASSERT_TRUE(universe.save());
    // Hexes changed all through the file: some before the place where the next save fails, some
    // after it.
    for (size_t row = 7; row < universe.data().size(); row += 500) {
        HexData hex = universe.data()[row];
        hex.starSystem.name += QStringLiteral(" (changed)");
        universe.replaceAt(row, std::move(hex));
    }
    const qint64 size = savedSize(universe);
    const ChildSave child = saveInChild(universe, rlim_t(size / 2), Afterwards::saveUnlimited);
    ASSERT_TRUE(child.exited);
    EXPECT_FALSE(child.saved);
    EXPECT_EQ(child.reason, QStringLiteral("File too large"));
    const auto expected = test::textOf([&universe](json::TextWriter& writer) { universe.writeJson(writer); },
                                       json::Indentation::tab);
    ASSERT_TRUE(expected);
    EXPECT_TRUE(fileBytes(universe.filePath()) == *expected);
}

// A full disk proper, where the system allows a test to make one: a small in-memory file system.
TEST(FullDiskSave, FullFileSystemGivesTheSystemsReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system takes root";
    QTemporaryDir documents;
    const QByteArray mountPoint = QFile::encodeName(documents.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "this system does not let a test mount a file system";
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount(path.constData()); }
    } unmount{mountPoint};

    for (const qint64 textSize : {qint64(6000), qint64(200000)}) {
        ZozuvuzezUniverse universe{UniverseFolder(documents.path())};
        universe.setName(QStringLiteral("Before"));
        ASSERT_TRUE(universe.save());
        const QByteArray before = fileBytes(universe.filePath());
        // Fill what is left of the disk.
        QFile filler(QDir(documents.path()).filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) {
        }
        filler.close();

        universe.setName(QStringLiteral("After"));
        fillTo(universe, textSize);
        EXPECT_FALSE(universe.save()) << textSize;
        ASSERT_TRUE(universe.lastSaveFailure()) << textSize;
        EXPECT_EQ(universe.lastSaveFailure()->reason, QStringLiteral("No space left on device")) << textSize;
        EXPECT_EQ(fileBytes(universe.filePath()), before) << textSize;
        filler.remove();
        QFile::remove(universe.filePath());
    }
}
