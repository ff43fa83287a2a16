// Fonts, the text state and text.

#include "pdf/pdf_writer.h"

#include <algorithm>
#include <cmath>

namespace pdf {
namespace {

constexpr int kWidthsPerLine = 16;

// Case and spaces do not count, so "Times New Roman" is found. Any other name, "Arial" too, gets
// the Calibri metrics, and with them Calibri's name in the file.
FontMetricRecord metricsFor(const QString& baseFont, int options) {
    const QString key = baseFont.toUpper().remove(' ');
    if (key == "TIMESNEWROMAN")
        return FontMetricsTimesNewRoman(options);
    if (key == "COURIERNEW")
        return FontMetricsCourierNew(options);
    if (key == "SYMBOL")
        return FontMetricsSymbol(options);
    return FontMetricsCalibri(options);
}

} // namespace

// Puts no metrics into m_fonts, so for a name loaded only here Length gives 0, and DrawText starts
// right-aligned or centred text at X itself.
void PdfWriter::LoadFontStandard(QStringView Name, const QString& BaseFont, int options) {
    const int font =
        writeObject(0, "<< /Type /Font /Subtype /Type1 /Name /", Name, " /BaseFont /",
                    QString(BaseFont).remove(' '), styleSuffix(options), " /Encoding /WinAnsiEncoding >>");
    addResource(m_fontResources, Name, font);
}

void PdfWriter::LoadFont(QStringView Name, const QString& BaseFont, int options) {
    const FontMetricRecord metrics = metricsFor(BaseFont, options);

    // The descriptor has to be written right after the font, because the font already names it as
    // font + 1.
    const int font = BeginPDFObject();
    WritePDFLine("<< /Type /Font \r/Subtype /TrueType\r/Name /", Name, "\r/BaseFont /", metrics.BaseFontName,
                 "\r/FirstChar ", metrics.FirstChar, "\r/LastChar ", metrics.LastChar, "\r/FontDescriptor ",
                 font + 1, " 0 R\r/Encoding /WinAnsiEncoding\r/Widths [");
    for (int first = metrics.FirstChar; first <= metrics.LastChar; first += kWidthsPerLine) {
        std::string line;
        for (int code = first; code < first + kWidthsPerLine && code <= metrics.LastChar; ++code)
            appendAll(line, metrics.Widths.at(code), " ");
        WritePDFLine(line);
    }
    WritePDFLine("] >>");
    EndPDFObject();
    writeObject(0, "<<\r/Type /FontDescriptor\r/FontName /", metrics.BaseFontName, "\r",
                metrics.DescriptorText, "\r>>");

    addResource(m_fontResources, Name, font);
    m_fonts.push_back({Name.toString(), metrics});
}

double PdfWriter::Length(QStringView Phrase, QStringView fontname, double FontSize) const {
    const auto font = std::ranges::find_if(m_fonts, [fontname](const Font& loaded) {
        return fontname.compare(loaded.name, Qt::CaseInsensitive) == 0;
    });
    if (font == m_fonts.end())
        return 0;

    double widths = 0;
    double spaces = 0;
    double characters = 0;
    forEachCode(Phrase, [&](unsigned char code) {
        widths += font->metrics.widthOf(code);
        spaces += code == ' ' ? 1 : 0;
        ++characters;
    });
    // Both spacings are in points. Ten Courier characters at 12 points give 6000 * 12 / 1000 = 72
    // points; a character spacing of 1 makes it 82, and a horizontal scaling of 50 halves the
    // whole to 41.
    const double points = widths * FontSize / 1000 + spaces * m_wordSpacing + characters * m_charSpacing;
    return FromPoints(points * (m_horizontalScaling / 100));
}

// Kept as well as written, since Length has to reckon with the spacing that a viewer applies. The
// value is in points, whatever the scale mode.
void PdfWriter::SetWordSpacing(double w) {
    m_wordSpacing = w;
    WritePDFLine(w, " Tw");
}

void PdfWriter::SetCharSpacing(double w) {
    m_charSpacing = w;
    WritePDFLine(w, " Tc");
}

void PdfWriter::SetTextHorizontalScaling(double w) {
    m_horizontalScaling = w;
    WritePDFLine(w, " Tz");
}

void PdfWriter::SetTextRenderingMODE(double w) {
    setChoice(w, " Tr");
}

void PdfWriter::DrawText(double X, double Y, QStringView strTemp, QStringView fontname, double FontSize,
                         int Align, double Rotate) {
    if (strTemp.isEmpty())
        return;
    // Length is in the same unit as X: at X 10, a text 4 long starts at 6 for Right and at 8 for
    // Centred.
    if (Align == Right || Align == Centred)
        X -= Length(strTemp, fontname, FontSize) / (Align == Right ? 1 : 2);

    WritePDFLine("BT");
    WritePDFLine("/", fontname, " ", FontSize, " Tf");
    if (Rotate == 0) {
        // BT has reset the text matrix, so Td counts from the origin and not from the text before.
        WritePDFLine(ToPoints(X), " ", ToPoints(Y), " Td");
    } else {
        // The matrix turns the text counter-clockwise about its starting point: 90 degrees gives 0
        // 1 -1 0.
        const double c = std::cos(Rotate * kRadiansPerDegree);
        const double s = std::sin(Rotate * kRadiansPerDegree);
        WritePDFLine(c, " ", s, " ", -s, " ", c, " ", ToPoints(X), " ", ToPoints(Y), " Tm");
    }
    WritePDFLine("(", Literal{strTemp}, ") Tj");
    WritePDFLine("ET");
}

} // namespace pdf
