#include "platform/desktop/paths.h"

#include "platform/values/error.h"
#include "platform/values/text.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>

namespace desktop {
namespace {

/// File systems allow 255 bytes; this leaves room for a stamp and an extension in any script.
constexpr qsizetype kLongestName = 60;
constexpr QLatin1StringView kUnfinished(".tolvane-unfinished");
/// A report of a whole year as a workbook comes to a few megabytes.
constexpr qint64 kRoomForADocument = 16 << 20;

QString entryNamed(const QString& folder, const QString& name) {
    if (QFileInfo::exists(folder + '/' + name))
        return name;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if (values::sameText(entries.fileName(), name))
            return entries.fileName();
    }
    return name;
}

} // namespace

QString resolvePath(const QString& folder, const QString& relative) {
    QString path = folder;
    for (const QString& step : QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts)) {
        if (step == "..")
            throw values::Error(QStringLiteral("\"%1\" lies outside the program folder.").arg(relative));
        path += '/' + entryNamed(path, step);
    }
    return path;
}

QString safeFileName(const QString& name) {
    QString safe = name.trimmed().left(kLongestName);
    for (QChar& c : safe) {
        if (!c.isPrint() || QStringView(u"\\/:*?\"<>|").contains(c))
            c = '_';
    }
    if (safe.isEmpty() || safe.startsWith('.') || safe.startsWith('-'))
        safe.prepend('_');
    return safe;
}

QString unfinishedPath(const QString& path) {
    const QFileInfo file(path);
    return file.dir().filePath('.' + file.fileName() + kUnfinished);
}

bool isUnfinishedName(const QString& fileName) {
    return fileName.startsWith('.') && fileName.endsWith(kUnfinished) &&
           fileName.size() > kUnfinished.size() + 1;
}

QString writeFailure(const QFileDevice& file) {
    return lacksRoom(file) ? QStringLiteral("No space left on device") : file.errorString();
}

bool lacksRoom(const QFileDevice& file) {
    // A write that the disk had room for in part sets no error; one that found no room at all is refused for
    // want of a resource.
    return file.error() == QFileDevice::NoError || file.error() == QFileDevice::ResourceError;
}

bool isNearlyFull(const QString& folder) {
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.bytesAvailable() < kRoomForADocument;
}

} // namespace desktop
