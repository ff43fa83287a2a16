/*
 * Compares the content streams of PDF pages with the operators expected of them, one page for each
 * entry of a table of drawings. The fonts, image and form that entries refer to by name are loaded
 * first, as all pages share one writer and one document. Once finish() has closed the file, its
 * text is cut into pages and matched with the table in the same order. A second document checks
 * that refused drawings throw and leave their page empty.
 */
#include "written_pdf.h"

#include "platform/values/error.h"

#include <cmath>
#include <functional>

namespace {

using pdf::PdfWriter;

struct Drawing {
    std::function<void(PdfWriter&)> draw;
    /// Its records, each ended by "|".
    const char* records;
};

// Lengths come out in points with at most three decimals: 2.54 cm is 72, 1 mm is 2.835, and
// -0.0004 becomes a plain 0. Character spacing is not scaled. A colour has red in its lowest byte,
// so 0x0080FF gives 1 0.502 0, where 0.502 is 128 / 255. Right-aligned text starts at 100 - 7.22 =
// 92.78.
const Drawing kDrawings[] = {
    // Numbers and units.
    {[](auto& w) { w.Curve(1.0625, 1.1875, -3.25, 0.4, -0.0004, 28.34646, 0); },
     "1.062 1.188 -3.25 0.4 0 28.346 c|"},
    {[](auto& w) { w.ScaleMODE(pdf::Centimetres), w.MoveTo(2.54, 1); }, "72 28.346 m|"},
    {[](auto& w) { w.ScaleMODE(pdf::Millimetres), w.SetLineWidth(1), w.SetCharSpacing(1); }, "2.835 w|1 Tc|"},
    {[](auto& w) { w.ScaleMODE(4), w.MoveTo(5, 6); }, "0 0 m|"},
    // Styles.
    {[](auto& w) { w.SetWordSpacing(2), w.SetTextHorizontalScaling(70); }, "2 Tw|70 Tz|"},
    {[](auto& w) { w.SetTextRenderingMODE(1), w.SetTextRenderingMODE(3); }, "1 Tr|"},
    {[](auto& w) { w.SetLineCap(2), w.SetLineCap(-1), w.SetLineJoin(0), w.SetLineJoin(3); }, "2 J|0 j|"},
    {[](auto& w) { w.SetMiterLimit(0.5), w.SetMiterLimit(1); }, "1 M|"},
    {[](auto& w) { w.SetDash(3), w.SetDash(0, 0); }, "[3 0] 0 d|[ ] 0 d|"},
    {[](auto& w) { w.SetColorStroke(0x0080FF), w.SetColorStroke(0); }, "1 0.502 0 RG|0 G|"},
    {[](auto& w) { w.SetColorFill(0x1000001), w.SetColorFill(-128), w.SetColorFill(-999); },
     "0.004 0 0 rg|0.502 g|1 g|"},
    // Text: "A" is 7.22 wide.
    {[](auto& w) { w.DrawText(1, 2, u"a(b)c\\", u"Fnt1", 9); }, R"(BT|/Fnt1 9 Tf|1 2 Td|(a\(b\)c\\) Tj|ET|)"},
    {[](auto& w) { w.DrawText(100, 2, u"A", u"Fnt1", 10, pdf::Right); },
     "BT|/Fnt1 10 Tf|92.78 2 Td|(A) Tj|ET|"},
    {[](auto& w) { w.DrawText(100, 2, u"A", u"Fnt1", 10, pdf::Centred, 90); },
     "BT|/Fnt1 10 Tf|0 1 -1 0 96.39 2 Tm|(A) Tj|ET|"},
    // Paths.
    {[](auto& w) {
         // The value 1 strokes, 2 closes and 4 fills; 8 adds no operator. The x coordinate repeats
         // the options, which tells the records apart.
         for (const int options : {8, 2, 3, 1, 4, 6, 5, 7})
             w.MoveTo(0, 0), w.LineTo(options, 0, options);
     },
     "0 0 m|8 0 l|0 0 m|2 0 l|h|0 0 m|3 0 l|h|S|0 0 m|1 0 l|S|0 0 m|4 0 l|f|0 0 m|6 0 l|f|0 0 m|5 0 l|B|"
     "0 0 m|7 0 l|b|"},
    {[](auto& w) { w.Rectangle(10, 10, 100, 40); }, "n|10 10 100 40 re|S|"},
    {[](auto& w) { w.Rectangle(10, 10, 100, 40, pdf::Fill, 30); },
     "n|30 10 m|90 10 l|101 10 110 19 110 30 c|110 30 l|110 41 101 50 90 50 c|30 50 l|19 50 10 41 10 30 c|"
     "10 30 l|10 19 19 10 30 10 c|f|"},
    {[](auto& w) { w.DrawCircle(100, 100, 10); },
     "100 90 m|105.5 90 110 94.5 110 100 c|110 105.5 105.5 110 100 110 c|94.5 110 90 105.5 90 100 c|"
     "90 94.5 94.5 90 100 90 c|S|"},
    {[](auto& w) { w.Arc(50, 50, 10, 0, 90, 1, false, 0, 30); },
     "n|50 50 m|60 50 m|60 50 l|58.66 55 l|55 58.66 l|50 60 l|S|"},
    {[](auto& w) { w.Arc(50, 50, 10, 90, -10, 0.5, false, 90, -90, pdf::Stroke | pdf::Fill); },
     "n|50 50 m|45 50 l|50 60 l|50 50 l|B|"},
    {[](auto& w) { w.DrawImg(u"Im1", 10, 100, 50, 40); }, "q\r50 0 0 -40 10 100 cm\r/Im1 Do\rQ|"},
    {[](auto& w) { w.DrawObject(u"Ftrs"); }, "/Ftrs Do|"},
};

using PdfDrawing = WrittenPdf;

TEST_F(PdfDrawing, EachOperationWritesItsRecordsAndQpdfAcceptsThem) {
    writer.InitPDFFile(path);
    writer.LoadFont(u"Fnt1", "Times New Roman");
    writer.LoadFontStandard(u"Std", "Helvetica");
    writer.LoadImgFromArray(u"Im1", "abc", {}, 1, 1, 24);
    writer.StartObject(u"Ftrs");
    writer.DrawText(1, 1, u"Form", u"Std", 9);
    writer.EndObject();
    for (const Drawing& drawing : kDrawings) {
        writer.BeginPage();
        // An entry may change the scale of the shared writer, so it is set back for the next one.
        writer.ScaleMODE(pdf::Points);
        drawing.draw(writer);
        writer.EndPage();
    }

    // The carriage return keeps "/Type /Pages" from matching. Piece 0 is what precedes the first
    // page, hence the count from 1 below.
    const QStringList pages = finish().split("/Type /Page\r");
    for (int page = 1; const Drawing& drawing : kDrawings)
        EXPECT_EQ(between(pages.at(page++), "stream\r\n", "endstream").replace("\r\n", "|"), drawing.records);
    EXPECT_TRUE(isSoundPdf(path));
}

TEST_F(PdfDrawing, WhatCannotBeDrawnIsAnErrorAndWritesNothing) {
    writer.InitPDFFile(path);
    writer.BeginPage();
    // The last argument is the step in degrees; with 0 the arc would never reach its end.
    EXPECT_THROW(writer.Arc(50, 50, 10, 0, 90, 1, false, 0, 0), values::Error);
    EXPECT_THROW(writer.MoveTo(1, std::nan("")), values::Error);
    writer.EndPage();
    EXPECT_EQ(between(finish(), "stream\r\n", "endstream"), "");
}

} // namespace
