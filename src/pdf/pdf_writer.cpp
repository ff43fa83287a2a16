// The file's structure: objects, pages, form objects and the cross-reference table.

#include "pdf/pdf_writer.h"

#include "platform/desktop/paths.h"
#include "platform/values/clock.h"
#include "platform/values/error.h"

#include <QRandomGenerator>

#include <array>

namespace pdf {
namespace {

// The objects that every document has.
constexpr int kInfo = 1;
// The texts written for the catalogue, the pages and the trailer hold these numbers as digits,
// such as "3 0 R", so a change here has to be made there too.
constexpr int kCatalog = 2;
constexpr int kPageTree = 3;
constexpr int kResources = 4;

/// Width and height in points, by Paper.
constexpr std::array<std::pair<double, double>, 6> kPaperSizes{
    {{595.2, 842}, {842, 1190.5}, {612, 792}, {612, 864}, {842, 595.2}, {842, 342}}};

/// How many of each Unit but the point make an inch.
constexpr std::array<double, 4> kUnitsPerInch{0, 1, 25.4, 2.54};
constexpr double kPointsPerInch = 72;

// Turns day, time and a random digit into hexadecimal: on the 5th at 14:30:07 with the digit 3,
// 51430073 becomes ~310C2B9.pdf.
QString generatedName() {
    const qint64 moment = values::now().toString(u"dHHmmss").toLongLong();
    const qint64 number = moment * 10 + QRandomGenerator::global()->bounded(10);
    return QStringLiteral("~%1.pdf").arg(QString::number(number, 16).toUpper());
}

// EveryPage is tested first, so NotFirstPage has no effect with it. OddPages with NotFirstPage
// leaves out page 1 and takes 3, 5 and so on.
bool selects(int options, int page) {
    if ((options & EveryPage) == EveryPage)
        return true;
    if (page % 2 == 0)
        return (options & EvenPages) != 0;
    return (options & OddPages) != 0 && (page > 1 || (options & NotFirstPage) == 0);
}

} // namespace

PdfWriter::PdfWriter(const QString& programFolder) : m_programFolder(programFolder.trimmed()) {
    PaperSize(A4);
}

PdfWriter::~PdfWriter() {
    // A destructor must not throw, and abandon ignores a failed write. A file that ClosePDFFile
    // has not finished is left without its cross-reference table.
    abandon();
}

// A code outside the table leaves the size as it is. The page tree is written at the end, so the
// size in force then holds for all pages.
void PdfWriter::PaperSize(int paper) {
    if (paper >= 0 && paper < std::ssize(kPaperSizes))
        std::tie(m_paperWidth, m_paperHeight) = kPaperSizes.at(paper);
}

QString PdfWriter::InitPDFFile(const QString& strFileName) {
    // A file still open is given up first; then what was gathered for it is cleared, as offsets
    // and object numbers start afresh.
    abandon();
    m_flushed = 0;
    m_offsets.clear();
    m_pageKids.clear();
    m_fontResources.clear();
    m_imageResources.clear();
    m_objectResources.clear();
    m_autoObjects.clear();
    m_fonts.clear();

    m_file.setFileName(strFileName.isEmpty() ? m_programFolder + '/' + generatedName() : strFileName);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        failToWrite();

    WritePDFLine("%PDF-1.5");
    writeObject(kInfo, "<<\r/Title (", Literal{m_title},
                ")\r/Author (Orvel)\r/Creator  (PdfWriter)\r/Producer (Tolvane)\r>>");
    writeObject(kCatalog, "<<\r/Type /Catalog\r/Pages 3 0 R\r/PageLayout /OneColumn\r/PageMode /UseNone\r"
                          "/Lang (en-IN) \r/ViewerPreferences << /HideToolbar false /DisplayDocTitle true "
                          "/HideWindowUI false >>\r>>");
    // Reserves the numbers of the page tree and the resources, which are written at the end; the
    // next free object is thus 5.
    m_offsets.resize(kResources);
    return m_file.fileName();
}

void PdfWriter::ClosePDFFile() {
    // Resources and page tree list what the document has gathered, and the table needs the offsets
    // of both, so this order is fixed. The error is looked at after close, which can itself fail.
    writeResources();
    writePageTree();
    writeCrossReferences();
    WritePDFLine("%%EOF\r");
    flush();
    m_file.close();
    if (m_file.error() != QFile::NoError)
        failToWrite();
}

void PdfWriter::writeResources() {
    std::string record = "<<\r";
    if (!m_fontResources.empty())
        appendAll(record, "/Font <<\r", m_fontResources, ">>\r");
    appendAll(record, "/ProcSet [/PDF /Text", m_imageResources.empty() ? "" : " /ImageB /ImageC /ImageI",
              " ]\r");
    // Images and form objects share one dictionary, so their names must differ.
    if (!m_imageResources.empty() || !m_objectResources.empty())
        appendAll(record, "/XObject <<\r", m_imageResources, "\r", m_objectResources, ">>\r");
    writeObject(kResources, record, ">>");
}

void PdfWriter::writePageTree() {
    std::string kids;
    for (const int page : m_pageKids)
        appendAll(kids, page, " 0 R ");
    // The pages hold no boxes or resources of their own and inherit them from here.
    writeObject(kPageTree, "<<\r/Type /Pages\r/Count ", Pages(), "\r/MediaBox [0 0 ", m_paperWidth, " ",
                m_paperHeight, "]\r/CropBox [", marginBox(), "]\r/Kids [", kids, " ]\r/Resources 4 0 R\r>>");
}

void PdfWriter::writeCrossReferences() {
    // Taken before the word xref is written, since startxref must point to it. The size counts
    // entry 0, the head of the free list, so 9 objects give 10.
    const qint64 start = offset();
    const size_t size = m_offsets.size() + 1;
    WritePDFLine("xref");
    WritePDFLine("0 ", size);
    WritePDFLine("0000000000 65535 f");
    for (const qint64 objectOffset : m_offsets)
        WritePDFLine(QString::number(objectOffset).rightJustified(10, '0'), " 00000 n");
    WritePDFLine("trailer\r<<\r/Size ", size, "\r/Info 1 0 R\r/Root 2 0 R\r>>");
    WritePDFLine("startxref\r", start);
}

int PdfWriter::BeginPage() {
    // Takes three numbers: for page 5, the contents are 6 and their length 7. endStream takes the
    // last one, so no other object may be started before the stream ends.
    const int page = BeginPDFObject();
    WritePDFLine("<<\r/Type /Page\r/Parent 3 0 R\r/Contents ", page + 1, " 0 R\r>>");
    EndPDFObject();
    m_pageKids.push_back(page);

    BeginPDFObject(page + 1);
    WritePDFLine("<< /Length ", page + 2, " 0 R >>\rstream");
    m_streamStart = offset();
    // Comes before the caller's own content, which therefore lies on top.
    DrawAutoObjects();
    // The content of a new page starts with PDF's default text state, and the values that Length
    // uses have to follow it.
    m_charSpacing = 0;
    m_wordSpacing = 0;
    m_horizontalScaling = 100;
    return Pages();
}

// What is drawn from here until the stream ends goes into the form. Pages begun later draw it by
// themselves where the options select them.
void PdfWriter::StartObject(QStringView Name, int options) {
    const int form = BeginPDFObject();
    WritePDFLine("<<\r/Type /XObject\r/Subtype /Form\r/FormType 1\r/Name /", Name, "\r/BBox [", marginBox(),
                 "]\r/Matrix [1 0 0 1 0 0]\r/Length ", form + 1, " 0 R >>\rstream");
    m_streamStart = offset();
    addResource(m_objectResources, Name, form);
    m_autoObjects.push_back({Name.toString(), options});
}

// The stream's dictionary has named the next free object as the one that holds its length.
void PdfWriter::endStream() {
    const qint64 length = offset() - m_streamStart;
    WritePDFLine("endstream");
    EndPDFObject();
    writeObject(0, length);
}

void PdfWriter::DrawObject(QStringView Name) {
    WritePDFLine("/", Name, " Do");
}

void PdfWriter::DrawAutoObjects() {
    for (const FormObjectEntry& form : m_autoObjects) {
        if (selects(form.Options, Pages()))
            DrawObject(form.Name);
    }
}

int PdfWriter::BeginPDFObject(int number) {
    // 0 takes the next free number. A reserved one, such as 4, fills its slot in m_offsets without
    // adding one, so objects can stand in the file in any order.
    if (number == 0)
        number = static_cast<int>(m_offsets.size()) + 1;
    if (number > std::ssize(m_offsets))
        m_offsets.resize(number);
    m_offsets[number - 1] = offset();
    WritePDFLine(number, " 0 obj");
    return number;
}

// Lower left and upper right corner in points: A4 with a margin of 20 gives 20, 20, 575.2 and 822.
std::string PdfWriter::marginBox() const {
    std::string box;
    appendAll(box, m_margin, " ", m_margin, " ", m_paperWidth - m_margin, " ", m_paperHeight - m_margin);
    return box;
}

void PdfWriter::addResource(std::string& resources, QStringView name, int object) {
    appendAll(resources, "/", name, " ", object, " 0 R \r");
}

double PdfWriter::ToPoints(double length) const {
    // The table holds 0 for Points, so that mode must not reach the division; an unknown mode
    // gives 0. In millimetres, 25.4 gives 72 points.
    if (m_scaleMode < Inches || m_scaleMode > Centimetres)
        return m_scaleMode == Points ? length : 0;
    return length * kPointsPerInch / kUnitsPerInch.at(m_scaleMode);
}

double PdfWriter::FromPoints(double points) const {
    if (m_scaleMode < Inches || m_scaleMode > Centimetres)
        return m_scaleMode == Points ? points : 0;
    return points / kPointsPerInch * kUnitsPerInch.at(m_scaleMode);
}

void PdfWriter::requireOpenFile() const {
    if (!m_file.isOpen())
        throw values::Error(QStringLiteral("No PDF file is open."));
}

void PdfWriter::flush() {
    const qint64 size = std::ssize(m_buffer);
    const qint64 written = m_file.write(m_buffer.data(), size);
    // Cleared before the check, so that abandon does not write the same bytes again after a
    // failure.
    m_buffer.clear();
    m_flushed += size;
    if (written != size)
        failToWrite();
}

void PdfWriter::abandon() {
    if (m_file.isOpen())
        m_file.write(m_buffer.data(), std::ssize(m_buffer));
    m_buffer.clear();
    m_file.close();
}

void PdfWriter::failToWrite() const {
    throw values::Error(
        QStringLiteral("%1 could not be written: %2").arg(m_file.fileName(), desktop::writeFailure(m_file)));
}

} // namespace pdf
