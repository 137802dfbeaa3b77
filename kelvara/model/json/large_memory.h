// Memory for large transient data (file texts, parsed documents) that the kernel may back with huge
// pages: the first touch of hundreds of megabytes then costs a few hundred faults, not a hundred
// thousand.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <new>

class QIODevice;

namespace kelvara {

// Asks the kernel to back the whole 2 MiB pages inside [data, data + size) with huge pages where it
// can; a hint only, without effect where the system has no such pages.
void adviseHugePages(void* data, std::size_t size);

// Blocks of at least this size are aligned for and advised huge pages.
inline constexpr std::size_t kLargeBlockSize = std::size_t(4) << 20;

void* allocateLarge(std::size_t bytes);
void freeLarge(void* data, std::size_t bytes) noexcept;

// An allocator for containers that may grow large.
template <typename T>
struct LargeAllocator {
    using value_type = T;

    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(allocateLarge(n * sizeof(T)));
    }
    void deallocate(T* data, std::size_t n) noexcept { freeLarge(data, n * sizeof(T)); }

    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

// The rest of the device from its current position, as QIODevice::readAll reads it, but with a
// large text advised huge pages before it is written. A failed read is for the caller to ask the
// device about, as after readAll.
QByteArray readRemaining(QIODevice& device);

} // namespace kelvara
