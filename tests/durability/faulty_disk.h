#pragma once

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <map>
#include <random>
#include <vector>

namespace durability {

/// Stands between the engine and the files that it opens during its life, and must outlive them. Each write,
/// truncation, deletion and sync is one step, and can be made to fail. The files are real, but only this
/// class knows how much of them has been synced, which is all that a power cut is sure to leave.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    Q_DISABLE_COPY_MOVE(FaultyDisk)

    /// Counting from 0 again, the steps from `first` to `last` fail with `code`.
    void fail(int first, int last, int code = SQLITE_IOERR);
    void failFrom(int first, int code = SQLITE_IOERR) { fail(first, INT_MAX, code); }
    /// No step fails from now on, and the count starts again.
    void mend() { fail(0, -1); }
    int steps() const { return m_steps; }

    /// With all files closed, leaves of them what has been synced, and of the rest each sector and each
    /// change to the folder with the chance `survival`.
    void cutPower(double survival, std::mt19937& random);

private:
    /// A write; without bytes, a truncation.
    struct Change {
        qint64 offset = 0;
        QByteArray bytes;

        void applyTo(QByteArray& contents) const;
    };
    struct Platter {
        QByteArray synced;
        std::vector<Change> unsynced;
        /// Whether the folder lists the file: as it was last synced, and now.
        bool wasListed = false;
        bool isListed = false;
    };
    struct Handle {
        Platter* platter;
        const sqlite3_io_methods* real;
    };

    /// SQLITE_OK, or the code with which this step fails.
    int step();

    static int open(sqlite3_vfs*, const char* path, sqlite3_file* file, int flags, int* openedAs);
    static int remove(sqlite3_vfs*, const char* path, int syncFolder);
    static int write(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset);
    static int truncate(sqlite3_file* file, sqlite3_int64 size);
    static int sync(sqlite3_file* file, int flags);

    static inline FaultyDisk* s_disk = nullptr;
    sqlite3_vfs* m_real = sqlite3_vfs_find(nullptr);
    sqlite3_vfs m_vfs = *m_real;
    /// For each of the real system's tables of file methods, ours.
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> m_methods;
    std::map<sqlite3_file*, Handle> m_handles;
    std::map<QString, Platter> m_platters;
    int m_steps = 0;
    int m_first = 0;
    int m_last = -1;
    int m_code = SQLITE_IOERR;
};

/// No bytes when there is no such file.
QByteArray bytesOf(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace durability
