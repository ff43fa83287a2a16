/*
 * Judges whether a document is still in use by its lock's owner and by the descriptors that
 * processes hold open, then clears what is stale. Deleting a document goes through the unlocking
 * first, while the folder sweep picks its candidates by name, content and owner.
 */
#include "platform/spreadsheet/document_lock.h"

#include "calc/engine_process.h"
#include "platform/desktop/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <unistd.h>

namespace spreadsheet {
namespace {

/// Only this user's own processes can be looked into.
bool isHeldByAProcess(const QString& canonicalPath) {
    for (const QString& process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QDirIterator descriptors("/proc/" + process + "/fd", QDir::Files);
        while (descriptors.hasNext()) {
            // The kernel gives these link targets as absolute, resolved paths, so only a canonical
            // path can match.
            if (descriptors.nextFileInfo().symLinkTarget() == canonicalPath)
                return true;
        }
    }
    return false;
}

/// Calc's lock names the settings folder of the Calc that made it, and those of ours are the engine's.
bool isEnginesLock(const QFileInfo& lock) {
    constexpr qint64 kLongestLock = 4096;
    QFile file(lock.filePath());
    // A lock that cannot be read counts as somebody else's and stays.
    return file.open(QIODevice::ReadOnly) && file.read(kLongestLock).contains(kProfileStem);
}

} // namespace

bool unlockUnlessOpen(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo lock(file.dir().filePath(".~lock." + file.fileName() + '#'));
    if (lock.exists()) {
        // Another user's descriptors cannot be seen, so their lock alone counts as open. Once the
        // document is gone, neither test applies.
        if (file.exists() && (lock.ownerId() != getuid() || isHeldByAProcess(file.canonicalFilePath())))
            return false;
        QFile::remove(lock.filePath());
    }
    return true;
}

void removeLeftovers(const QString& folder) {
    // Lock names begin with a dot, so without Hidden none would be listed.
    for (const QFileInfo& left : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = left.fileName();
        // Cuts the seven-character prefix and the final #: ".~lock.a.xlsx#" gives "a.xlsx".
        if (name.startsWith(".~lock.") && name.endsWith('#') && isEnginesLock(left))
            unlockUnlessOpen(left.dir().filePath(name.mid(7).chopped(1)));
        else if (desktop::isUnfinishedName(name) && left.ownerId() == getuid() &&
                 !isHeldByAProcess(left.canonicalFilePath()))
            QFile::remove(left.filePath());
    }
}

bool removeUnlessOpen(const QString& path) {
    // A file that was never there counts as gone.
    return unlockUnlessOpen(path) && (!QFile::exists(path) || QFile::remove(path));
}

} // namespace spreadsheet
