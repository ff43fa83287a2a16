/*
 * Spoils single bytes of an encrypted database file in place, for tests that have to meet damage.
 * The first page of a table is asked of the sqlcipher shell, turned into an offset, and the byte
 * there is inverted before the whole file is written back. What goes wrong throws
 * std::logic_error, except that bytesOf gives an empty array.
 */
#include "db/damaged_file.h"

#include "platform/db/connection.h"

#include <QFile>
#include <QProcess>

#include <stdexcept>

namespace support {
namespace {

// Has to be the page size of the file, or the offsets would fall in other pages.
constexpr qint64 kPageSize = 4096;
/// Within the count of changes that the engine keeps at the head of the file.
constexpr qint64 kChangeCounter = 26;

void spoilByteAt(const QString& path, qint64 offset) {
    QByteArray bytes = bytesOf(path);
    if (offset >= bytes.size())
        throw std::logic_error("The file has no such page.");
    // Inverting changes the byte whatever it held, and doing it a second time restores it.
    bytes[offset] = static_cast<char>(~bytes[offset]);
    writeBytes(path, bytes);
}

/// The number that the stock shell answers to a query.
int askedOfTheShell(const QString& path, const QString& password, const QString& sql) {
    QProcess shell;
    shell.start("sqlcipher", {path, "PRAGMA key = " + db::quoted(password) + ';' + db::kCipherPragmas + sql});
    if (!shell.waitForFinished() || shell.exitCode() != 0)
        throw std::logic_error("The stock shell did not read the file.");
    const QList<QByteArray> lines = shell.readAllStandardOutput().trimmed().split('\n');
    bool isNumber = false;
    const int number = lines.last().toInt(&isNumber);
    if (!isNumber)
        throw std::logic_error("The stock shell gave no number.");
    return number;
}

/// Where the table starts, as the stock shell reads it from the file's own list of tables.
int firstPageOf(const QString& path, const QString& password, const QString& table) {
    const int page = askedOfTheShell(
        path, password, "SELECT rootpage FROM sqlite_master WHERE name = " + db::quoted(table) + ';');
    // Page 1 belongs to the list of tables itself, so a table or index starts at 2 or later.
    if (page < 2)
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
    // Opening for writing empties the file first, so `bytes` has to be the whole content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::logic_error("The file cannot be written.");
}

void damageTable(const QString& path, const QString& password, const QString& table) {
    damagePage(path, firstPageOf(path, password, table));
}

int pageCount(const QString& path, const QString& password) {
    return askedOfTheShell(path, password, "PRAGMA page_count;");
}

void damagePage(const QString& path, int page) {
    // Aims at the middle of the page: page 3 gives 2 * 4096 + 2048 = 10240.
    spoilByteAt(path, (page - 1) * kPageSize + kPageSize / 2);
}

void damageHeader(const QString& path) {
    spoilByteAt(path, kChangeCounter);
}

} // namespace support
