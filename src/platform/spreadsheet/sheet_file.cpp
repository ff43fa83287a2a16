#include "platform/spreadsheet/sheet_file.h"

#include "platform/desktop/paths.h"

#include <QDateTime>
#include <QFile>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

namespace spreadsheet {
namespace {

/// The sheet's columns, as Calc has them: A to AMJ.
constexpr int kMostColumns = 1024;
constexpr double kPointsPerInch = 72;
/// The font in which Calc's digits are kDigitPoints wide, which the file names as the font that Excel
/// measures its columns by, of the same width.
constexpr auto kStandardFont = "Arial";
constexpr auto kStandardRowPoints = "12.8";
constexpr double kStandardColumnDigits = 11.53;
/// A digit's width in pixels, and the room at a cell's edges, which the file counts in a column's width.
constexpr double kDigitPixels = 7;
constexpr double kEdgePixels = 5;
/// The file's code for the paper.
constexpr int kA4 = 9;
/// The first number that the file leaves to a number format of its own.
constexpr int kFirstOwnFormat = 164;
/// The fastest of zlib's levels: it packs a sheet of 700,000 rows in a third of the default level's time,
/// into a file a third larger.
constexpr int kPackingLevel = Z_BEST_SPEED;
/// How much of the sheet gathers before it is packed.
constexpr qsizetype kPackEvery = 256 * 1024;
constexpr size_t kBatchSize = 2000;
constexpr size_t kWaitingBatches = 2;
constexpr auto kPauseEvery = std::chrono::milliseconds(50);

/// The parts that are the same in every file: what each part is, and how they lead to the sheet.
constexpr std::pair<const char*, const char*> kFixedParts[] = {
    {"[Content_Types].xml",
     R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
     R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
     R"(<Default Extension="xml" ContentType="application/xml"/>)"
     R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
     R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
     R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
     R"(</Types>)"},
    {"_rels/.rels",
     R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
     R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
     R"(</Relationships>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
     R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
     R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
     R"(</Relationships>)"},
    {"xl/workbook.xml",
     R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
     R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
     R"(<bookViews><workbookView/></bookViews><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets>)"
     R"(</workbook>)"},
};

/// What a cell's format is made of, all of it settled.
struct Look {
    QString numberFormat;
    Align align = Align::Standard;
    bool shrinkToFit = false;
    std::optional<Line> top, bottom, left, right;

    auto key() const {
        const auto edge = [](const std::optional<Line>& line) {
            return line ? std::tuple(line->points, line->colour) : std::tuple(-1.0, 0U);
        };
        return std::tuple(numberFormat, align, shrinkToFit, edge(top), edge(bottom), edge(left), edge(right));
    }
    bool operator<(const Look& other) const { return key() < other.key(); }
    bool hasEdges() const { return top || bottom || left || right; }
};

Look over(Look look, const Style& style) {
    look.numberFormat = style.numberFormat.value_or(look.numberFormat);
    look.align = style.align.value_or(look.align);
    look.shrinkToFit = style.shrinkToFit.value_or(look.shrinkToFit);
    for (auto [edge, given] : {std::pair(&look.top, &style.top), std::pair(&look.bottom, &style.bottom),
                               std::pair(&look.left, &style.left), std::pair(&look.right, &style.right)}) {
        if (*given)
            *edge = *given;
    }
    return look;
}

bool isPlain(const Style& style) {
    return !style.numberFormat && !style.align && !style.shrinkToFit && !style.top && !style.bottom &&
           !style.left && !style.right;
}

const char* alignmentOf(Align align) {
    switch (align) {
    case Align::Left: return "left";
    case Align::Centre: return "center";
    case Align::Right: return "right";
    case Align::Standard: break;
    }
    return nullptr;
}

/// The thinnest of the file's continuous lines that is at least as wide.
const char* borderOf(const Line& line) {
    if (line.points <= 1)
        return "thin";
    return line.points <= 2 ? "medium" : "thick";
}

void appendNumber(std::string& out, double number) {
    char digits[32];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, end - digits);
}

void appendNumber(std::string& out, long long number) {
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, end - digits);
}

/// Column 1 is A, 27 is AA.
void appendColumnName(std::string& out, int column) {
    char letters[4];
    int count = 0;
    for (; column > 0; column = (column - 1) / 26)
        letters[count++] = static_cast<char>('A' + (column - 1) % 26);
    while (count > 0)
        out += letters[--count];
}

/// `text` as the content of an element, or with `quote`, of an attribute. A control character, which XML
/// cannot hold, is written as the file's escape for it, _x0001_, which Calc and Excel read back.
void appendEscaped(std::string& out, std::string_view text, bool quote = false) {
    size_t plain = 0;
    char control[8];
    for (size_t at = 0; at < text.size(); ++at) {
        const char* entity = nullptr;
        switch (const char c = text[at]) {
        case '&': entity = "&amp;"; break;
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '"': entity = quote ? "&quot;" : nullptr; break;
        case '\t':
        case '\n':
        case '\r': break;
        default:
            if (static_cast<uchar>(c) < 0x20) {
                std::snprintf(control, sizeof control, "_x%04X_", static_cast<unsigned>(c));
                entity = control;
            }
            break;
        }
        if (entity) {
            out.append(text.substr(plain, at - plain)).append(entity);
            plain = at + 1;
        }
    }
    out.append(text.substr(plain));
}

/// A column's width of `characters` digits as the file has it: without the room at the cell's edges, which
/// Calc and Excel add, and rounded as they round it, to whole pixels and then to 256ths of a digit.
double fileWidthOf(double characters) {
    const double digits = std::max(characters - kEdgePixels / kDigitPixels, 0.0);
    const double pixels = digits < 1 ? std::trunc(digits * (kDigitPixels + kEdgePixels) + 0.5)
                                     : std::trunc(digits * kDigitPixels + 0.5) + kEdgePixels;
    return std::floor(pixels / kDigitPixels * 256) / 256;
}

/// A cell's value as the sheet takes it: a text in UTF-8.
using Written = std::variant<std::monostate, double, QByteArray>;

/// The file under the package, written straight to its disk: every write is checked, and the first failure's
/// cause kept for the message.
struct Disk {
    int descriptor = -1;
    int failure = 0;
    /// Whether the file is to be thrown away, and so need not reach the disk.
    bool discarded = false;

    void fail() {
        if (failure == 0)
            failure = errno;
    }

    static voidpf open(voidpf disk, const void* path, int) {
        auto* self = static_cast<Disk*>(disk);
        self->descriptor =
            ::open(static_cast<const char*>(path), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (self->descriptor < 0) {
            self->fail();
            return nullptr;
        }
        return self;
    }
    static uLong read(voidpf, voidpf, void*, uLong) { return 0; }
    static uLong write(voidpf disk, voidpf, const void* bytes, uLong size) {
        auto* self = static_cast<Disk*>(disk);
        const auto* from = static_cast<const char*>(bytes);
        uLong written = 0;
        while (written < size) {
            const ssize_t now = ::write(self->descriptor, from + written, size - written);
            if (now < 0 && errno == EINTR)
                continue;
            if (now <= 0) {
                if (now == 0)
                    errno = ENOSPC;
                self->fail();
                break;
            }
            written += static_cast<uLong>(now);
        }
        return written;
    }
    static ZPOS64_T tell(voidpf disk, voidpf) {
        auto* self = static_cast<Disk*>(disk);
        const off_t at = ::lseek(self->descriptor, 0, SEEK_CUR);
        if (at < 0)
            self->fail();
        return static_cast<ZPOS64_T>(at);
    }
    static long seek(voidpf disk, voidpf, ZPOS64_T offset, int origin) {
        auto* self = static_cast<Disk*>(disk);
        const int whence = origin == ZLIB_FILEFUNC_SEEK_SET   ? SEEK_SET
                           : origin == ZLIB_FILEFUNC_SEEK_CUR ? SEEK_CUR
                                                              : SEEK_END;
        if (::lseek(self->descriptor, static_cast<off_t>(offset), whence) < 0) {
            self->fail();
            return -1;
        }
        return 0;
    }
    /// Only a file that has reached the disk counts as written, so that a power cut leaves no broken one
    /// under the file's name.
    static int close(voidpf disk, voidpf) {
        auto* self = static_cast<Disk*>(disk);
        if (!self->discarded && ::fsync(self->descriptor) != 0)
            self->fail();
        if (::close(std::exchange(self->descriptor, -1)) != 0)
            self->fail();
        return self->failure == 0 ? 0 : -1;
    }
    static int error(voidpf disk, voidpf) { return static_cast<Disk*>(disk)->failure; }
};

/// The sheet's side of the file, which only the writer's own thread touches. The package's fixed parts are
/// written as soon as the first row is begun, the sheet's rows then go into it as they come, and its styles
/// and merged ranges, which the rows do not need, follow them.
struct Book {
    QString path;
    QString unfinished;
    Disk disk;
    zipFile zip = nullptr;
    /// What is yet to be packed of the part being written.
    std::string out;
    /// Once it has ended, saved or given up, nothing more is written.
    enum class Stage { Unbegun, Begun, Ended } stage = Stage::Unbegun;
    int lastRow = 0;

    /// The looks in the order of their numbers in the file; the first is the standard one.
    std::vector<Look> looks{Look()};
    std::map<Look, int> lookNumbers{{Look(), 0}};
    struct Column {
        Look look;
        int number = 0;
        double characters = 0;
    };
    std::vector<Column> columns;
    std::vector<Range> merged;
    std::optional<PageSetup> page;

    ~Book() { abandon(); }

    Error failure(const QString& why) const { return Error(path + " could not be written: " + why); }
    /// Throws the cause of the disk's first failure, or `what` when the disk did not fail.
    void check(bool done, const char* what) {
        if (!done || disk.failure != 0) {
            throw failure(disk.failure != 0 ? qt_error_string(disk.failure) : QString::fromLatin1(what));
        }
    }

    /// Leaves nothing of the file behind.
    void abandon() {
        if (zip) {
            disk.discarded = true;
            zipClose(std::exchange(zip, nullptr), nullptr);
        }
        if (stage == Stage::Begun)
            QFile::remove(unfinished);
        stage = Stage::Ended;
    }

    int numberOf(const Look& look) {
        const auto [found, added] = lookNumbers.try_emplace(look, static_cast<int>(looks.size()));
        if (added)
            looks.push_back(look);
        return found->second;
    }
    Column& columnOf(int column) {
        if (column > static_cast<int>(columns.size()))
            columns.resize(column);
        return columns[column - 1];
    }

    void setColumn(int column, double characters, const Style& style) {
        if (stage != Stage::Unbegun)
            throw failure(QStringLiteral("column %1 was set after the first row.").arg(column));
        const Look look = over(Look(), style);
        columnOf(column) = {look, numberOf(look), characters};
    }

    void openPart(const char* name, bool large = false) {
        const QDateTime now = QDateTime::currentDateTime();
        zip_fileinfo about{};
        about.tmz_date = {static_cast<uInt>(now.time().second()),    static_cast<uInt>(now.time().minute()),
                          static_cast<uInt>(now.time().hour()),      static_cast<uInt>(now.date().day()),
                          static_cast<uInt>(now.date().month() - 1), static_cast<uInt>(now.date().year())};
        check(zipOpenNewFileInZip64(zip, name, &about, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                    kPackingLevel, large ? 1 : 0) == ZIP_OK,
              "the package could not be begun.");
        out.append(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)").append("\n");
    }
    void pack() {
        if (!out.empty()) {
            check(zipWriteInFileInZip(zip, out.data(), static_cast<unsigned>(out.size())) == ZIP_OK,
                  "the package could not be packed.");
            out.clear();
        }
    }
    void closePart() {
        pack();
        check(zipCloseFileInZip(zip) == ZIP_OK, "the package could not be packed.");
    }
    void writePart(const char* name, std::string_view text) {
        openPart(name);
        out.append(text);
        closePart();
    }

    /// Opens the file and writes what comes before the first row.
    void begin() {
        if (stage == Stage::Ended)
            throw failure(QStringLiteral("the sheet was written after it was saved."));
        if (stage == Stage::Begun)
            return;
        stage = Stage::Begun;
        out.reserve(2 * kPackEvery);
        zlib_filefunc64_def disks{Disk::open, Disk::read,  Disk::write, Disk::tell,
                                  Disk::seek, Disk::close, Disk::error, &disk};
        zip = zipOpen2_64(QFile::encodeName(unfinished).constData(), APPEND_STATUS_CREATE, nullptr, &disks);
        check(zip != nullptr, "the package could not be begun.");
        writeFixedParts();
        openPart("xl/worksheets/sheet1.xml", true);
        out.append(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                   R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                   R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews>)"
                   R"(<sheetFormatPr defaultRowHeight=")");
        out.append(kStandardRowPoints).append(R"(" customHeight="1"/><cols>)");
        for (int column = 1; column <= static_cast<int>(columns.size()); ++column) {
            const Column& format = columns[column - 1];
            writeColumns(column, column, format.characters, format.number);
        }
        // Those beyond have the width of a new sheet's columns in Calc.
        if (const auto first = static_cast<int>(columns.size()) + 1; first <= kMostColumns)
            writeColumns(first, kMostColumns, kStandardColumnDigits, 0);
        out.append("</cols><sheetData>");
    }
    void writeColumns(int first, int last, double characters, int look) {
        out.append(R"(<col min=")");
        appendNumber(out, static_cast<long long>(first));
        out.append(R"(" max=")");
        appendNumber(out, static_cast<long long>(last));
        out.append(R"(" width=")");
        appendNumber(out, characters > 0 ? fileWidthOf(characters) : 0.0);
        out.append("\"");
        if (look != 0) {
            out.append(R"( style=")");
            appendNumber(out, static_cast<long long>(look));
            out.append("\"");
        }
        out.append(characters > 0 ? R"( customWidth="1"/>)" : R"( hidden="1" customWidth="1"/>)");
    }

    void writeRow(int row, std::span<const Written> cells, const Style& style) {
        if (row <= lastRow) {
            throw failure(QStringLiteral("row %1 was written after row %2, and rows go from the top down.")
                              .arg(row)
                              .arg(lastRow));
        }
        begin();
        lastRow = row;
        const bool plain = isPlain(style);
        std::string rowName;
        appendNumber(rowName, static_cast<long long>(row));
        // A row without cells is left out.
        bool empty = true;
        for (int column = 1; column <= static_cast<int>(cells.size()); ++column) {
            const Written& value = cells[column - 1];
            if (plain && std::holds_alternative<std::monostate>(value))
                continue;
            if (std::exchange(empty, false)) {
                // Of the standard height, which Calc would otherwise fit to the row's texts.
                out.append(R"(<row r=")").append(rowName).append(R"(" ht=")").append(kStandardRowPoints);
                out.append(R"(" customHeight="1">)");
            }
            const Column& format = columnOf(column);
            const int look = plain ? format.number : numberOf(over(format.look, style));
            out.append(R"(<c r=")");
            appendColumnName(out, column);
            out.append(rowName).append("\"");
            if (look != 0) {
                out.append(R"( s=")");
                appendNumber(out, static_cast<long long>(look));
                out.append("\"");
            }
            if (const auto* number = std::get_if<double>(&value)) {
                out.append("><v>");
                appendNumber(out, *number);
                out.append("</v></c>");
            } else if (const auto* text = std::get_if<QByteArray>(&value)) {
                // Blanks at either end are kept only when the text says so.
                const bool blankEnds =
                    !text->isEmpty() && (std::isspace(static_cast<uchar>(text->front())) != 0 ||
                                         std::isspace(static_cast<uchar>(text->back())) != 0);
                out.append(blankEnds ? R"( t="inlineStr"><is><t xml:space="preserve">)"
                                     : R"( t="inlineStr"><is><t>)");
                appendEscaped(out, std::string_view(text->constData(), text->size()));
                out.append("</t></is></c>");
            } else {
                out.append("/>");
            }
        }
        if (!empty)
            out.append("</row>");
        if (out.size() >= kPackEvery)
            pack();
    }

    void save() {
        begin();
        out.append("</sheetData>");
        if (!merged.empty()) {
            out.append(R"(<mergeCells count=")");
            appendNumber(out, static_cast<long long>(merged.size()));
            out.append(R"(">)");
            for (const Range& range : merged) {
                out.append(R"(<mergeCell ref=")");
                appendColumnName(out, range.first.column);
                appendNumber(out, static_cast<long long>(range.first.row));
                out += ':';
                appendColumnName(out, range.last.column);
                appendNumber(out, static_cast<long long>(range.last.row));
                out.append(R"("/>)");
            }
            out.append("</mergeCells>");
        }
        writePageSetup();
        out.append("</worksheet>");
        closePart();
        writeStyles();
        check(zipClose(std::exchange(zip, nullptr), nullptr) == ZIP_OK, "the package could not be finished.");
        if (std::rename(QFile::encodeName(unfinished), QFile::encodeName(path)) != 0)
            throw failure(qt_error_string(errno));
        stage = Stage::Ended;
    }

    void writePageSetup() {
        const PageSetup setup = page.value_or(PageSetup());
        if (page && (setup.centredHorizontally || setup.gridlines)) {
            out.append("<printOptions");
            if (setup.centredHorizontally)
                out.append(R"( horizontalCentered="1")");
            // On paper as well as on the screen.
            if (setup.gridlines)
                out.append(R"( gridLines="1")");
            out.append("/>");
        }
        const std::pair<const char*, double> margins[] = {{"left", setup.leftMargin},
                                                          {"right", setup.rightMargin},
                                                          {"top", setup.topMargin},
                                                          {"bottom", setup.bottomMargin}};
        out.append("<pageMargins");
        for (const auto& [side, points] : margins) {
            out.append(" ").append(side).append(R"(=")");
            appendNumber(out, points / kPointsPerInch);
            out.append("\"");
        }
        out.append(R"( header="0.3" footer="0.3"/>)");
        if (page) {
            out.append(R"(<pageSetup paperSize=")");
            appendNumber(out, static_cast<long long>(kA4));
            out.append(setup.landscape ? R"(" orientation="landscape"/>)" : R"(" orientation="portrait"/>)");
        }
    }

    void writeFixedParts() {
        for (const auto& [name, text] : kFixedParts)
            writePart(name, text);
    }

    /// The looks that the sheet's cells and columns name by number, each with its number format and edges.
    void writeStyles() {
        std::map<QString, int> formats;
        std::string numberFormats;
        std::string borders;
        std::vector<std::pair<int, int>> numbers; // of each look, its number format's and its edges' number
        std::map<decltype(Look().key()), int> edges;
        int borderCount = 0;
        const auto appendBorder = [&](const Look& look) {
            borders.append("<border>");
            for (const auto& [side, line] :
                 {std::pair("left", &look.left), std::pair("right", &look.right), std::pair("top", &look.top),
                  std::pair("bottom", &look.bottom)}) {
                if (!*line) {
                    borders.append("<").append(side).append("/>");
                    continue;
                }
                char colour[9];
                std::snprintf(colour, sizeof colour, "FF%06X", (*line)->colour & 0xFFFFFFU);
                borders.append("<").append(side).append(R"( style=")").append(borderOf(**line));
                borders.append(R"("><color rgb=")")
                    .append(colour)
                    .append(R"("/></)")
                    .append(side)
                    .append(">");
            }
            borders.append("<diagonal/></border>");
        };
        for (const Look& look : looks) {
            int format = 0;
            if (!look.numberFormat.isEmpty()) {
                const auto [found, added] = formats.try_emplace(
                    look.numberFormat, kFirstOwnFormat + static_cast<int>(formats.size()));
                if (added) {
                    numberFormats.append(R"(<numFmt numFmtId=")");
                    appendNumber(numberFormats, static_cast<long long>(found->second));
                    numberFormats.append(R"(" formatCode=")");
                    appendEscaped(numberFormats, look.numberFormat.toStdString(), true);
                    numberFormats.append(R"("/>)");
                }
                format = found->second;
            }
            Look edgesOnly;
            edgesOnly.top = look.top;
            edgesOnly.bottom = look.bottom;
            edgesOnly.left = look.left;
            edgesOnly.right = look.right;
            const auto [found, added] = edges.try_emplace(edgesOnly.key(), borderCount);
            if (added) {
                appendBorder(edgesOnly);
                ++borderCount;
            }
            numbers.emplace_back(format, found->second);
        }

        openPart("xl/styles.xml");
        out.append(R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
        if (!formats.empty()) {
            out.append(R"(<numFmts count=")");
            appendNumber(out, static_cast<long long>(formats.size()));
            out.append(R"(">)").append(numberFormats).append("</numFmts>");
        }
        out.append(R"(<fonts count="1"><font><sz val="10"/><name val=")");
        out.append(kStandardFont);
        out.append(R"("/><family val="2"/></font></fonts>)"
                   R"(<fills count="2"><fill><patternFill patternType="none"/></fill>)"
                   R"(<fill><patternFill patternType="gray125"/></fill></fills>)"
                   R"(<borders count=")");
        appendNumber(out, static_cast<long long>(borderCount));
        out.append(R"(">)").append(borders).append("</borders>");
        out.append(
            R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
            R"(<cellXfs count=")");
        appendNumber(out, static_cast<long long>(looks.size()));
        out.append(R"(">)");
        for (size_t at = 0; at < looks.size(); ++at) {
            const Look& look = looks[at];
            const auto [format, border] = numbers[at];
            out.append(R"(<xf numFmtId=")");
            appendNumber(out, static_cast<long long>(format));
            out.append(R"(" fontId="0" fillId="0" borderId=")");
            appendNumber(out, static_cast<long long>(border));
            out.append(R"(" xfId="0")");
            if (format != 0)
                out.append(R"( applyNumberFormat="1")");
            if (border != 0)
                out.append(R"( applyBorder="1")");
            const char* align = alignmentOf(look.align);
            if (!align && !look.shrinkToFit) {
                out.append("/>");
                continue;
            }
            out.append(R"( applyAlignment="1"><alignment)");
            if (align)
                out.append(R"( horizontal=")").append(align).append("\"");
            if (look.shrinkToFit)
                out.append(R"( shrinkToFit="1")");
            out.append("/></xf>");
        }
        out.append(
            R"(</cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>)"
            R"(</styleSheet>)");
        closePart();
    }
};

/// Told at once, since the writer's thread would only tell it later.
void checkPlace(const Book& book, int row, int column) {
    if (row < 1 || row > kMostRows || column < 1 || column > kMostColumns)
        throw book.failure(QStringLiteral("no sheet has a cell in row %1, column %2.").arg(row).arg(column));
}

} // namespace

/// The sheet is written on a thread of its own, which takes the work in batches, so that the caller can
/// make the next rows meanwhile. At most two batches wait, so that the memory stays small.
struct SheetFile::State {
    using Task = std::function<void(Book&)>;

    Book book;
    std::vector<Task> pending;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::vector<Task>> batches;
    bool busy = false;
    bool ending = false;
    std::exception_ptr failure;
    std::thread writer;

    void post(Task task) {
        pending.push_back(std::move(task));
        if (pending.size() >= kBatchSize)
            handOver();
    }
    void handOver() {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return batches.size() < kWaitingBatches || failure; });
        if (failure)
            std::rethrow_exception(failure);
        batches.push_back(std::exchange(pending, {}));
        changed.notify_all();
    }
    /// Waits for the writer to finish what it was given, pausing every so often.
    void drain(const std::function<void()>& pause) {
        handOver();
        std::unique_lock guard(lock);
        while (!changed.wait_for(guard, kPauseEvery, [&] { return (batches.empty() && !busy) || failure; })) {
            if (pause) {
                guard.unlock();
                pause();
                guard.lock();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    void run() {
        std::unique_lock guard(lock);
        for (;;) {
            changed.wait(guard, [&] { return !batches.empty() || ending; });
            if (batches.empty())
                return;
            std::vector<Task> batch = std::move(batches.front());
            batches.pop_front();
            // After a failure nothing more is written, least of all the file.
            if (failure) {
                changed.notify_all();
                continue;
            }
            busy = true;
            changed.notify_all();
            guard.unlock();
            std::exception_ptr failed;
            try {
                for (const Task& task : batch)
                    task(book);
            } catch (...) {
                failed = std::current_exception();
                book.abandon();
            }
            guard.lock();
            busy = false;
            if (failed && !failure)
                failure = failed;
            changed.notify_all();
        }
    }
};

SheetFile::SheetFile(const QString& path) : m_state(std::make_unique<State>()) {
    m_state->book.path = path;
    m_state->book.unfinished = desktop::unfinishedPath(path);
    m_state->writer = std::thread([state = m_state.get()] { state->run(); });
}

SheetFile::~SheetFile() {
    {
        const std::lock_guard guard(m_state->lock);
        m_state->ending = true;
        m_state->batches.clear();
        m_state->changed.notify_all();
    }
    m_state->writer.join();
}

void SheetFile::setColumn(int column, double characters, const Style& style) {
    checkPlace(m_state->book, 1, column);
    m_state->post([=](Book& book) { book.setColumn(column, characters, style); });
}

void SheetFile::writeRow(int row, std::span<const CellValue> cells, const Style& style) {
    checkPlace(m_state->book, row, std::max(static_cast<int>(cells.size()), 1));
    // Encoded here, which leaves the writer's thread less to do.
    std::vector<Written> written(cells.size());
    for (size_t column = 0; column < cells.size(); ++column) {
        if (const auto* number = std::get_if<double>(&cells[column]))
            written[column] = *number;
        else if (const auto* text = std::get_if<QString>(&cells[column]))
            written[column] = text->toUtf8();
    }
    m_state->post(
        [row, written = std::move(written), style](Book& book) { book.writeRow(row, written, style); });
}

void SheetFile::merge(Range range) {
    checkPlace(m_state->book, range.first.row, range.first.column);
    checkPlace(m_state->book, range.last.row, range.last.column);
    m_state->post([=](Book& book) { book.merged.push_back(range); });
}

void SheetFile::setPageSetup(const PageSetup& setup) {
    m_state->post([=](Book& book) { book.page = setup; });
}

void SheetFile::save(const std::function<void()>& pause) {
    m_state->post([](Book& book) { book.save(); });
    m_state->drain(pause);
}

} // namespace spreadsheet
