/*
 * Puts itself in front of SQLite's default file system to count, fail and remember what is done to
 * the files. Opening a file swaps its method table for a copy with this class's write, truncate
 * and sync. Writes and truncations go to the real file and into a queue of unsynced changes, a
 * sync moves the queue into the synced image, and cutPower rebuilds the files from that image and
 * a random part of the queue. SQLite calls static functions, which find the object through s_disk,
 * so only one can be in use at a time.
 */
#include "faulty_disk.h"

#include <QFile>

#include <stdexcept>

namespace durability {

constexpr int kSector = 512;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile::remove(path); // some file systems wait for the disk when a file is overwritten
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error(file.errorString().toStdString());
}

void FaultyDisk::Change::applyTo(QByteArray& contents) const {
    // Writing 3 bytes at offset 6 of a 4-byte file gives an end of 9, so 5 zeros are added and the
    // bytes then cover the last 3. For a truncation the end is the new size.
    const qint64 end = offset + bytes.size();
    if (end > contents.size())
        contents.append(end - contents.size(), '\0');
    else if (bytes.isEmpty())
        contents.truncate(end);
    std::ranges::copy(bytes, contents.begin() + offset);
}

FaultyDisk::FaultyDisk() {
    s_disk = this;
    m_vfs.zName = "faulty";
    m_vfs.xOpen = open;
    m_vfs.xDelete = remove;
    // The other entries are copies of the real system's and lead straight to it. As the default,
    // this one serves connections opened from now on that name no other.
    sqlite3_vfs_register(&m_vfs, 1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(m_real, 1);
    s_disk = nullptr;
}

// Both ends are included: fail(3, 3) lets steps 0 to 2 pass and fails only the next one.
void FaultyDisk::fail(int first, int last, int code) {
    m_steps = 0;
    m_first = first;
    m_last = last;
    m_code = code;
}

int FaultyDisk::step() {
    const int number = m_steps++;
    return number >= m_first && number <= m_last ? m_code : SQLITE_OK;
}

void FaultyDisk::cutPower(double survival, std::mt19937& random) {
    std::bernoulli_distribution survives(survival);
    // This discards the platters that the handles point to, so no file may be used through an old
    // handle afterwards.
    for (auto& [path, platter] : std::exchange(m_platters, {})) {
        for (const Change& change : platter.unsynced) {
            // Sectors survive one by one, so a write can be torn: 1300 bytes are drawn for at 0,
            // 512 and 1024, the last piece having 276. The test for 0 lets a truncation, which has
            // no bytes, have its one draw.
            for (qsizetype at = 0; at == 0 || at < change.bytes.size(); at += kSector) {
                if (survives(random))
                    Change{change.offset + at, change.bytes.mid(at, kSector)}.applyTo(platter.synced);
            }
        }
        // A file deleted without a folder sync may therefore come back, and a new one may vanish.
        if (survives(random) ? platter.isListed : platter.wasListed)
            writeFile(path, platter.synced);
        else
            QFile::remove(path);
    }
}

int FaultyDisk::open(sqlite3_vfs*, const char* path, sqlite3_file* file, int flags, int* openedAs) {
    // Must be asked before the real open, which may create the file.
    const bool existed = path && QFile::exists(path);
    const int code = s_disk->m_real->xOpen(s_disk->m_real, path, file, flags, openedAs);
    if (code != SQLITE_OK || !path)
        return code;

    // A known file that still exists keeps its record, so that unsynced changes outlast closing
    // and reopening it.
    if (!existed || !s_disk->m_platters.contains(path))
        s_disk->m_platters[path] = {.synced = bytesOf(path), .wasListed = existed, .isListed = true};
    // The real table has to be noted before it is replaced below. The pointer to the platter stays
    // good because a std::map does not move its elements.
    s_disk->m_handles[file] = {&s_disk->m_platters[path], file->pMethods};

    sqlite3_io_methods& methods = s_disk->m_methods[file->pMethods] = *file->pMethods;
    methods.xWrite = write;
    methods.xTruncate = truncate;
    methods.xSync = sync;
    file->pMethods = &methods;
    return code;
}

int FaultyDisk::remove(sqlite3_vfs*, const char* path, int syncFolder) {
    if (s_disk->step() != SQLITE_OK)
        return SQLITE_IOERR_DELETE;
    Platter& platter = s_disk->m_platters[path];
    platter.isListed = false;
    if (const int code = s_disk->m_real->xDelete(s_disk->m_real, path, 0); code != SQLITE_OK || !syncFolder)
        return code;
    // The folder sync is a step of its own: if it fails, the file is already gone, but a power cut
    // may bring it back.
    if (s_disk->step() != SQLITE_OK)
        return SQLITE_IOERR_DIR_FSYNC;
    platter.wasListed = false;
    return SQLITE_OK;
}

int FaultyDisk::write(sqlite3_file* file, const void* bytes, int size, sqlite3_int64 offset) {
    const int code = s_disk->step();
    // A write that fails has still got half way.
    const int taken = code == SQLITE_OK ? size : size / 2;
    const Handle& handle = s_disk->m_handles.at(file);
    // Recorded without bytes, this would be taken for a truncation.
    if (taken == 0)
        return code;
    handle.platter->unsynced.push_back({offset, {static_cast<const char*>(bytes), taken}});
    const int realCode = handle.real->xWrite(file, bytes, taken, offset);
    return code == SQLITE_OK ? realCode : code;
}

int FaultyDisk::truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (s_disk->step() != SQLITE_OK)
        return SQLITE_IOERR_TRUNCATE;
    const Handle& handle = s_disk->m_handles.at(file);
    handle.platter->unsynced.push_back({size});
    return handle.real->xTruncate(file, size);
}

// The real file is not synced; only the image decides what a power cut leaves.
int FaultyDisk::sync(sqlite3_file* file, int) {
    if (s_disk->step() != SQLITE_OK)
        return SQLITE_IOERR_FSYNC;
    Platter& platter = *s_disk->m_handles.at(file).platter;
    for (const Change& change : std::exchange(platter.unsynced, {}))
        change.applyTo(platter.synced);
    platter.wasListed = true; // the real system syncs the folder along with a new journal
    return SQLITE_OK;
}

} // namespace durability
