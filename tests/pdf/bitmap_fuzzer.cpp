// Feeds the bitmap reader to libFuzzer: run scripts/fuzz-bitmap.sh.

#include "pdf/bitmap.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    for (const bool grey : {false, true}) {
        const std::optional<pdf::Bitmap> bitmap = pdf::parseBitmap(QByteArrayView(data, size), grey);
        if (!bitmap)
            continue;
        // The buffers must be just as long as the image's dictionary will say.
        const qint64 components = grey ? 1 : 3;
        const bool indexed = bitmap->bitsPerPixel <= 8;
        const qint64 bits = indexed ? bitmap->bitsPerPixel : 8 * components;
        if (bitmap->pixels.size() != (bitmap->width * bits + 7) / 8 * bitmap->height ||
            bitmap->palette.size() != (indexed ? components << bits : 0))
            std::abort();
    }
    return 0;
}
