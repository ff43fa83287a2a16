#pragma once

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
    /// Holds nothing where the folder cannot be written.
    explicit LockFile(const QString& databasePath);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

private:
    QByteArray m_path;
    int m_descriptor = -1;
};

} // namespace db
