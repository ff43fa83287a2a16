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
    /// A stacked text in one box over the area's rows, which the print breaks at words into as many lines as
    /// it needs and sets as large as the box lets them all be. The box is made higher where it would not
    /// hold `worst` (the lengths of the longest text that it may be given, as the parts of the stack) at
    /// the least size.
    void paragraph(Band& band, Area area, const Formula& stack, const std::vector<int>& worst,
                   const Style& style = {});
    /// A caption, the name, and the particulars in the rows below, in the header. The area holds every
    /// character of the longest texts that an account's master takes.
    void party(Area area, const Formula& heading, const Party& party);
    /// The same without the caption, and with `before` the name.
    void namedParticulars(Area area, const Formula& before, const Party& party, const Style& style);
    /// The same, but empty unless the goods go to another account than the buyer's.
    void otherConsignee(Area area, const Invoice& invoice);
    /// A row for each fact, with the values from `split` on; a row is made high enough for the longest
    /// value that its fact may have.
    void facts(Band& band, Area area, double split, const Facts& facts);
    /// Those facts that have a value, each after its label: in one line, or stacked.
    Formula inOneLine(const Facts& facts);
    Formula oneToALine(const Facts& facts);
    Formula pageOfPages(const Voucher& voucher);

    /// The description of an item line, for a column that is `width` wide.
    Column description(const Voucher& voucher, double width);
    /// The item lines, with their headings in the header's last row and the sum carried over below them.
    void itemTable(const std::vector<Placed>& columns);

    /// These go into the totals.
    void sums(Area area, double split, const Voucher& voucher);
    /// A row of headings and the rates, with each tax's rate beside its amount; `edges` are the right edges
    /// of the eight columns.
    void rateSummary(Area area, const std::array<double, 8>& edges);
    /// The same for HSN codes, with each tax's rate beside its amount.
    void hsnSummary(Area area, const std::array<double, 9>& edges);
    /// The remarks, whole at their longest.
    void remarks(Band& band, Area area, const Voucher& voucher);
    void signature(Area area, const Voucher& voucher);

private:
    using GroupColumn = std::pair<const char*, Formula TaxSummary::Group::*>;
    void summary(Area area, const TaxSummary& summary, const std::vector<GroupColumn>& columns,
                 std::span<const double> edges);
    std::vector<Formula> withLabels(const Facts& facts, const QString& between = ": ");
    Formula field(const Formula& value);
    Formula lineField(const Formula& value);
    /// How many characters of capitals a box `width` wide holds at `size` points, and at the least size.
    int characters(double width, double size, bool bold = false) const;
    int leastCharacters(double width, bool bold = false) const;
    double heightOf(const Band& band, Area area) const;

    Template& m_template;
    Look m_look;
    int m_fields = 0;
};

} // namespace templates
