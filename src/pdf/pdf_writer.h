#pragma once

#include "pdf/font_metrics.h"
#include "pdf/syntax.h"

#include <QFile>
#include <QString>

#include <string>
#include <vector>

namespace pdf {

enum Unit { Points = 0, Inches = 1, Millimetres = 2, Centimetres = 3 };
enum Paper { A4 = 0, A3 = 1, Letter = 2, Fanfold = 3, A4Landscape = 4, Strip = 5 };
/// Where a text stands to its x.
enum Alignment { Left = 0, Right = 1, Centred = 2 };
/// How a path is finished; the bits combine.
enum Paint { KeepOpen = 0, Stroke = 1, Close = 2, Fill = 4 };
/// The pages on which a form object draws itself; the bits combine.
enum PageSelection { NoPages = 0, EvenPages = 2, OddPages = 4, EveryPage = 7, NotFirstPage = 8 };
enum ColourSpace { Colour = 0, Grey = 1 };

/// Writes one PDF 1.5 file in a single forward pass, keeping nothing of a page but its objects' offsets.
///
/// Set the properties and call InitPDFFile; draw between BeginPage and EndPage, or between StartObject and
/// EndObject; load fonts and images only outside those; end with ClosePDFFile. Nothing checks this order.
/// Positions and lengths are in the unit of ScaleMODE, from the page's lower left corner. Names are the
/// caller's own, of letters and digits. Every failure is thrown as a values::Error.
class PdfWriter {
public:
    /// A file that is given no name is made in `programFolder`.
    explicit PdfWriter(const QString& programFolder = QStringLiteral("."));
    /// Leaves an unfinished document as far as it was written.
    ~PdfWriter();
    Q_DISABLE_COPY_MOVE(PdfWriter)

    // The document. A length is converted with the unit that is in force when it is set.
    void EncodeASCII85(bool on) { m_encodeAscii85 = on; }
    void Margin(double margin) { m_margin = ToPoints(margin); }
    void PaperWidth(double width) { m_paperWidth = ToPoints(width); }
    void PaperHeight(double height) { m_paperHeight = ToPoints(height); }
    /// The pages begun so far.
    int Pages() const { return static_cast<int>(m_pageKids.size()); }
    /// Under a code that is no Unit, every length is 0.
    void ScaleMODE(int unit) { m_scaleMode = unit; }
    /// A code that is no Paper keeps the size.
    void PaperSize(int paper);
    /// Changes nothing in the file: a page is turned by its paper size.
    void Orientation(int /*orientation*/) {}
    void Title(const QString& title) { m_title = title; }
    /// Starts a new document in the place of any file of that name, and returns its path.
    QString InitPDFFile(const QString& strFileName = {});
    void ClosePDFFile();

    /// Returns the number of the page, from 1. The page begins with the form objects whose PageSelection
    /// takes it: a caller draws them itself only where it records them for no pages.
    int BeginPage();
    void EndPage() { endStream(); }

    // Text and line styles. A value that PDF does not know is passed over.
    void SetWordSpacing(double w);
    void SetCharSpacing(double w);
    /// In per cent.
    void SetTextHorizontalScaling(double w);
    void SetTextRenderingMODE(double w);
    /// `Rotate` is in degrees, counter-clockwise about the start of the baseline. An empty text writes
    /// nothing.
    void DrawText(double X, double Y, QStringView strTemp, QStringView fontname, double FontSize,
                  int Align = Left, double Rotate = 0);
    /// Above 0, `rgb` is 0xBBGGRR; from 0 down to -255 it is a grey from black to white.
    void SetColorStroke(int rgb) { setColour(rgb, " RG", " G"); }
    void SetColorFill(int rgb) { setColour(rgb, " rg", " g"); }
    void SetDash(double dash_on, double dash_off = 0);
    void SetLineWidth(double w);
    void SetLineCap(double w);
    void SetLineJoin(double w);
    void SetMiterLimit(double w);

    // Paths. `options` holds the bits of Paint.
    void MoveTo(double X, double Y);
    void LineTo(double X, double Y, int options = Stroke);
    /// `Ray` rounds the corners.
    void Rectangle(double X, double Y, double xdim, double ydim, int options = Stroke, double Ray = 0);
    void Curve(double X1, double Y1, double X2, double Y2, double X3, double Y3, int options = Stroke);
    void DrawCircle(double X, double Y, double Ray, int options = Stroke);
    /// An arc of an ellipse of radii `Ray` and `Ratio` x `Ray`, in straight steps of `Quality` degrees. A
    /// filled one is always a pie.
    void Arc(double X, double Y, double Ray, double StartAngle = 0, double EndAngle = 360, double Ratio = 1,
             bool Pie = false, double Rotate = 0, int Quality = 1, int options = Stroke);

    /// False, with nothing written, when the file is missing or is not a bitmap that parseBitmap takes.
    bool LoadImgFromBMPFile(QStringView Name, const QString& FileName, int ColorSpace = Colour);
    /// The buffers are laid out as in a Bitmap; the depth is 1, 4, 8 or 24.
    void LoadImgFromArray(QStringView Name, QByteArrayView ImgBuf, QByteArrayView ImgColor, int ImgWidth,
                          int ImgHeight, int ImgBPP, int ColorSpace = Colour);
    /// `DestX`, `DestY` is the picture's upper left corner.
    void DrawImg(QStringView Name, double DestX, double DestY, double ImgWidth, double ImgHeight);

    /// One of the viewer's own fonts. It has no widths, so its texts measure 0 and cannot be aligned.
    void LoadFontStandard(QStringView Name, const QString& BaseFont, int options = Regular);
    /// Times New Roman, Courier New or Symbol; Calibri stands in for any other.
    void LoadFont(QStringView Name, const QString& BaseFont, int options = Regular);

    /// Begins a drawing that pages can share. `options` holds the bits of PageSelection.
    void StartObject(QStringView Name, int options = NoPages);
    void EndObject() { endStream(); }
    void DrawObject(QStringView Name);

    /// The width of a text under the present spacing and scaling.
    double Length(QStringView Phrase, QStringView fontname, double FontSize) const;

private:
    struct FormObjectEntry {
        QString Name;
        int Options;
    };
    struct Font {
        QString name;
        FontMetricRecord metrics;
    };

    static constexpr double kRadiansPerDegree = 3.141592 / 180;
    /// Records are gathered up to this size before they go to the file.
    static constexpr size_t kBufferSize = 64 * 1024;

    /// Writes one record, whole or not at all, of any pieces that `append` takes.
    template <class... Pieces>
    void WritePDFLine(const Pieces&... pieces) {
        requireOpenFile();
        const size_t start = m_buffer.size();
        try {
            appendAll(m_buffer, pieces...);
        } catch (...) {
            m_buffer.resize(start);
            throw;
        }
        m_buffer += "\r\n";
        if (m_buffer.size() >= kBufferSize)
            flush();
    }
    void requireOpenFile() const;
    void flush();
    /// Closes the file on whatever has been written.
    void abandon();
    [[noreturn]] void failToWrite() const;
    qint64 offset() const { return m_flushed + static_cast<qint64>(m_buffer.size()); }

    /// Begins the object `number`, or the next free one for 0, and returns its number.
    int BeginPDFObject(int number = 0);
    void EndPDFObject() { WritePDFLine("endobj"); }
    /// Writes an object of one record.
    template <class... Pieces>
    int writeObject(int number, const Pieces&... pieces) {
        number = BeginPDFObject(number);
        WritePDFLine(pieces...);
        EndPDFObject();
        return number;
    }
    void writeResources();
    void writePageTree();
    void writeCrossReferences();
    void endStream();
    void DrawAutoObjects();
    /// The corners of the page within its margin.
    std::string marginBox() const;
    static void addResource(std::string& resources, QStringView name, int object);

    double ToPoints(double length) const;
    double FromPoints(double points) const;
    void setColour(int rgb, std::string_view colourOperator, std::string_view greyOperator);
    void setChoice(double choice, std::string_view choiceOperator);
    void PaintPath(int options);

    QString m_programFolder;
    QFile m_file;
    std::string m_buffer;
    qint64 m_flushed = 0;

    QString m_title = QStringLiteral("(Tamrin Reports)");
    double m_paperWidth = 0;
    double m_paperHeight = 0;
    double m_margin = 0;
    int m_scaleMode = Points;
    bool m_encodeAscii85 = false;

    /// Where each object begins, from object 1.
    std::vector<qint64> m_offsets;
    std::vector<int> m_pageKids;
    qint64 m_streamStart = 0;
    std::string m_fontResources;
    std::string m_imageResources;
    std::string m_objectResources;
    std::vector<FormObjectEntry> m_autoObjects;
    std::vector<Font> m_fonts;

    // The text state, kept for Length.
    double m_charSpacing = 0;
    double m_wordSpacing = 0;
    double m_horizontalScaling = 0;
};

} // namespace pdf
