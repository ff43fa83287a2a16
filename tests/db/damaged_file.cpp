#include "db/damaged_file.h"

#include "platform/db/connection.h"

#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace support {
namespace {

constexpr qint64 kPageSize = 4096;
/// Within the count of changes that the engine keeps at the head of the file.
constexpr qint64 kChangeCounter = 26;

void spoilByteAt(const QString& path, qint64 offset) {
    QByteArray bytes = bytesOf(path);
    if (offset >= bytes.size())
        throw std::logic_error("The file has no such page.");
    bytes[offset] = static_cast<char>(~bytes[offset]);
    writeBytes(path, bytes);
}

/// Where the table starts, as the stock shell reads it from the file's own list of tables.
int firstPageOf(const QString& path, const QString& password, const QString& table) {
    QProcess shell;
    shell.start("sqlcipher",
                {path, "PRAGMA key = " + db::quoted(password) + ';' + db::kCipherPragmas +
                           "SELECT rootpage FROM sqlite_master WHERE name = " + db::quoted(table) + ';'});
    if (!shell.waitForFinished() || shell.exitCode() != 0)
        throw std::logic_error("The stock shell did not read the file.");
    const QList<QByteArray> lines = shell.readAllStandardOutput().trimmed().split('\n');
    bool isNumber = false;
    const int page = lines.last().toInt(&isNumber);
    if (!isNumber || page < 2)
        throw std::logic_error("The file has no such table.");
    return page;
}

} // namespace

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::logic_error("The file cannot be written.");
}

void damageTable(const QString& path, const QString& password, const QString& table) {
    spoilByteAt(path, (firstPageOf(path, password, table) - 1) * kPageSize + kPageSize / 2);
}

void damageHeader(const QString& path) {
    spoilByteAt(path, kChangeCounter);
}

} // namespace support
