#pragma once

#include "platform/db/error.h"

#include <QString>

namespace db {

/// The lock file of a database file: the same path with the suffix ".ldb". It is there while a running copy
/// of the program, or another program, has the database open, and may stay behind when the last of them ended
/// without removing it.
QString lockFilePath(const QString& databasePath);
/// To be asked before the database is opened. The letter case of the lock file's name does not matter.
bool hasLockFile(const QString& databasePath);
/// Whether a running program has the lock file open: a copy of this one by its share in it, another program
/// by a byte-range lock on it. A lock file that nobody holds was left behind.
bool isLockFileHeld(const QString& databasePath);

/// One connection's share in a lock file. The last share removes the file where the program made it, and
/// another program holds it no more by then. A lock file that was there as the share was taken, and that no
/// other copy of the program had a share in, is another program's, or one left behind: it stays as it is.
class LockFile {
public:
    /// Holds nothing where the folder cannot be written; throws Error when the file cannot be made for
    /// another reason (a full disk, too many open files, a link in its place).
    explicit LockFile(const QString& databasePath);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

private:
    QByteArray m_path;
    int m_descriptor = -1;
    /// Whether the file is the program's own: this share made it, or found another of the program's in it.
    bool m_made = false;
};

/// The hold that one running copy of the program at a time has on a database file, for as long as it has the
/// file open: a lock on a file beside it with the suffix ".inuse". The system lets go of the lock when the
/// copy ends, however it ends, so that a copy that was killed refuses no one.
class SoleUse {
public:
    /// Throws Error of kind InUse when another copy holds the file. Holds nothing where the folder cannot be
    /// written, as no copy can write to the file there; throws Error when the hold cannot be made for another
    /// reason.
    explicit SoleUse(const QString& databasePath);
    ~SoleUse();
    SoleUse(const SoleUse&) = delete;
    SoleUse& operator=(const SoleUse&) = delete;

    static QString pathOf(const QString& databasePath);

private:
    QByteArray m_path;
    int m_descriptor = -1;
};

} // namespace db
