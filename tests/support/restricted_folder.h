// Gives a folder fewer permissions while the object lives, for root as well, and puts its mode
// back at the end.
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
// while the object lives, and takes them back at the end. active() says whether the folder now
// behaves as its mode says (it can't be listed, and a file can be made in it only when `writable`);
// where it doesn't, the caller skips.
class RestrictedFolder {
public:
    RestrictedFolder(QString path, mode_t mode, bool writable) : m_path(std::move(path))
    {
        const QByteArray name = QFile::encodeName(m_path);
        struct stat info {};
        if (::stat(name.constData(), &info) != 0)
            return;
        m_mode = info.st_mode & 07777;
        m_changed = ::chmod(name.constData(), mode) == 0;
        if (m_changed && geteuid() == 0)
            m_dropped = setFolderCapabilities(false);
        DIR* listing = ::opendir(name.constData());
        if (listing)
            ::closedir(listing);
        const QByteArray probe = name + "/.probe";
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
        }
        m_active = m_changed && !listing && (fd >= 0) == writable;
    }
    ~RestrictedFolder() { restore(); }
    RestrictedFolder(const RestrictedFolder&) = delete;
    RestrictedFolder& operator=(const RestrictedFolder&) = delete;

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
