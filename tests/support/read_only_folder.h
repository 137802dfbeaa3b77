// Makes a folder refuse to add or remove entries while the object lives, for root as well.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara::test {

// Permissions do not stop root, so root gets the file system's immutable flag instead. Where
// neither works (a file system without the flag), active() is false and the caller skips.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString path) : m_path(std::move(path))
    {
        if (geteuid() != 0)
            m_changed = ::chmod(QFile::encodeName(m_path).constData(), 0555) == 0;
        else
            m_changed = setImmutable(true);
        QFile probe(QDir(m_path).filePath(QStringLiteral(".probe")));
        m_active = m_changed && !probe.open(QIODevice::WriteOnly);
        if (probe.isOpen()) {
            probe.close();
            probe.remove();
        }
    }
    ~ReadOnlyFolder() { restore(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool active() const { return m_active; }

    void restore()
    {
        if (!m_changed)
            return;
        if (geteuid() != 0)
            ::chmod(QFile::encodeName(m_path).constData(), 0755);
        else
            setImmutable(false);
        m_changed = false;
    }

private:
    bool setImmutable(bool on)
    {
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_path;
    bool m_changed = false;
    bool m_active = false;
};

} // namespace kelvara::test
