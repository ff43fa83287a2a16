#pragma once

#include "printing/data_sheet.h"
#include "printing/print_layout.h"

namespace printing {

/// When the document's earlier PDF file is deleted before the output.
enum class OldPdf { Kept, DeletedForPdf, Deleted };

/// One document, read from the books and ready for its template. Files are named below the program folder.
/// Our templates name each value that their layout shows in a sheet of their own. Its item lines start at
/// this column, under a row of names, with one row for each line that the template's pages show.
inline constexpr auto kFieldsSheet = "FIELDS";
inline constexpr int kFirstLineColumn = 4;

struct PrintJob {
    QString templateFile;
    /// A design's template that is missing has a message of its own.
    bool numbered = true;
    QString workingCopy;
    /// A stray working copy, which the print deletes and never writes.
    QString leftoverCopy;
    QString pdfFile;
    OldPdf oldPdf = OldPdf::Deleted;

    QString dataSheet = "SHEET3";
    DataSheet data;
    QString layoutSheet;
    std::optional<RowSpan> hiddenRows;
    /// The layout sheet's pages, whose item lines give up height to a box that must be higher for its text.
    std::optional<PrintLayout> pages;
    /// The document's lines, which the template's pages must have room for.
    int lines = 0;
    bool resetsPageBreaks = true;
};

/// Each copies the job's template, fills the copy without saving it and puts out the layout sheet. They throw
/// values::Error when that was not done.
///
/// Returns the PDF file's path.
QString exportPdf(const PrintJob& job, const QString& programFolder);
void printOnPaper(const PrintJob& job, const QString& programFolder, const QString& printer);

/// Deletes what a print or an export that was killed left in the program folder, but what another running
/// copy of the program is working on. Every print does it first.
void removeLeftovers(const QString& programFolder);

} // namespace printing
