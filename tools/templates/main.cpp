// make_templates FOLDER [PROOFS]: makes the print templates in FOLDER/FORMATS, with what their boxes are
// beside them, and their previews in FOLDER/pics. Those that are shipped are made with `make_templates
// resources`.
//
// With PROOFS it also prints each design into that folder, to be looked at after a change: with one line and
// nothing optional, with a full page, with one line more and the longest texts, and with the most that it
// holds.

#include "designs.h"
#include "samples.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <iostream>

namespace templates {
namespace {

using Kind = SampleBooks::Kind;

// A null layoutKey means that make() loads no layout, and then no preview is made either. The
// sample is a pointer to a member function, so that one entry can be printed from the usual, the
// awkward or the bare books alike.
struct Document {
    const char* layoutKey;
    const char* dataSheet;
    const char* layoutSheet;
    printing::PrintJob (SampleBooks::*sample)(int design, int lines);
};
constexpr Document kInvoice{printing::layout_key::Invoice, "SHEET3", "BILL", &SampleBooks::invoice};
constexpr Document kQuotation{printing::layout_key::Quotation, "SHEET3", "QUOT", &SampleBooks::quotation};
constexpr Document kChallan{printing::layout_key::Challan, "SHEET3", "D_C", &SampleBooks::challan};
constexpr Document kCard{nullptr, "rpt", "MAILLABL", &SampleBooks::addressCard};

struct Design {
    const char* name;
    int number;
    Document document;
    void (*describe)(Template&, db::Connection&);
};
// A row's number does two things: it picks the layout that is loaded and it goes to the sample
// that makes the print job, so it must belong to the name beside it. The card loads no layout and
// its sample ignores the number, hence 0.
constexpr Design kDesigns[] = {
    {"INVGST1", 1, kInvoice, plainInvoice},      {"INVGST2", 2, kInvoice, boxedInvoice},
    {"INVGST3", 3, kInvoice, despatchInvoice},   {"INVGST4", 4, kInvoice, hsnInvoice},
    {"INVGST5", 5, kInvoice, letterheadInvoice}, {"INVGST6", 6, kInvoice, compactInvoice},
    {"QUOTITM7", 7, kQuotation, quotation},      {"INVGEN8", 8, kChallan, roomyChallan},
    {"INVGEN9", 9, kChallan, boxedChallan},      {"voucher", 0, kCard, addressCard}};

// As many as kUsualItems in samples.cpp, so that a preview shows each usual item once; a ninth
// line would start again with the first item.
constexpr int kPreviewLines = 8;

// QFile::copy refuses to overwrite, so the old file is removed first. When the copy then fails,
// the old file is already gone.
void copyOver(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw values::Error(to + " could not be written.");
}

// Works in a temporary program folder, from which the designs are printed, and copies the results
// out. The three sample books are filled at construction, even when no proofs are wanted, and are
// shared by all designs.
class Workshop {
public:
    Workshop(QString folder, QString proofs) : m_folder(std::move(folder)), m_proofs(std::move(proofs)) {
        QDir(m_programFolder.path()).mkdir("FORMATS");
    }

    // The workbook must be in the program folder before anything is printed, since print() hands
    // that folder to the export. Preview, boxes and proofs therefore come after writeWorkbook.
    void make(const Design& design) {
        const Document& document = design.document;
        Template description{.layoutSheet = document.layoutSheet, .fields = Fields(document.dataSheet)};
        if (document.layoutKey)
            description.layout =
                printing::LoadPrintLayout(m_usual.books(), document.layoutKey, design.number);
        design.describe(description, m_usual.books());
        // Names the last row of an area that spans several: one that starts at row 10 and has 3
        // rows is reported as row 12.
        for (const auto& [area, points] : description.growth)
            std::cout << QString(
                             "  the box of row %1 from %2 to %3 points takes %4 points more for the longest "
                             "text that it holds\n")
                             .arg(area.row + area.rows - 1)
                             .arg(area.left)
                             .arg(area.right)
                             .arg(points)
                             .toStdString();

        const QString file = QString("/FORMATS/%1.xls").arg(design.name);
        writeWorkbook(description, m_programFolder.path() + file);
        copyOver(m_programFolder.path() + file, m_folder + file);
        if (description.layout)
            makePreview(design);
        keepBoxes(design, description.layout.value_or(printing::PrintLayout{}));
        if (!m_proofs.isEmpty())
            makeProofs(design, description.layout.value_or(printing::PrintLayout{}));
    }

private:
    QString print(const Design& design, SampleBooks& books, int lines) {
        // Calls the document's sample on the given books. Except for the card, that saves one more
        // voucher there before the job is made.
        return printing::exportPdf((books.*design.document.sample)(design.number, lines),
                                   m_programFolder.path());
    }

    void makePreview(const Design& design) {
        const QString picture = m_programFolder.filePath("preview");
        // With -singlefile no page number is added to the name, so the picture is "preview.jpg",
        // as copied below. QProcess::execute returns a negative number when the program does not
        // start or crashes, which the test for 0 catches too.
        if (QProcess::execute("pdftoppm",
                              {"-singlefile", "-scale-to", "900", "-jpeg", "-jpegopt",
                               "quality=70,optimize=y", print(design, m_usual, kPreviewLines), picture}) != 0)
            throw values::Error("pdftoppm could not make the preview.");
        copyOver(picture + ".jpg", QString("%1/pics/%2.JPG").arg(m_folder, design.name));
    }

    /// Ships what the design's boxes are beside it, read by a print of as many lines as it holds, so that
    /// not even its first print reads them.
    void keepBoxes(const Design& design, const printing::PrintLayout& layout) {
        const QString file = QString("/FORMATS/%1.boxes").arg(design.name);
        // The print comes first because copyOver throws when the .boxes file is not there. A
        // layout without a capacity is printed with one line.
        print(design, m_usual, layout.capacity().value_or(1));
        copyOver(m_programFolder.path() + file, m_folder + file);
    }

    void makeProofs(const Design& design, const printing::PrintLayout& layout) {
        // The file is named after the design and the case, such as INVGST1-bare.pdf.
        const auto prove = [&](const char* what, SampleBooks& books, int lines) {
            copyOver(print(design, books, lines), QString("%1/%2-%3.pdf").arg(m_proofs, design.name, what));
        };
        prove("bare", m_bare, 1);
        prove("full", m_usual, layout.invLines);
        prove("awkward", m_awkward, layout.invLines + 1);
        prove("most", m_usual, layout.capacity().value_or(1));
    }

    QString m_folder;
    QString m_proofs;
    QTemporaryDir m_programFolder;
    SampleBooks m_usual{Kind::Usual};
    SampleBooks m_awkward{Kind::Awkward};
    SampleBooks m_bare{Kind::Bare};
};

} // namespace
} // namespace templates

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: make_templates FOLDER [PROOFS]\n";
        return 2;
    }
    try {
        // value(2) gives an empty string when PROOFS is left out, where at(2) would be out of
        // range. The empty name is what makes make() skip the proofs.
        templates::Workshop workshop(QCoreApplication::arguments().at(1),
                                     QCoreApplication::arguments().value(2));
        // The first exception ends the run with status 1, and designs finished before it stay in
        // FOLDER. The name is flushed beforehand, so that it shows which design was being made.
        for (const templates::Design& design : templates::kDesigns) {
            std::cout << design.name << '\n' << std::flush;
            workshop.make(design);
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
