#include "platform/db/lock_file.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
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

/// Opens the file that holds the database, making it where it is missing, and tells whether it made it; -1
/// in a folder that cannot be written.
int openHold(const QString& databasePath, const QByteArray& holdPath, bool& made) {
    for (int tries = 0; tries < kTries; ++tries) {
        int descriptor =
            ::open(holdPath.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        made = descriptor >= 0;
        if (!made && errno == EEXIST)
            descriptor = ::open(holdPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (descriptor >= 0)
            return descriptor;
        if (isReadOnlyFolder(errno))
            return -1;
        if (errno != ENOENT) // else its holder removed it between the two tries
            refuseHold(databasePath, holdPath, errno);
    }
    refuseHold(databasePath, holdPath, EAGAIN);
}

bool isStillAt(int descriptor, const QByteArray& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(descriptor, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

/// Whether another copy of the program has a share in the file.
bool isSharedElsewhere(const QByteArray& path) {
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    const bool shared = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return shared;
}

/// Whether any program has a byte-range lock on the file, as another program has on its lock file for as
/// long as it has the database open. Asked for the open file rather than for this process, so that the locks
/// of this process count too; where the system cannot tell, the file counts as locked.
bool hasByteRangeLock(int descriptor) {
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0; // to the end, and beyond it
    return ::fcntl(descriptor, F_OFD_GETLK, &probe) != 0 || probe.l_type != F_UNLCK;
}

/// The lock files in which this process has shares, by file: how many, and whether the file is the program's
/// own. A share taken beside another of the same process is of the same kind.
class Shares {
public:
    struct Kept {
        int count = 0;
        bool made = false;
    };
    using Key = std::pair<dev_t, ino_t>;

    /// Never destroyed, for the connections that the program keeps to its end let go of their shares after
    /// every static object has gone.
    static Shares& instance() {
        static Shares* const shares = new Shares;
        return *shares;
    }
    std::mutex& mutex() { return m_mutex; }
    /// Nothing where the process has no share in the file.
    Kept* find(const Key& file) {
        const auto kept = m_kept.find(file);
        return kept == m_kept.end() ? nullptr : &kept->second;
    }
    void add(const Key& file, bool made) {
        Kept& kept = m_kept[file];
        ++kept.count;
        kept.made = made;
    }
    /// Returns whether it was the last share of the process.
    bool remove(const Key& file) {
        const auto kept = m_kept.find(file);
        if (kept == m_kept.end())
            return true;
        if (--kept->second.count > 0)
            return false;
        m_kept.erase(kept);
        return true;
    }

private:
    std::mutex m_mutex;
    std::map<Key, Kept> m_kept;
};

std::optional<Shares::Key> keyOf(int descriptor) {
    struct stat file {};
    if (::fstat(descriptor, &file) != 0)
        return std::nullopt;
    return Shares::Key(file.st_dev, file.st_ino);
}

} // namespace

QString lockFilePath(const QString& databasePath) {
    const QFileInfo file(databasePath);
    return file.absoluteDir().filePath(file.completeBaseName() + ".ldb");
}

bool hasLockFile(const QString& databasePath) {
    return !existingLockFile(databasePath).isEmpty();
}

bool isLockFileHeld(const QString& databasePath) {
    const QString existing = existingLockFile(databasePath);
    if (existing.isEmpty())
        return false;
    const int descriptor = ::open(QFile::encodeName(existing).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) // removed just now, or not to be looked into, which counts as held
        return errno != ENOENT;
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || hasByteRangeLock(descriptor);
    ::close(descriptor);
    return held;
}

// Every copy of the program that has the database open has a share in its lock file: a shared lock on the
// whole file, of a kind that another program neither takes nor sees, and that the system takes from a copy
// that is killed. So whoever can get the exclusive lock is the last. Another program marks its use of the
// file with byte-range locks instead, which this one sees.
LockFile::LockFile(const QString& databasePath) {
    const QString existing = existingLockFile(databasePath);
    m_path = QFile::encodeName(existing.isEmpty() ? lockFilePath(databasePath) : existing);
    const std::scoped_lock shares(Shares::instance().mutex());
    for (int tries = 0; tries < kTries; ++tries) {
        bool made = false;
        m_descriptor = openHold(databasePath, m_path, made);
        if (m_descriptor < 0)
            return;
        const std::optional<Shares::Key> key = keyOf(m_descriptor);
        // One that was there is the program's own where another share in it is: of this process, which knows,
        // or of another copy. One that nobody shares is another program's, or was left behind.
        if (const Shares::Kept* kept = key ? Shares::instance().find(*key) : nullptr)
            m_made = kept->made;
        else
            m_made = made || isSharedElsewhere(m_path);
        if (::flock(m_descriptor, LOCK_SH) != 0 || isStillAt(m_descriptor, m_path)) {
            if (key)
                Shares::instance().add(*key, m_made);
            return;
        }
        ::close(m_descriptor); // the last holder removed it just now
    }
    m_descriptor = -1;
    refuseHold(databasePath, m_path, EAGAIN);
}

LockFile::~LockFile() {
    if (m_descriptor < 0)
        return;
    const std::scoped_lock shares(Shares::instance().mutex());
    const std::optional<Shares::Key> key = keyOf(m_descriptor);
    const bool lastOfProcess = !key || Shares::instance().remove(*key);
    if (m_made && lastOfProcess && ::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0 &&
        !hasByteRangeLock(m_descriptor) && isStillAt(m_descriptor, m_path))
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
        bool made = false;
        m_descriptor = openHold(databasePath, m_path, made);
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
