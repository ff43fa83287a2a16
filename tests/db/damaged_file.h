#pragma once

#include <QString>

namespace support {

/// The bytes of a file, for telling that nothing has been written to it.
QByteArray bytesOf(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

/// Spoils one byte of the first page of `table`, as a failing disk would. The file is encrypted, so that page
/// no longer passes its check, while every other page of the file stays sound.
void damageTable(const QString& path, const QString& password, const QString& table);
/// How many pages the file has, as the stock shell counts them.
int pageCount(const QString& path, const QString& password);
/// Spoils one byte of the page of this number, which counts from 1.
void damagePage(const QString& path, int page);
/// Spoils a byte of the file's first page that a connection which has the file open looks at before each
/// statement: it reads the file afresh then, and finds it damaged.
void damageHeader(const QString& path);

} // namespace support
