#include "engine/fingerprint.h"

#include <QHash>

#include <cstring>

namespace db::engine {
namespace {

constexpr size_t kSeeds[] = {0x9e3779b97f4a7c15U, 0xc2b2ae3d27d4eb4fU};

void fingerprint(sqlite3_context* context, int count, sqlite3_value** cells) noexcept {
    thread_local std::string row;
    row.assign(kFingerprintBytes, '\0');
    const int keys = count > 0 ? sqlite3_value_int(cells[0]) : 0;
    for (int at = 1; at <= keys && at < count; ++at)
        appendCell(row, cells[at]);
    const size_t rowStart = row.size();
    for (int at = 1 + keys; at < count; ++at)
        appendCell(row, cells[at]);
    for (int lane = 0; lane < 2; ++lane) {
        const quint64 hash = qHashBits(row.data() + rowStart, row.size() - rowStart, kSeeds[lane]);
        std::memcpy(row.data() + lane * sizeof hash, &hash, sizeof hash);
    }
    sqlite3_result_blob(context, row.data(), static_cast<int>(rowStart), SQLITE_TRANSIENT);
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
