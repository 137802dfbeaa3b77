/*
 * Serves blocks below kLargeBlockSize from operator new and larger ones from aligned memory that
 * is advised huge pages. Allocation and release choose the path from the byte count alone, so
 * freeLarge must get the size that was passed to allocateLarge. readRemaining gives the same
 * advice for a QByteArray before filling it.
 */
#include "model/json/large_memory.h"

#include <QIODevice>

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kelvara {

namespace {

constexpr std::size_t kHugePageSize = std::size_t(2) << 20;

} // namespace

void adviseHugePages(void* data, std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Rounds inward to whole pages, so memory outside the range is never advised: 4 MiB starting
    // at 3 MiB gives first = 4 MiB and last = 6 MiB.
    const std::uintptr_t first = (begin + kHugePageSize - 1) & ~(kHugePageSize - 1);
    const std::uintptr_t last = (begin + size) & ~(kHugePageSize - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)size;
#endif
}

void* allocateLarge(std::size_t bytes)
{
    if (bytes < kLargeBlockSize)
        return ::operator new(bytes);
    // aligned_alloc wants a multiple of the alignment: 5 MiB becomes 6 MiB.
    const std::size_t rounded = (bytes + kHugePageSize - 1) & ~(kHugePageSize - 1);
    void* data = std::aligned_alloc(kHugePageSize, rounded);
    if (!data)
        throw std::bad_alloc();
    adviseHugePages(data, rounded);
    return data;
}

void freeLarge(void* data, std::size_t bytes) noexcept
{
    if (bytes < kLargeBlockSize)
        ::operator delete(data);
    else
        std::free(data);
}

QByteArray readRemaining(QIODevice& device)
{
    const qint64 expected = device.isSequential() ? 0 : device.size() - device.pos();
    if (expected < qint64(kLargeBlockSize))
        return device.readAll();
    QByteArray bytes(qsizetype(expected), Qt::Uninitialized);
    adviseHugePages(bytes.data(), std::size_t(expected));
    qint64 done = 0;
    while (done < expected) {
        const qint64 read = device.read(bytes.data() + done, expected - done);
        if (read < 0)
            return QByteArray();
        // The device gave nothing more; the unfilled tail is cut off below.
        if (read == 0)
            break;
        done += read;
    }
    bytes.truncate(qsizetype(done));
    // Whatever was appended after the size was taken is read too, as readAll would.
    if (done == expected)
        bytes.append(device.readAll());
    return bytes;
}

} // namespace kelvara
