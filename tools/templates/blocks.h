#pragma once

#include "vouchers.h"

#include <array>
#include <functional>
#include <span>

/// The building blocks of the designs.
namespace templates {

inline constexpr quint32 kInk = 0x1A1A1A;
inline constexpr quint32 kGrey = 0x5A5A5A;
inline constexpr quint32 kWhite = 0xFFFFFF;

inline const Style kBold{.bold = true};
inline const Style kFine{
    .verticalAlign = spreadsheet::VerticalAlign::Bottom, .fontSize = 7.5, .colour = kGrey};
inline const Style kRight{.align = Align::Right};
inline const Style kCentre{.align = Align::Centre};

/// A design's type and colours.
struct Look {
    double textSize = 8.5;
    double tableSize = 8.5;
    /// The small headings above a block.
    Style caption;
    /// The headings of a table's columns.
    Style headings;
    /// The last line of the sums.
    Style total;
    /// Between the item lines, between their columns, and below the last of them.
    std::optional<Line> rowRule;
    std::optional<Line> columnRule;
    Line closingRule;
    /// The background of every other item line.
    std::optional<quint32> stripe;
    /// Of the texts in blocks, which must keep clear of a frame.
    int indent = 0;
};

/// A column of the item table and its right edge.
struct Placed {
    Column column;
    double right;
};

Facts allReferences(const Voucher& voucher);
/// Stacked: at most two lines.
Formula remarksOf(const Voucher& voucher);

/// Puts blocks into the bands of one template, in one look.
class Composer {
public:
    Composer(Template& target, const Look& look);

    Band& header() { return m_template.header; }
    Band& totals() { return m_template.totals; }

    /// A text of the blocks' size and indent.
    void text(Band& band, Area area, const Formula& content, const Style& style = {});
    void caption(Band& band, Area area, const Formula& content, const Style& style = {});
    /// A stacked text, with a row for each of its lines.
    void lines(Band& band, Area area, const Formula& stack, const Style& style = {});
    /// A stacked text in one box over the area's rows, broken at words into as many lines as it needs, and
    /// set as large as the box lets them all be. The box must hold `worst` (the longest text that it may be
    /// given, as the parts of the stack) at the least size and the spreadsheet's further step smaller: a
    /// text of more lines is set smaller, but never cut.
    void paragraph(Band& band, Area area, const Formula& stack, const std::vector<int>& worst,
                   const Style& style = {});
    /// A caption, the name, and the particulars in the rows below, in the header. The area holds every
    /// character of the longest texts that an account's master takes.
    void party(Area area, const Formula& heading, const Party& party);
    /// The same without the caption, and with `before` the name.
    void namedParticulars(Area area, const Formula& before, const Party& party, const Style& style);
    /// The same, but empty unless the goods go to another account than the buyer's.
    void otherConsignee(Area area, const Invoice& invoice);
    /// A row for each fact, with the values from `split` on: a value that is too long for its row at the
    /// least size goes on in a second line, which a row of 16 points leaves room for.
    void facts(Band& band, Area area, double split, const Facts& facts);
    /// Those facts that have a value, each after its label: in one line, or stacked.
    Formula inOneLine(const Facts& facts);
    /// The same without the colons, as the facts of a heading read.
    Formula plainlyInOneLine(const Facts& facts);
    Formula oneToALine(const Facts& facts);
    Formula pageOfPages(const Voucher& voucher);

    /// The description of an item line, for a column that is `width` wide.
    Column description(const Voucher& voucher, double width);
    /// A short text of each item line, such as its unit, for a column that is `width` wide: on two lines
    /// where one does not hold it, and whole.
    Column inTwoLines(const Column& column, double width);
    /// The item lines, with their headings in the header's last row and the sum carried over below them.
    void itemTable(const std::vector<Placed>& columns);

    /// These go into the totals.
    void sums(Area area, double split, const Voucher& voucher);
    /// A row of headings and the rates, with each tax's rate beside its amount; `edges` are the right edges
    /// of the eight columns.
    void rateSummary(Area area, const std::array<double, 8>& edges);
    /// The same for HSN codes, with each tax's rate beside its amount.
    void hsnSummary(Area area, const std::array<double, 9>& edges);
    void signature(Area area, const Voucher& voucher);

private:
    using GroupColumn = std::pair<const char*, Formula TaxSummary::Group::*>;
    void summary(Area area, const TaxSummary& summary, const std::vector<GroupColumn>& columns,
                 std::span<const double> edges);
    std::vector<Formula> withLabels(const Facts& facts, const QString& between = ": ");
    Formula field(const Formula& value);
    Formula lineField(const Formula& value);
    /// The size at which two lines fill an item line's row, where the table's size does not fill it less.
    double itemLinesSize() const;

    /// How many characters of capitals a box `width` wide holds at `size` points, and at the least size.
    int characters(double width, double size, bool bold = false) const;
    int leastCharacters(double width, bool bold = false) const;
    /// A text for a row `height` high: on one line, or, where two fit and one would be too small, on two;
    /// either way cut at a word to what the least size holds. With `left`, what is cut is kept there.
    Formula fitted(const Formula& text, double width, double size, double height, bool bold = false,
                   Formula* left = nullptr);
    /// How many lines `fitted` sets in a row `height` high.
    static int fittedLines(double size, double height);
    /// The size at which two lines fill a row `height` high.
    static double twoLineSize(double size, double height);
    /// The words of `text` on two lines, each of at most `most` characters. `store` gives a value a cell;
    /// with `left`, the words that the lines do not hold are kept there.
    static Formula inTwoCutLines(const Formula& text, int most,
                                 const std::function<Formula(const Formula&)>& store,
                                 Formula* left = nullptr);
    /// A text of two lines whose first is widened with blanks to `ems`, so that it is set no larger than two
    /// lines of that width allow; one of a single line as it is. Best given a reference.
    static Formula widened(const Formula& text, double ems, bool bold,
                           const std::function<Formula(const Formula&)>& store);
    /// How many ems a box `width` wide holds across at `size` points.
    double emsAcross(double width, double size) const;
    double heightOf(const Band& band, Area area) const;

    Template& m_template;
    Look m_look;
    int m_fields = 0;
};

} // namespace templates
