// An open file or folder of the system's, closed when the object goes.
#pragma once

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace kelvara {

// Owns one descriptor; an object whose open failed keeps the system's error number instead.
class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes what an open returned: the descriptor, or -1 with the reason in errno.
    static FileDescriptor opened(int descriptor)
    {
        FileDescriptor file;
        file.m_descriptor = descriptor;
        file.m_error = descriptor < 0 ? errno : 0;
        return file;
    }
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept
        : m_descriptor(std::exchange(other.m_descriptor, -1)), m_error(std::exchange(other.m_error, EBADF))
    {
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_descriptor = std::exchange(other.m_descriptor, -1);
            m_error = std::exchange(other.m_error, EBADF);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }
    // Why the open failed; 0 while open.
    int error() const { return m_error; }
    void reset()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
        m_error = EBADF;
    }

private:
    int m_descriptor = -1;
    int m_error = EBADF;
};

} // namespace kelvara
