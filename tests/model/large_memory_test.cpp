#include "model/json/large_memory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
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

namespace {

// The alignment that large blocks get, so that the kernel can back them with huge pages.
constexpr std::size_t kHugePageSize = std::size_t(2) << 20;

bool hugePageAligned(const void* data)
{
    return reinterpret_cast<std::uintptr_t>(data) % kHugePageSize == 0;
}

} // namespace

TEST(LargeMemory, BlocksFromTheLargeBlockSizeOnTakeTheHugePageRoute)
{
    // Each block is freed by the route that allocated it: the size alone decides, on both sides.
    // A block of the large route is aligned for huge pages; one of the small route, made while a
    // large block is held, is left where operator new puts it.
    void* large = allocateLarge(kLargeBlockSize);
    EXPECT_TRUE(hugePageAligned(large));
    void* larger = allocateLarge(kLargeBlockSize + 1);
    EXPECT_TRUE(hugePageAligned(larger));
    void* small = allocateLarge(kLargeBlockSize - 1);
    EXPECT_FALSE(hugePageAligned(small));
    // Every byte asked for is there.
    static_cast<char*>(large)[kLargeBlockSize - 1] = 1;
    static_cast<char*>(larger)[kLargeBlockSize] = 1;
    static_cast<char*>(small)[kLargeBlockSize - 2] = 1;
    freeLarge(small, kLargeBlockSize - 1);
    freeLarge(larger, kLargeBlockSize + 1);
    freeLarge(large, kLargeBlockSize);
}

TEST(LargeMemory, ContainersGrowAcrossTheLargeBlockSize)
{
    std::vector<int, LargeAllocator<int>> values;
    const int count = int(kLargeBlockSize / sizeof(int)) * 2;
    bool crossed = false;
    for (int i = 0; i < count; ++i) {
        const std::size_t capacity = values.capacity();
        values.push_back(i);
        // Each growth moves the elements into a block of the route its new size takes.
        if (values.capacity() != capacity && values.capacity() * sizeof(int) >= kLargeBlockSize) {
            crossed = true;
            ASSERT_TRUE(hugePageAligned(values.data())) << values.capacity();
        }
    }
    EXPECT_TRUE(crossed);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(values[size_t(i)], i);
    values.clear();
    values.shrink_to_fit();
    EXPECT_EQ(values.capacity(), 0u);
}
