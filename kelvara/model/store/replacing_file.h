// A file written aside and put in the place of another in one step, once it is whole.
#pragma once

#include "model/store/file_descriptor.h"
#include "model/store/file_identity.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace kelvara {

// What QSaveFile does, in a folder given by an open descriptor instead of by its path: the text is
// written into an unnamed file of the folder (a file of a passing name where the file system
// makes no unnamed files), which is given a passing name and renamed over the file only by
// commit(). Every step names the folder by the descriptor, so the file goes into the folder that
// was opened even when its path leads elsewhere by then. A file that is a link is replaced where
// the link leads, as QSaveFile does; kept to its folder, only where the link leads to a file of the
// same folder. Nothing is left behind by a cancelled or failed file.
class ReplacingFile {
public:
    enum class Links {
        // A link is followed wherever it leads.
        followed,
        // A link is followed only to a file of the folder given; one that leads out of it is not
        // replaced, and nothing is written.
        keptInFolder,
    };

    // The file at path (for messages; its name is taken from it), in the folder open at folder.
    ReplacingFile(FileDescriptor folder, QString path, Links links = Links::followed);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Makes the file to write; false with errorString() when it cannot be made. A new file gets
    // the permissions a new file gets; one that replaces a file gets that file's.
    bool open();
    // The open file to write, unbuffered.
    QFile& device() { return m_device; }
    // Puts what was written in the place of the file; false with errorString(), and nothing left
    // behind, when it cannot. With an expected identity, the file is replaced only when what
    // stands at its name right before the rename is that file, or nothing (a default identity
    // expects nothing there); else the commit fails with changedReason and fileChanged().
    bool commit(const std::optional<FileIdentity>& expected = std::nullopt);
    // Throws away what was written.
    void cancel();
    QString errorString() const { return m_error; }
    // Whether the last commit found another file than the one expected.
    bool fileChanged() const { return m_fileChanged; }
    // The identity of the file the last commit put in place; none before one went through.
    const std::optional<FileIdentity>& written() const { return m_written; }

    // "it was changed by another program or another copy of Kelvara since Kelvara …"
    static const QString changedReason;
    // "it is a link to a file in another folder, …"
    static const QString linkOutOfFolderReason;

    // Whether a file's name is one that a written file has for a while: the file's own name, then
    // ".kelvara-save-" and six letters or digits. A file of such a name outlives its save only
    // when the save was killed on its way. fileName() gives the own name it was made for.
    static bool isPassingName(const QByteArray& fileName);
    // The name a passing name was made for: the passing name without its mark and letters.
    static QByteArray fileName(const QByteArray& passingName);

private:
    bool fail(int error);
    bool fail(const QString& reason);
    // Follows the links at the file's name to the file a save replaces.
    bool followLinks();
    // A fresh passing name beside the file's: one no person gives a file, so that what a killed
    // save leaves can be told apart from anything else in the folder.
    QByteArray passingName() const;

    FileDescriptor m_folder;
    QString m_path;
    Links m_links;
    QByteArray m_name;
    FileDescriptor m_file;
    QFile m_device;
    // The name of the written file while it has one, where no unnamed file could be made.
    QByteArray m_named;
    QString m_error;
    bool m_fileChanged = false;
    std::optional<FileIdentity> m_written;
};

} // namespace kelvara
