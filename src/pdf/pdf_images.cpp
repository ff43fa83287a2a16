// Images, stored once and drawn by name.

#include "pdf/pdf_writer.h"

#include "pdf/bitmap.h"
#include "platform/values/error.h"

#include <QDir>
#include <QFileInfo>

namespace pdf {
namespace {

// Gives nothing when the file is absent from a folder that exists, or when parseBitmap refuses it.
// With the folder absent too, open fails and the error is thrown, as it is for a file that cannot
// be opened.
std::optional<Bitmap> ReadBMPFile(const QString& path, bool grey) {
    QFile file(path);
    if (!file.exists() && QFileInfo(path).dir().exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw values::Error(QStringLiteral("%1 could not be read: %2").arg(path, file.errorString()));
    return parseBitmap(file.readAll(), grey);
}

} // namespace

bool PdfWriter::LoadImgFromBMPFile(QStringView Name, const QString& FileName, int ColorSpace) {
    // Each colour space but Colour means grey, the same rule by which LoadImgFromArray picks the
    // device, so bytes and colour space agree.
    const std::optional<Bitmap> bitmap = ReadBMPFile(FileName, ColorSpace != Colour);
    if (bitmap) {
        LoadImgFromArray(Name, bitmap->pixels, bitmap->palette, bitmap->width, bitmap->height,
                         bitmap->bitsPerPixel, ColorSpace);
    }
    return bitmap.has_value();
}

// Writes the image, its length and, up to 8 bits, its palette as objects with consecutive numbers:
// image 9 names 10 for the length and 11 for the palette before they exist. No other object may be
// started in between.
void PdfWriter::LoadImgFromArray(QStringView Name, QByteArrayView ImgBuf, QByteArrayView ImgColor,
                                 int ImgWidth, int ImgHeight, int ImgBPP, int ColorSpace) {
    if (!isSupportedDepth(ImgBPP))
        throw values::Error(QStringLiteral("An image cannot have %1 bits to a pixel.").arg(ImgBPP));
    const bool indexed = ImgBPP <= 8;
    const char* const device = ColorSpace == Colour ? "DeviceRGB" : "DeviceGray";
    const auto streamData = [this](QByteArrayView bytes) {
        return m_encodeAscii85 ? ASCII85EncodeBytes(bytes) : std::string(bytes.begin(), bytes.end());
    };

    const int image = BeginPDFObject();
    WritePDFLine("<<\r/Type /XObject\r/Subtype /Image\r/Name /", Name, "\r/Width ", ImgWidth, "\r/Height ",
                 ImgHeight, m_encodeAscii85 ? "\r/Filter /ASCII85Decode" : "");
    if (indexed) {
        WritePDFLine("/BitsPerComponent ", ImgBPP, "\r/ColorSpace [/Indexed /", device, " ",
                     (1 << ImgBPP) - 1, " ", image + 2, " 0 R]\r/Length ", image + 1, " 0 R");
    } else {
        WritePDFLine("/BitsPerComponent 8\r/ColorSpace /", device, "\r/Length ", image + 1, " 0 R");
    }
    // Encoded before the length is written, since Length counts the bytes in the file and not
    // those of the image.
    const std::string pixels = streamData(ImgBuf);
    WritePDFLine(">>\rstream\r\n", pixels, "\rendstream");
    EndPDFObject();
    addResource(m_imageResources, Name, image);

    writeObject(0, pixels.size());
    if (indexed) {
        const std::string palette = streamData(ImgColor);
        writeObject(0, "<<", m_encodeAscii85 ? "/Filter /ASCII85Decode\r" : "", "/Length ", palette.size(),
                    " >>\rstream\r\n", palette, "\rendstream");
    }
}

// The height is negated because the rows are stored from the bottom up.
void PdfWriter::DrawImg(QStringView Name, double DestX, double DestY, double ImgWidth, double ImgHeight) {
    // The point given is the upper left corner: with y at 100 and a height of 40, the image covers
    // 60 to 100. The q and Q keep the changed matrix from what is drawn next.
    WritePDFLine("q\r", ToPoints(ImgWidth), " 0 0 ", -ToPoints(ImgHeight), " ", ToPoints(DestX), " ",
                 ToPoints(DestY), " cm\r/", Name, " Do\rQ");
}

} // namespace pdf
