#pragma once

#include <sqlite3.h>

#include <QtGlobal>

#include <string>

namespace db::engine {

/// The size of the fingerprint that msys_fingerprint gives: two hashes of 64 bits, each of its own seed.
inline constexpr int kFingerprintBytes = 16;

/// The longest text or blob whose length appendCell() writes in one byte.
inline constexpr int kShortest = 255;

/// Writes the cell as a table would give it back, so that equal bytes mean equal cells: 'N' for Null, 'R' and
/// a double for any number (-0 as 0), and for a text or a blob 't' or 'b' and its length in a byte, or 'T'
/// or 'B' and its length in four, and then its bytes.
void appendCell(std::string& bytes, sqlite3_value* cell);

/// Adds msys_fingerprint(n, key cell 1, ..., key cell n, cell, ...), and returns the engine's result code. It
/// gives a blob: the fingerprint of the row of the cells after the key's, and then the key's cells as
/// appendCell() writes them.
int addFingerprint(sqlite3* handle);

} // namespace db::engine
