#pragma once

#include <QByteArray>

#include <optional>

namespace pdf {

/// An image as a PDF file holds it: rows from the bottom up and without padding, colours red first.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QByteArray pixels;
    /// Empty for 24 bits.
    QByteArray palette;
};

inline bool isSupportedDepth(int bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24;
}

/// Reads the bytes of a Windows bitmap file; with `grey`, each colour becomes one grey level. Gives nothing
/// for a file that is not whole, or is compressed, top-down or of another depth. Believes no size that the
/// file states before it has checked it against the file's own length.
std::optional<Bitmap> parseBitmap(QByteArrayView file, bool grey);

} // namespace pdf
