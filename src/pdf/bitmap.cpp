/*
 * Turns the bytes of an uncompressed Windows bitmap into the palette and rows that a PDF image
 * takes. parseBitmap tests the length and the signature first, since readHeader reads at fixed
 * places, and then lets isReadable hold the header against the length. The copying after that
 * relies on both and checks nothing itself. appendColours serves palettes and 24-bit rows alike,
 * as both store colours blue first.
 */
#include "pdf/bitmap.h"

#include "platform/values/number.h"

#include <QtEndian>

#include <algorithm>

namespace pdf {
namespace {

constexpr qint64 kFileHeaderSize = 14;
constexpr qint64 kInfoHeaderSize = 40;
constexpr qint64 kPaletteEntrySize = 4;

/// The fields are wider than in the file, so that no sum of them can overflow.
struct Header {
    qint64 fileSize;
    qint64 dataOffset;
    qint64 infoSize;
    qint64 width;
    qint64 height;
    int bitsPerPixel;
    qint64 compression;
    qint64 imageSize;
    qint64 coloursUsed;

    // At 24 bits, a row of 5 pixels has 15 bytes and is stored in 16, as each stored row is filled
    // up to a multiple of four.
    qint64 rowSize() const { return (width * bitsPerPixel + 7) / 8; }
    qint64 storedRowSize() const { return (rowSize() + 3) / 4 * 4; }
    qint64 paletteOffset() const { return kFileHeaderSize + infoSize; }
    qint64 paletteEntries() const { return bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0; }
    /// A file may leave out the end of its palette.
    qint64 storedEntries() const {
        return coloursUsed == 0 ? paletteEntries() : std::min(coloursUsed, paletteEntries());
    }
};

// Width and height are signed, so that a negative height, for rows from the top down, shows as
// such and isReadable can refuse it.
Header readHeader(const char* file) {
    return {.fileSize = qFromLittleEndian<quint32>(file + 2),
            .dataOffset = qFromLittleEndian<quint32>(file + 10),
            .infoSize = qFromLittleEndian<quint32>(file + 14),
            .width = qFromLittleEndian<qint32>(file + 18),
            .height = qFromLittleEndian<qint32>(file + 22),
            .bitsPerPixel = qFromLittleEndian<quint16>(file + 28),
            .compression = qFromLittleEndian<quint32>(file + 30),
            .imageSize = qFromLittleEndian<quint32>(file + 34),
            .coloursUsed = qFromLittleEndian<quint32>(file + 46)};
}

bool isReadable(const Header& header, qint64 size) {
    if (header.infoSize < kInfoHeaderSize || header.compression != 0 || header.width <= 0 ||
        header.height <= 0 || !isSupportedDepth(header.bitsPerPixel))
        return false;
    // A data offset beyond the end makes this negative, and the test of imageSize then fails. The
    // height is held against whole stored rows, so the last row must have its filling too.
    const qint64 dataSize = size - header.dataOffset;
    return header.fileSize <= size && header.imageSize <= dataSize &&
           header.paletteOffset() + header.storedEntries() * kPaletteEntrySize <= header.dataOffset &&
           header.height <= dataSize / header.storedRowSize();
}

/// Appends `count` colours that are stored blue first, `step` bytes apart.
void appendColours(QByteArray& out, const char* stored, qint64 count, qint64 step, bool grey) {
    for (; count > 0; --count, stored += step) {
        if (grey) {
            const auto level = [stored](int at) { return static_cast<quint8>(stored[at]); };
            // The weights add up to 103, so white comes to 262.65 and has to be cut to 255; pure
            // red gives 84.15, thus 84.
            const double weighed = (33 * level(2) + 59 * level(1) + 11 * level(0)) / 100.0;
            out += static_cast<char>(static_cast<quint8>(std::min(values::roundHalfEven(weighed, 0), 255.0)));
        } else {
            out.append(stored[2]).append(stored[1]).append(stored[0]);
        }
    }
}

} // namespace

std::optional<Bitmap> parseBitmap(QByteArrayView file, bool grey) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || !file.startsWith("BM"))
        return std::nullopt;
    const Header header = readHeader(file.data());
    if (!isReadable(header, file.size()))
        return std::nullopt;

    Bitmap bitmap{static_cast<int>(header.width), static_cast<int>(header.height), header.bitsPerPixel};
    appendColours(bitmap.palette, file.data() + header.paletteOffset(), header.storedEntries(),
                  kPaletteEntrySize, grey);
    // Entries that the file leaves out become black, so that each possible pixel value has a
    // colour: with 10 of 16 stored, 6 bytes are added for grey and 18 for colour.
    bitmap.palette.append((header.paletteEntries() - header.storedEntries()) * (grey ? 1 : 3), '\0');

    for (qint64 row = 0; row < header.height; ++row) {
        const char* stored = file.data() + header.dataOffset + row * header.storedRowSize();
        if (header.bitsPerPixel == 24)
            appendColours(bitmap.pixels, stored, header.width, 3, grey);
        else
            bitmap.pixels.append(stored, header.rowSize());
    }
    return bitmap;
}

} // namespace pdf
