#include "model/json/large_memory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace kelvara;

TEST(LargeMemory, ReadsTheRestOfAFileAsReadAllDoes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bin"));
    // Sizes on both sides of the large-block threshold, the larger one not a multiple of a page.
    for (const qsizetype size : {qsizetype(1000), qsizetype(kLargeBlockSize) + 12345}) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + i / 4096);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), size);
        out.close();

        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(readRemaining(in), bytes) << size;
        EXPECT_TRUE(in.atEnd());
        // From a position inside the file, the rest only.
        ASSERT_TRUE(in.seek(17));
        EXPECT_EQ(readRemaining(in), bytes.mid(17)) << size;
    }
}

TEST(LargeMemory, ContainersGrowAcrossTheLargeBlockSize)
{
    std::vector<int, LargeAllocator<int>> values;
    const int count = int(kLargeBlockSize / sizeof(int)) * 2;
    for (int i = 0; i < count; ++i)
        values.push_back(i);
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.back(), count - 1);
    values.clear();
    values.shrink_to_fit();
    EXPECT_EQ(values.capacity(), 0u);
}
