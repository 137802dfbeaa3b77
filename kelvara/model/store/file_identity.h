// What tells one state of a file from another: which file it is, and its size and time of change.
#pragma once

#include <ctime>

#include <sys/stat.h>
#include <sys/types.h>

namespace kelvara {

// The system's identity of a file as it stands: another file at the name (a copy renamed over
// it, a link put in its place) has another device or inode, and the same file written since has
// another size or time of change. A default value stands for no file at all.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    static FileIdentity of(const struct stat& info)
    {
        return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    }

    friend bool operator==(const FileIdentity& a, const FileIdentity& b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size
               && a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec;
    }
};

} // namespace kelvara
