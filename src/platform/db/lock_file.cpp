#include "platform/db/lock_file.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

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

/// As many times as a file is looked for again after its holder let go of it just now; more than that would
/// be another program that removes it on purpose.
constexpr int kTries = 100;

/// Whether the folder cannot be written, where no copy of the program can write to the database either, so
/// that there is nothing to hold it against.
bool isReadOnlyFolder(int error) {
    return error == EROFS || error == EACCES || error == EPERM;
}

/// Why the file beside the database that holds it cannot be made or kept.
[[noreturn]] void refuseHold(const QString& databasePath, const QByteArray& holdPath, int error) {
    throw Error(
        error == ENOSPC || error == EDQUOT ? Error::Kind::DiskFull : Error::Kind::Io,
        QStringLiteral("%1 cannot be opened, since the file %2 beside it, which tells other copies of "
                       "the program that it is open, cannot be made: %3.")
            .arg(QFileInfo(databasePath).fileName(), QFileInfo(QFile::decodeName(holdPath)).fileName(),
                 qt_error_string(error)));
}

/// Opens the file that holds the database, making it where it is missing; -1 in a folder that cannot be
/// written.
int openHold(const QString& databasePath, const QByteArray& holdPath) {
    const int descriptor = ::open(holdPath.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor < 0 && !isReadOnlyFolder(errno))
        refuseHold(databasePath, holdPath, errno);
    return descriptor;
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
    for (int tries = 0; tries < kTries; ++tries) {
        m_descriptor = openHold(databasePath, m_path);
        if (m_descriptor < 0 || ::flock(m_descriptor, LOCK_SH) != 0 || isStillAt(m_descriptor, m_path))
            return;
        ::close(m_descriptor); // the last holder removed it just now
    }
    m_descriptor = -1;
    refuseHold(databasePath, m_path, EAGAIN);
}

LockFile::~LockFile() {
    if (m_descriptor < 0)
        return;
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0 && isStillAt(m_descriptor, m_path))
        ::unlink(m_path.constData());
    ::close(m_descriptor);
}

QString SoleUse::pathOf(const QString& databasePath) {
    const QFileInfo file(databasePath);
    return file.absoluteDir().filePath(file.completeBaseName() + ".inuse");
}

// The holder has the exclusive lock. It removes the file while it still holds it, so that one who opened the
// file meanwhile gets the lock only on a file that no longer has the name, sees so, and tries afresh.
SoleUse::SoleUse(const QString& databasePath) : m_path(QFile::encodeName(pathOf(databasePath))) {
    for (int tries = 0; tries < kTries; ++tries) {
        m_descriptor = openHold(databasePath, m_path);
        if (m_descriptor < 0)
            return;
        const bool locked = ::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0;
        const bool heldElsewhere = !locked && errno == EWOULDBLOCK;
        if (isStillAt(m_descriptor, m_path)) {
            if (heldElsewhere) {
                ::close(std::exchange(m_descriptor, -1));
                throw Error(Error::Kind::InUse,
                            QStringLiteral("%1 is open in another copy of the program on this computer.")
                                .arg(QFileInfo(databasePath).fileName()));
            }
            if (!locked) // a file system without locks
                ::close(std::exchange(m_descriptor, -1));
            return;
        }
        ::close(m_descriptor); // its holder let go of it just now
    }
    m_descriptor = -1;
    refuseHold(databasePath, m_path, EAGAIN);
}

SoleUse::~SoleUse() {
    if (m_descriptor < 0)
        return;
    ::unlink(m_path.constData());
    ::close(m_descriptor);
}

} // namespace db
