#include "engine/fingerprint.h"

#include <QHash>

namespace db::engine {
namespace {

constexpr size_t kSeeds[] = {0x9e3779b97f4a7c15U, 0xc2b2ae3d27d4eb4fU};

void fingerprint(sqlite3_context* context, int count, sqlite3_value** cells) noexcept {
    thread_local std::string row;
    row.clear();
    for (int at = 0; at < count; ++at)
        appendCell(row, cells[at]);
    quint64 hashes[2];
    for (int lane = 0; lane < 2; ++lane)
        hashes[lane] = qHashBits(row.data(), row.size(), kSeeds[lane]);
    sqlite3_result_blob(context, hashes, kFingerprintBytes, SQLITE_TRANSIENT);
}

} // namespace

void appendCell(std::string& bytes, sqlite3_value* cell) {
    const int type = sqlite3_value_type(cell);
    if (type == SQLITE_NULL) {
        bytes += 'N';
        return;
    }
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        const double number = sqlite3_value_double(cell) + 0.0;
        bytes += 'R';
        bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
        return;
    }
    // As bytes, which the engine hands over where they lie; as a text it would first copy them to end them.
    const void* content = sqlite3_value_blob(cell);
    const qint32 size = sqlite3_value_bytes(cell);
    // The length of a short one in a byte, so that a key of a code and a number stays short.
    if (size <= kShortest) {
        bytes += type == SQLITE_TEXT ? 't' : 'b';
        bytes += static_cast<char>(size);
    } else {
        bytes += type == SQLITE_TEXT ? 'T' : 'B';
        bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
    }
    bytes.append(static_cast<const char*>(content), size);
}

int addFingerprint(sqlite3* handle) {
    return sqlite3_create_function(handle, "msys_fingerprint", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   nullptr, fingerprint, nullptr, nullptr);
}

} // namespace db::engine
