#include "platform/spreadsheet/document_lock.h"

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
            if (descriptors.nextFileInfo().symLinkTarget() == canonicalPath)
                return true;
        }
    }
    return false;
}

} // namespace

bool unlockUnlessOpen(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo lock(file.dir().filePath(".~lock." + file.fileName() + '#'));
    if (lock.exists()) {
        if (file.exists() && (lock.ownerId() != getuid() || isHeldByAProcess(file.canonicalFilePath())))
            return false;
        QFile::remove(lock.filePath());
    }
    return true;
}

void removeLeftovers(const QString& folder) {
    const QStringList kinds{"lu*.tmp", ".~lock.*#", "*.part"};
    for (const QFileInfo& left :
         QDir(folder).entryInfoList(kinds, QDir::Files | QDir::Hidden | QDir::System)) {
        if (left.fileName().startsWith(".~lock."))
            unlockUnlessOpen(left.dir().filePath(left.fileName().mid(7).chopped(1)));
        else if (left.ownerId() == getuid() && !isHeldByAProcess(left.canonicalFilePath()))
            QFile::remove(left.filePath());
    }
}

bool removeUnlessOpen(const QString& path) {
    return unlockUnlessOpen(path) && (!QFile::exists(path) || QFile::remove(path));
}

} // namespace spreadsheet
