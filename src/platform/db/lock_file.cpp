#include "platform/db/lock_file.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {
namespace {

/// The lock file that is there, in whichever letter case; empty when there is none.
QString existingLockFile(const QString& databasePath) {
    const QFileInfo wanted(lockFilePath(databasePath));
    const QDir folder = wanted.dir();
    for (const QString& name : folder.entryList({"*.ldb"}, QDir::Files | QDir::Hidden)) {
        if (name.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    }
    return {};
}

bool isStillAt(int descriptor, const QByteArray& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

QString lockFilePath(const QString& databasePath) {
    const QFileInfo file(databasePath);
    return file.absoluteDir().filePath(file.completeBaseName() + ".ldb");
}

bool hasLockFile(const QString& databasePath) {
    return !existingLockFile(databasePath).isEmpty();
}

// Every holder has a shared lock on the file, which the system takes from one that is killed. So whoever can
// get the exclusive lock is the last.
LockFile::LockFile(const QString& databasePath) {
    const QString existing = existingLockFile(databasePath);
    m_path = QFile::encodeName(existing.isEmpty() ? lockFilePath(databasePath) : existing);
    for (;;) {
        m_descriptor = ::open(m_path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (m_descriptor < 0 || ::flock(m_descriptor, LOCK_SH) != 0 || isStillAt(m_descriptor, m_path))
            return;
        ::close(m_descriptor); // the last holder removed it just now
    }
}

LockFile::~LockFile() {
    if (m_descriptor < 0)
        return;
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0 && isStillAt(m_descriptor, m_path))
        ::unlink(m_path.constData());
    ::close(m_descriptor);
}

} // namespace db
