// Makes a folder one that can be written and searched but not listed (mode 333) while the object
// lives, for root as well.
#pragma once

#include "support/folder_capabilities.h"

#include <QFile>
#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvara::test {

// Permissions do not stop root, which reads any folder by its capabilities: root gives up the two
// that pass over a folder's permissions (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) on this thread
// while the object lives, and takes them back at the end. Where that does not work, active() is
// false and the caller skips.
class UnlistedFolder {
public:
    explicit UnlistedFolder(QString path) : m_path(std::move(path))
    {
        const QByteArray name = QFile::encodeName(m_path);
        struct stat info {};
        if (::stat(name.constData(), &info) != 0)
            return;
        m_mode = info.st_mode & 07777;
        m_changed = ::chmod(name.constData(), 0333) == 0;
        if (m_changed && geteuid() == 0)
            m_dropped = setFolderCapabilities(false);
        DIR* listing = ::opendir(name.constData());
        if (listing)
            ::closedir(listing);
        // Written and searched as before: a file can be made and removed by its name.
        const QByteArray probe = name + "/.probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
        }
        m_active = m_changed && !listing && fd >= 0;
    }
    ~UnlistedFolder() { restore(); }
    UnlistedFolder(const UnlistedFolder&) = delete;
    UnlistedFolder& operator=(const UnlistedFolder&) = delete;

    bool active() const { return m_active; }

    void restore()
    {
        if (m_dropped)
            setFolderCapabilities(true);
        m_dropped = false;
        if (m_changed)
            ::chmod(QFile::encodeName(m_path).constData(), m_mode);
        m_changed = false;
    }

private:
    QString m_path;
    mode_t m_mode = 0755;
    bool m_changed = false;
    bool m_dropped = false;
    bool m_active = false;
};

} // namespace kelvara::test
