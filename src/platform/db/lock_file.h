#pragma once

#include "platform/db/error.h"

#include <QString>

namespace db {

/// The lock file of a database file: the same path with the suffix ".ldb". It is there while any running copy
/// of the program has the database open, and stays behind when the last of them was killed.
QString lockFilePath(const QString& databasePath);
/// To be asked before the database is opened. The letter case of the lock file's name does not matter.
bool hasLockFile(const QString& databasePath);

/// One connection's share in a lock file. The last holder to let go removes the file.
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
