/*
 * Writes PDF files through the fixture's writer and compares them with the expected bytes, or
 * reads their text back. A file is begun with InitPDFFile, then takes fonts, form objects and
 * pages, and is complete once finish() has closed it and returned its contents. Objects 1 to 4 are
 * set aside for the document itself, so the first font, form or page is number 5. Many
 * expectations rest on this numbering, and an object more or less in the writer shifts them.
 */
#include "written_pdf.h"

#include "platform/values/clock.h"
#include "platform/values/error.h"

#include <QFileInfo>

namespace {

using PdfDocument = WrittenPdf;
using testing::HasSubstr;

TEST_F(PdfDocument, OnePageIsWrittenByteForByte) {
    writer.InitPDFFile(path);
    EXPECT_EQ(writer.BeginPage(), 1);
    // An empty text writes nothing.
    writer.DrawText(10, 20, u"", u"Fnt1", 9);
    writer.MoveTo(10, 20);
    writer.EndPage();

    // Objects 4 and 3 come last, since the fonts and the list of pages are complete only at the
    // end. A stream's length likewise follows it in an object of its own: "10 20 m" with its line
    // end makes 9.
    const QString body =
        "%PDF-1.5\r\n"
        "1 0 obj\r\n<<\r/Title (\\(Tamrin Reports\\))\r/Author (Orvel)\r/Creator  (PdfWriter)\r"
        "/Producer (Tolvane)\r>>\r\nendobj\r\n"
        "2 0 obj\r\n<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r"
        "/Lang (en-IN) \r/ViewerPreferences << /HideToolbar false /DisplayDocTitle true /HideWindowUI false "
        ">>"
        "\r>>\r\nendobj\r\n"
        "5 0 obj\r\n<<\r/Type /Page\r/Parent 3 0 R\r/Contents 6 0 R\r>>\r\nendobj\r\n"
        "6 0 obj\r\n<< /Length 7 0 R >>\rstream\r\n10 20 m\r\nendstream\r\nendobj\r\n"
        "7 0 obj\r\n9\r\nendobj\r\n"
        "4 0 obj\r\n<<\r/ProcSet [/PDF /Text ]\r>>\r\nendobj\r\n"
        "3 0 obj\r\n<<\r/Type /Pages\r/Count 1\r/MediaBox [0 0 595.2 842]\r/CropBox [0 0 595.2 842]\r"
        "/Kids [5 0 R  ]\r/Resources 4 0 R\r>>\r\nendobj\r\n";
    // Each entry is the place of an object in the file, written in ten digits. The header line
    // takes 10 bytes, so object 1 has 0000000010. The text is plain ASCII, so places in the string
    // are places in the file.
    QString table = "xref\r\n0 8\r\n0000000000 65535 f\r\n";
    for (int object = 1; object <= 7; ++object)
        table +=
            QString("%1 00000 n\r\n").arg(body.indexOf(QString("%1 0 obj").arg(object)), 10, 10, QChar('0'));
    EXPECT_EQ(finish(), body + table + "trailer\r<<\r/Size 8\r/Info 1 0 R\r/Root 2 0 R\r>>\r\nstartxref\r" +
                            QString::number(body.size()) + "\r\n%%EOF\r\r\n");
}

// The margin of 10 mm is 10 / 25.4 * 72 = 28.346 points and the height of 5 inches is 360. Both
// hold after the unit changes, and the unknown paper size 255 leaves the paper as it was. The crop
// box ends at 842 - 28.346 = 813.654.
TEST_F(PdfDocument, PaperAndMarginKeepTheUnitTheyWereSetIn) {
    writer.ScaleMODE(pdf::Millimetres);
    writer.Margin(10);
    writer.PaperSize(pdf::A4Landscape);
    writer.ScaleMODE(pdf::Inches);
    writer.PaperHeight(5);
    writer.PaperSize(255);
    writer.InitPDFFile(path);
    EXPECT_EQ(between(finish(), "/Count ", "/Resources"),
              "0\r/MediaBox [0 0 842 360]\r/CropBox [28.346 28.346 813.654 331.654]\r/Kids [ ]\r");
}

TEST_F(PdfDocument, FormObjectsDrawThemselvesOnTheirPages) {
    writer.InitPDFFile(path);
    // By the pages expected below, 2 draws on page 2, 4 on pages 1 and 3, 12 on page 3, 14 on
    // pages 2 and 3, and 15 on all three; 0 and 1 draw on none.
    for (const int options : {0, 1, 2, 4, 12, 14, 15}) {
        writer.StartObject(QString("F%1").arg(options), options);
        writer.EndObject();
    }
    for (int page = 1; page <= 3; ++page) {
        writer.BeginPage();
        writer.EndPage();
    }

    const QString file = finish();
    EXPECT_EQ(between(file, "5 0 obj\r\n", "endstream"),
              "<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /F0\r/BBox [0 0 595.2 842]\r"
              "/Matrix [1 0 0 1 0 0]\r/Length 6 0 R >>\rstream\r\n");
    const auto drawn = [&](int length) {
        return between(file, QString("/Length %1 0 R >>\rstream\r\n").arg(length), "endstream")
            .remove("Do\r\n");
    };
    // The seven forms take two objects each, 5 to 18, and the pages three each from 19 on, so the
    // lengths of the pages' streams are 21, 24 and 27.
    EXPECT_EQ(drawn(21), "/F4 /F15 ");
    EXPECT_EQ(drawn(24), "/F2 /F14 /F15 ");
    EXPECT_EQ(drawn(27), "/F4 /F12 /F14 /F15 ");
}

TEST_F(PdfDocument, CountsGoBeyondSixteenBits) {
    writer.InitPDFFile(path);
    // 33,000 pages are more than the 32,767 of a signed 16-bit count. At three objects a page,
    // with the first four and the free entry 0, the table has 99,005 entries, beyond 65,535 too.
    for (int page = 1; page <= 33'000; ++page) {
        ASSERT_EQ(writer.BeginPage(), page);
        writer.EndPage();
    }
    const QString file = finish();
    EXPECT_TRUE(file.contains("/Count 33000\r"));
    const QStringList entries = between(file, "xref\r\n0 99005\r\n", "\r\ntrailer").split("\r\n");
    ASSERT_EQ(entries.size(), 99'005);
    EXPECT_EQ(file.mid(entries.last().left(10).toInt(), 11), "99004 0 obj");
}

TEST_F(PdfDocument, AFileWithoutANameIsNamedForTheMoment) {
    // Day 7 at 09:05:01 with one more digit makes 7090501x, which in hexadecimal runs from 439ECB2
    // to 439ECBB.
    values::setClock(QDateTime(QDate(2025, 3, 7), QTime(9, 5, 1)));
    const QFileInfo file(writer.InitPDFFile());
    // The clock is set for the whole program, so it is released before another test can see it.
    values::setClock(std::nullopt);

    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.path(), folder.path());
    // 70905010 to 70905019.
    EXPECT_THAT(file.fileName().toStdString(), testing::MatchesRegex("~439ECB[2-9AB]\\.pdf"));
}

TEST_F(PdfDocument, FailuresToWriteReachTheCaller) {
    EXPECT_THROW(writer.InitPDFFile(folder.filePath("missing/test.pdf")), values::Error);
    EXPECT_THROW(writer.BeginPage(), values::Error);

    // This device opens like a file but reports a full disk when written to, so the failure shows
    // by the time of closing.
    writer.InitPDFFile("/dev/full");
    EXPECT_THROW(writer.ClosePDFFile(), values::Error);
}

TEST_F(PdfDocument, FontsAreDeclaredWithTheirWidthsAndDescriptors) {
    writer.InitPDFFile(path);
    writer.LoadFont(u"Fnt1", "times new roman");
    writer.LoadFont(u"Fnt2", "Arial", pdf::Italic);
    writer.LoadFont(u"Fnt3", "Symbol", pdf::Bold);
    // The refused style must not use up an object number. Each font before it takes two, itself
    // and its descriptor, which leaves 11 for the next.
    EXPECT_THROW(writer.LoadFont(u"Bad", "Symbol", 4), values::Error);
    writer.LoadFontStandard(u"Std", "Helvetica Narrow", pdf::BoldItalic);

    const std::string file = finish().toStdString();
    EXPECT_TRUE(isSoundPdf(path));
    for (const char* expected : {
             "5 0 obj\r\n<< /Type /Font \r/Subtype /TrueType\r/Name /Fnt1\r/BaseFont /TimesNewRoman\r"
             "/FirstChar 32\r/LastChar 255\r/FontDescriptor 6 0 R\r/Encoding /WinAnsiEncoding\r/Widths [\r\n"
             "250 333 408 500 500 833 778 180 333 333 500 564 250 333 250 278 \r\n500 ",
             "8 0 obj\r\n<<\r/Type /FontDescriptor\r/FontName /Calibri,Italic\r/Flags 96 "
             "/FontBBox [-250 -212 1134 1000] /MissingWidth 259 /StemV 80 /StemH 80 /ItalicAngle -11 "
             "/CapHeight 905 /XHeight 453 /Ascent 905 /Descent -212 /Leading 150 /MaxWidth 945 /AvgWidth 441"
             "\r>>\r\n",
             "/BaseFont /Symbol,Bold\r/FirstChar 30\r",
             " \r\n494 600 \r\n] >>\r\nendobj\r\n10 0 obj",
             "11 0 obj\r\n<< /Type /Font /Subtype /Type1 /Name /Std /BaseFont /HelveticaNarrow,BoldItalic "
             "/Encoding /WinAnsiEncoding >>\r\n",
             "<<\r/Font <<\r/Fnt1 5 0 R \r/Fnt2 7 0 R \r/Fnt3 9 0 R \r/Std 11 0 R \r>>\r/ProcSet",
         })
        EXPECT_THAT(file, HasSubstr(expected));
}

TEST(FontMetrics, EachStyleHasItsOwnWidths) {
    const struct {
        pdf::FontMetricRecord record;
        std::vector<int> widths;
    } cases[] = {
        {pdf::FontMetricsTimesNewRoman(0), {333, 250, 722, 944, 444, 278, 778, 778, 500, 444}},
        {pdf::FontMetricsTimesNewRoman(1), {333, 250, 722, 1000, 500, 278, 833, 778, 500, 444}},
        {pdf::FontMetricsTimesNewRoman(2), {333, 250, 611, 833, 500, 278, 722, 778, 500, 444}},
        {pdf::FontMetricsTimesNewRoman(3), {333, 250, 667, 889, 500, 278, 778, 778, 500, 444}},
        {pdf::FontMetricsCourierNew(3), std::vector(10, 600)},
        {pdf::FontMetricsSymbol(2), {600, 250, 722, 768, 631, 329, 576, 600, 603, 384}},
        {pdf::FontMetricsCalibri(0), {272, 278, 667, 944, 556, 222, 833, 750, 552, 556}},
        {pdf::FontMetricsCalibri(3), {311, 278, 722, 944, 556, 278, 889, 750, 552, 556}},
    };
    for (const auto& [record, expected] : cases) {
        std::vector<int> widths;
        // Code 31 lies before the first width of Times New Roman, so it gets the width for codes
        // outside the table, 333.
        for (const int code : {31, 32, 65, 87, 97, 105, 109, 129, 175, 233})
            widths.push_back(record.widthOf(code));
        EXPECT_EQ(widths, expected) << record.BaseFontName;
    }
}

TEST_F(PdfDocument, LengthFollowsTheTextStateOfThePage) {
    writer.InitPDFFile(path);
    writer.LoadFont(u"Fnt1", "Times New Roman");
    writer.LoadFont(u"Fnt1", "Courier New");
    writer.LoadFontStandard(u"Std", "Helvetica");
    writer.BeginPage();
    // The widths 722, 250 and 722 at size 10 make 16.94. Courier New would give 18, so the first
    // font loaded under a name stays, and the name is found whatever its case.
    EXPECT_DOUBLE_EQ(writer.Length(u"A A", u"fnt1", 10), 16.94);
    EXPECT_EQ(writer.Length(u"A A", u"Std", 10), 0);
    // The emoji is two UTF-16 units but counts as one question mark.
    EXPECT_EQ(writer.Length(u"₹😀", u"Fnt1", 10), writer.Length(u"??", u"Fnt1", 10));

    writer.SetWordSpacing(2);
    writer.SetCharSpacing(1);
    writer.SetTextHorizontalScaling(50);
    // The word spacing of 2 counts once, for the one space, and the character spacing of 1 for
    // each of the three characters; the scaling then halves the sum to 10.97.
    EXPECT_DOUBLE_EQ(writer.Length(u"A A", u"Fnt1", 10), (16.94 + 2 + 3) / 2);

    writer.EndPage();
    writer.BeginPage();
    writer.ScaleMODE(pdf::Millimetres);
    // The new page has dropped the spacings and the scaling, so the bare 7.22 points are left,
    // turned into millimetres.
    EXPECT_DOUBLE_EQ(writer.Length(u"A", u"Fnt1", 10), 7.22 / 72 * 25.4);
}

TEST_F(PdfDocument, TextReadsBackWithAQuestionMarkForWhatTheCodePageLacks) {
    writer.InitPDFFile(path);
    writer.LoadFont(u"Fnt1", "Times New Roman");
    writer.BeginPage();
    // Brackets and backslashes have a meaning of their own in a PDF string, so they must be
    // escaped to come back as typed.
    writer.DrawText(50, 700, u"Café (a\\b) €5 – “x” ₹ क", u"Fnt1", 12);
    writer.EndPage();
    finish();
    EXPECT_EQ(pdfPages(path), QStringList{"Café (a\\b) €5 – “x” ? ?"});
}

} // namespace
