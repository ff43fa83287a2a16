/*
 * Builds small BMP files in memory and follows them through the parser, the ASCII85 encoder and
 * the PDF writer. bitmapFile() makes sound files, and with() changes one header field at a time to
 * make faulty ones. Results are checked as parsed bytes, as the text of the PDF objects, and as
 * the colour of single points that poppler renders. The document has to be closed by finish()
 * before its file is read.
 */
#include "written_pdf.h"

#include "pdf/bitmap.h"
#include "platform/values/error.h"

#include <QProcess>
#include <QtEndian>

namespace {

using PdfImages = WrittenPdf;
using testing::HasSubstr;

// The array is taken by value, so the caller's bitmap stays as it was. Four bytes are always
// written, little-endian, and must lie within the file.
QByteArray with(QByteArray file, int offset, qint32 field) {
    qToLittleEndian(field, file.data() + offset);
    return file;
}

/// A bitmap two rows high. The palette and the padded rows are given in hexadecimal.
QByteArray bitmapFile(int width, int bits, const QByteArray& palette, const QByteArray& rows) {
    // fromHex() skips the spaces, which only group the digits.
    const QByteArray colours = QByteArray::fromHex(palette);
    // The header is 54 bytes long. Fields not set below stay zero, among them the compression at
    // 30 and the image size at 34.
    QByteArray file = "BM" + QByteArray(52, '\0') + colours + QByteArray::fromHex(rows);
    // Offset 26 holds two 16-bit fields written as one: the number of planes, 1, in the low half
    // and the bits per pixel in the high half. With a palette of two colours, 8 bytes, the pixels
    // start at 62 and the colour count at 46 is 2.
    for (const auto& [offset, field] : {std::pair<int, int>{2, file.size()},
                                        {10, 54 + colours.size()},
                                        {14, 40},
                                        {18, width},
                                        {22, 2},
                                        {26, 1 + (bits << 16)},
                                        {46, colours.size() / 4}})
        file = with(file, offset, field);
    return file;
}

// Each is red in its upper left corner and blue elsewhere.
const QByteArray kBlueAndRed = "ff000000 0000ff00";
// Rows run from the bottom up, so the second one is the upper. Its 80 sets the leftmost pixel to
// palette entry 1, red, as palette entries are stored blue, green, red, zero. The ee bytes pad a
// row to a multiple of four. kBlueAndRed must stay defined above these constants, which are
// initialised in order.
const QByteArray kOneBit = bitmapFile(2, 1, kBlueAndRed, "00eeeeee 80eeeeee");
const QByteArray kFourBits = bitmapFile(2, 4, kBlueAndRed, "00eeeeee 10eeeeee");
const QByteArray kEightBits = bitmapFile(2, 8, kBlueAndRed, "0000eeee 0100eeee");
const QByteArray kTrueColour = bitmapFile(2, 24, "", "ff0000 ff0000 eeee 0000ff ff0000 eeee");

TEST(Bitmap, RowsLoseTheirPaddingAndColoursBeginWithRed) {
    // A row of 33 one-bit pixels takes 5 bytes and is padded to 8. The parsed rows keep the
    // bottom-up order of the file.
    const auto wide =
        pdf::parseBitmap(bitmapFile(33, 1, kBlueAndRed, "0102030480eeeeee 0506070800eeeeee"), false);
    EXPECT_EQ(wide.value_or(pdf::Bitmap()).pixels.toHex(), "01020304800506070800");
    EXPECT_EQ(wide.value_or(pdf::Bitmap()).palette.toHex(), "0000ffff0000");

    // White weighs 262.65, and 50 of red 16.5.
    const auto grey = pdf::parseBitmap(bitmapFile(2, 24, "", "ffffff ff0000 eeee 000032 00ff00 eeee"), true);
    // White is capped at 255, ff, and 16.5 becomes 16, hexadecimal 10.
    EXPECT_EQ(grey.value_or(pdf::Bitmap()).pixels.toHex(), "ff1c1096");
}

TEST(Ascii85, ShortensZerosAndALastGroup) {
    EXPECT_EQ(pdf::ASCII85EncodeBytes(""), "~>");
    // Only a full group of four zeros shortens to z. The ninth byte is a group of its own and
    // takes two characters.
    EXPECT_EQ(pdf::ASCII85EncodeBytes(QByteArray(9, '\0')), "zz!!~>");
    EXPECT_EQ(pdf::ASCII85EncodeBytes("Man \xff\xff\xff\xffsur"), "9jqo^s8W-!F*2L~>");
}

class PdfImageFiles : public WrittenPdf {
protected:
    bool load(const QString& name, const QByteArray& bytes, int colourSpace = pdf::Colour) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes before the writer reads the file.
        file.close();
        return writer.LoadImgFromBMPFile(name, file.fileName(), colourSpace);
    }

    /// The colour that poppler gives a point of a page, counted from its upper left corner.
    QByteArray colourAt(int page, int x, int y) const {
        QProcess poppler;
        // At 72 dots per inch a pixel is a point. Without an output name the picture goes to
        // standard output, and its last three bytes are the one pixel's red, green and blue.
        poppler.start("pdftoppm",
                      QString("-r 72 -f %1 -l %1 -x %2 -y %3 -W 1 -H 1").arg(page).arg(x).arg(y).split(' ')
                          << path);
        poppler.waitForFinished();
        return poppler.readAllStandardOutput().right(3).toHex();
    }
};

TEST_F(PdfImageFiles, EveryDepthIsDrawnUprightInColourAndInGrey) {
    writer.InitPDFFile(path);
    for (const int colourSpace : {pdf::Colour, pdf::Grey}) {
        for (const QByteArray& bitmap : {kOneBit, kFourBits, kEightBits, kTrueColour}) {
            // The page count rises with each round, so it gives every image its own name. It also
            // picks the rounds that use ASCII85: counts 0, 3 and 6.
            const QString name = QString("Im%1").arg(writer.Pages());
            writer.EncodeASCII85(writer.Pages() % 3 == 0);
            ASSERT_TRUE(load(name, bitmap, colourSpace));
            writer.BeginPage();
            // The image hangs down from y = 842, the height of an A4 page, and so fills the upper
            // left corner where colourAt() looks.
            writer.DrawImg(name, 0, 842, 100, 100);
            writer.EndPage();
        }
    }
    finish();

    EXPECT_TRUE(isSoundPdf(path));
    for (int page = 1; page <= 8; ++page) {
        // In grey, full red weighs 0.33 x 255 = 84.15, which is 54 in hexadecimal.
        EXPECT_EQ(colourAt(page, 10, 10), page <= 4 ? "ff0000" : "545454") << page;
        EXPECT_EQ(colourAt(page, 10, 90), page <= 4 ? "0000ff" : "1c1c1c") << page;
    }
}

TEST_F(PdfImageFiles, AFaultyBitmapGivesFalseAndWritesNothing) {
    // The truncated file also has its size field cleared, so that the missing byte has to be
    // noticed from the pixels. A colour count of zero stands for all 256 colours of 8 bits, far
    // more than the two present. The huge sides overflow 32 bits when multiplied.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"signature", "BA" + kTrueColour.sliced(2)},
        {"half a header", kTrueColour.first(30)},
        {"truncated", with(kTrueColour.chopped(1), 2, 0)},
        {"compressed", with(kEightBits, 30, 1)},
        {"top-down", with(kTrueColour, 22, -2)},
        {"16 bits", with(kTrueColour, 28, 16)},
        {"no width", with(kTrueColour, 18, 0)},
        {"huge", with(with(kTrueColour, 18, 0x7fffffff), 22, 0x7fffffff)},
        {"longer file", with(kTrueColour, 2, 5000)},
        {"longer image", with(kTrueColour, 34, 5000)},
        {"longer palette", with(kEightBits, 46, 0)},
        {"longer header", with(kOneBit, 14, -1)},
        {"data beyond the end", with(kTrueColour, 10, -1)},
    };
    writer.InitPDFFile(path);
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(load(name, bytes)) << name;
    EXPECT_FALSE(writer.LoadImgFromBMPFile(u"Im", folder.filePath("none.bmp")));
    // A missing file gives false, but a missing folder is an error.
    EXPECT_THROW(writer.LoadImgFromBMPFile(u"Im", folder.filePath("no/none.bmp")), values::Error);
    EXPECT_THROW(writer.LoadImgFromArray(u"Im", "ab", {}, 1, 1, 16), values::Error);
    // Size is one more than the highest object number, so no bitmap above took an object; the
    // first image in a document would be number 5.
    EXPECT_THAT(finish().toStdString(), HasSubstr("/Size 5\r"));
}

TEST_F(PdfImages, AnIndexedImageIsThreeObjects) {
    writer.InitPDFFile(path);
    writer.EncodeASCII85(true);
    // The four zero bytes encode to "z~>", hence the length 3 in object 6. Two palette bytes are
    // two greys, which makes 1 the highest index.
    writer.LoadImgFromArray(u"Im1", QByteArray(4, '\0'), "Ma", 8, 4, 1, pdf::Grey);
    EXPECT_EQ(
        between(finish(), "5 0 obj\r\n", "3 0 obj"),
        "<<\r/Type /XObject\r/Subtype /Image\r/Name /Im1\r/Width 8\r/Height 4\r/Filter /ASCII85Decode\r\n"
        "/BitsPerComponent 1\r/ColorSpace [/Indexed /DeviceGray 1 7 0 R]\r/Length 6 0 R\r\n"
        ">>\rstream\r\nz~>\rendstream\r\nendobj\r\n"
        "6 0 obj\r\n3\r\nendobj\r\n"
        "7 0 obj\r\n<</Filter /ASCII85Decode\r/Length 5 >>\rstream\r\n9jn~>\rendstream\r\nendobj\r\n"
        "4 0 obj\r\n<<\r/ProcSet [/PDF /Text /ImageB /ImageC /ImageI ]\r"
        "/XObject <<\r/Im1 5 0 R \r\r>>\r>>\r\nendobj\r\n");
}

} // namespace
