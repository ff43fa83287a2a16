#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

/// What a sheet holds and how it looks. Rows and columns are counted from 1.
namespace spreadsheet {

/// Nothing, a number or a text. A text stays a text, whatever it begins with or looks like.
using CellValue = std::variant<std::monostate, double, QString>;
/// Rows of cells. A row shorter than the longest is filled up with empty cells.
using Block = std::vector<std::vector<CellValue>>;

struct Cell {
    int row = 1;
    int column = 1;
};

/// A rectangle of cells, both corners included.
struct Range {
    Cell first;
    Cell last = first;
};

/// The rows of an Excel 97 sheet, and of one in the newer format.
inline constexpr int kExcel97Rows = 65'536;
inline constexpr int kMostRows = 1'048'576;

/// Columns `first` to `last`, from top to bottom.
inline Range wholeColumns(int first, int last) {
    return {{1, first}, {kMostRows, last}};
}

/// "A" for 1, "AA" for 27.
inline QString columnLetters(int column) {
    QString letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.prepend(QChar('A' + (column - 1) % 26));
    return letters;
}

/// The number as which a sheet holds a date and a time of day.
inline double dateSerial(QDate date, QTime time = QTime(0, 0)) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date)) + time.msecsSinceStartOfDay() / 86'400'000.0;
}

enum class Align { Standard, Left, Centre, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// A continuous line along an edge of a range.
struct Line {
    double points = 0.75;
    quint32 colour = 0x000000;

    bool operator==(const Line&) const = default;
};

/// The look of a range; what is not set stays as it is. Colours are 0xRRGGBB.
struct Style {
    /// A format code as it is written in English (USA), such as "0.00" or "@".
    std::optional<QString> numberFormat;
    std::optional<Align> align;
    std::optional<VerticalAlign> verticalAlign;
    std::optional<bool> shrinkToFit;
    std::optional<bool> wrap;
    std::optional<QString> font;
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<quint32> colour;
    std::optional<quint32> background;
    /// Steps of a character or so between the text and the edge that it is aligned to.
    std::optional<int> indent;
    /// The range's outer edges.
    std::optional<Line> top, bottom, left, right;
};

/// A4 pages at full size, numbered down and then over, with no header, footer, title rows or comments.
struct PageSetup {
    bool landscape = false;
    /// In points.
    double leftMargin = 18, rightMargin = 18, topMargin = 18, bottomMargin = 18;
    bool centredHorizontally = false;
    bool gridlines = false;

    bool operator==(const PageSetup&) const = default;
};

} // namespace spreadsheet
