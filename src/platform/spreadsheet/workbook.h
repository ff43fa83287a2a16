#pragma once

#include "platform/spreadsheet/cells.h"
#include "platform/values/error.h"

#include <QStringList>

#include <chrono>
#include <map>
#include <memory>

/// Workbooks, worked on unseen by a LibreOffice Calc of the program's own (the engine). Every call waits for
/// the engine, so cells are best written in blocks; but the texts that a print fits to their boxes are
/// written while it fits the next, and the call after waits for them. Every failure is thrown as an Error,
/// that of a text written meanwhile by the call after; an engine that died or hung is started afresh by the
/// next Application.
namespace spreadsheet {

class Error : public values::Error {
public:
    using values::Error::Error;
};

/// The type in which a cell sets the letters of one script.
struct ShownFont {
    QString family;
    double size = 0;
    bool bold = false;
    bool italic = false;
};

/// A text that a cell shows, with its type and its box: what a print needs to fit the one to the other.
struct ShownText {
    /// The cell, or the merged range that it shows in.
    Range range;
    QString text;
    /// The type of its Western letters (Latin, Greek, Cyrillic), and of the digits, blanks and signs among
    /// them.
    QString font;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    /// The type of its Chinese, Japanese and Korean letters, and of its complex scripts' (Devanagari and
    /// the other Indian scripts, Arabic, Thai), which the engine sets in fonts of their own.
    ShownFont asian;
    ShownFont complex;
    /// Of the cell or its merged range, in points.
    double width = 0;
    double height = 0;
    /// Between the text and the edge that it is aligned to, in points.
    double indent = 0;
};

/// What ends each line of a text of several that showText() spaces: a line is as high as its largest letter,
/// so a blank as large as the spacing asks sets the lines that far apart. It is of the script of the letter
/// before it, and so is set in that script's font.
inline constexpr char16_t kSpacingBlank = u' ';

/// The boxes of the cells in which shownTexts() has found a text, by row and column, for sheets that are laid
/// out alike: a box takes the engine several calls to read, the texts of the whole sheet one.
using TextBoxes = std::map<std::pair<int, int>, ShownText>;

/// One sheet of a Workbook, usable while that is open.
class Sheet {
public:
    /// Writes `block` from `corner` to the right and down.
    void write(Cell corner, const Block& block);
    /// The same, with each text taken as typed into Calc in English: "=SUM($Data.A1:A9;B1)" is a formula.
    /// Never for what an operator typed.
    void writeFormulas(Cell corner, const Block& block);
    /// Empties every cell and leaves the formats.
    void clearContents();

    void merge(Range range);
    void setStyle(Range range, const Style& style);
    /// In widths of a digit; 0 hides the column.
    void setColumnWidth(int column, double characters);
    void setColumnPoints(int column, double points);
    void setRowPoints(int first, int last, double points);
    double rowPoints(int row) const;
    void hideRows(int first, int last);

    void setPageSetup(const PageSetup& setup);
    void setPrintArea(Range range);
    /// Removes the page breaks that were set by hand.
    void resetPageBreaks();

    /// Writes this sheet's pages, and no other's, as a PDF file.
    void exportPdf(const QString& path);
    /// Prints one copy of this sheet, and of no other, on the printer of that name.
    void print(const QString& printer);

    /// The values in `range`; an empty cell and an empty text are both read as nothing.
    Block read(Range range) const;
    /// A cell as it is shown.
    QString text(Cell cell) const;
    /// The texts that the sheet shows in rows and columns that are not hidden, numbers aside.
    std::vector<ShownText> shownTexts() const;
    /// The same, with the box of each cell taken from `known` where it is there, and added to it where not.
    std::vector<ShownText> shownTexts(TextBoxes& known) const;
    /// Shows `text` as it stands in a cell, its Western letters in type of `fontSize` that the engine leaves
    /// as it is, and its other scripts' made as much larger or smaller from their own. Lines of a text of
    /// several are set `lineSpacing` times the size apart, by kSpacingBlank so large at the end of each.
    void showText(Cell cell, const QString& text, double fontSize, double lineSpacing = 1);
    /// Stops the engine from making the text of these cells smaller where it finds it too wide, which it
    /// reckons by its own coarser measure, even for a text that fits: for texts that a print fits itself.
    void keepTextSizes(const std::vector<Cell>& cells);
    /// Waits until what showText() and keepTextSizes() left the engine to write is written, and throws what
    /// that failed with, which any other call would throw in place of doing its own work.
    void awaitTexts() const;
    /// A cell's number format, alignment, shrinking and edges.
    Style style(Cell cell) const;
    /// The merged range that begins at `cell`; the cell alone when none does.
    Range mergedRange(Cell cell) const;
    /// In widths of a digit; 0 for a hidden column.
    double columnWidth(int column) const;
    /// With the margins rounded to whole points.
    PageSetup pageSetup() const;

    struct State;
    explicit Sheet(std::shared_ptr<State> state) : m_state(std::move(state)) {}

private:
    std::shared_ptr<State> m_state;
};

enum class FileFormat { Excel97, OfficeOpenXml };

/// An open workbook. It stays open until its Application ends, which saves nothing.
class Workbook {
public:
    /// By name, letter case aside.
    Sheet sheet(const QString& name) const;
    Sheet firstSheet() const;
    /// Makes the workbook's sheets exactly these, in this order; for a new workbook.
    void nameSheets(const QStringList& names);
    /// Writes a copy in `format`, whatever the name ends in.
    void saveAs(const QString& path, FileFormat format);

    struct State;
    explicit Workbook(std::shared_ptr<State> state) : m_state(std::move(state)) {}

private:
    std::shared_ptr<State> m_state;
};

/// One job's use of the engine, which it starts or waits for when it is not ready. The engine stays warm
/// afterwards and ends with the program.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Opens a file, without running its macros, following its links or locking it.
    Workbook open(const QString& path);
    /// A new workbook of one sheet.
    Workbook add();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// Starts the engine in the background, so that the first job need not wait for it. Returns at once and
/// never fails: what went wrong is told to the job that needs the engine. The engine reads each of
/// `rehearsals` and puts it into a PDF before it takes a job, so that the first job that prints one finds
/// what that needs of the engine (its filters, formulas and fonts) loaded; a file that cannot be read is
/// passed over, and met again by its job. An engine that is started afresh later rehearses them too.
void warmUp(const QStringList& rehearsals = {});

/// Which engine runs, and how long it may take before it counts as hung.
struct EngineOptions {
    /// Empty for the installed LibreOffice.
    QString program;
    std::chrono::milliseconds startLimit = std::chrono::seconds(60);
    std::chrono::milliseconds callLimit = std::chrono::seconds(60);
};

/// Ends the engine; the next one runs with `options`. For tests.
void resetEngine(const EngineOptions& options = {});
/// The engine's process, or 0 when none was started. For tests.
qint64 engineProcessId();

} // namespace spreadsheet
