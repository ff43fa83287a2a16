#include "blocks.h"

namespace templates {
namespace {

using spreadsheet::VerticalAlign;

/// The width of an average capital, in ems of the text font, and of a bold one. What is cut to fit counts
/// them wider, since a cut text must never be set smaller than it was cut for.
constexpr double kCapitalWidth = 0.52;
constexpr double kBoldCapitalWidth = 0.56;
constexpr double kWideCapital = 1.12;
/// Below this a text is too small to read on paper: what does not fit at it is cut.
constexpr double kLeastSize = 6;
/// The height of a line of text, in ems.
constexpr double kLineHeight = 1.22;
/// How many blanks are as wide as an average capital.
constexpr double kBlanksToACapital = 2.4;
/// The share of the table's size at which two lines fill an item line's row in every design.
constexpr double kTwoLinesInALine = 0.88;

Area rowOf(Area area, int offset) {
    return {area.row + offset, area.left, area.right};
}

} // namespace

Facts allReferences(const Voucher& voucher) {
    Facts all = voucher.references;
    all.insert(all.end(), voucher.despatch.begin(), voucher.despatch.end());
    return all;
}

Formula remarksOf(const Voucher& voucher) {
    return inTwoLines(labelled("Remarks: ", voucher.remarks), 80);
}

Composer::Composer(Template& target, const Look& look) : m_template(target), m_look(look) {
    // A text that is too long for its box is set smaller. The texts that may be long are cut to what the box
    // holds at the least size that can be read, so that they never shrink below it.
    m_template.baseStyle = {.align = Align::Left,
                            .verticalAlign = VerticalAlign::Middle,
                            .shrinkToFit = true,
                            .font = "Carlito",
                            .fontSize = look.textSize,
                            .colour = kInk};
    m_template.stripe = look.stripe;
}

void Composer::text(Band& band, Area area, const Formula& content, const Style& style) {
    const int indent = style.align == Align::Centre ? 0 : m_look.indent;
    band.put(area,
             content.entry().startsWith('=') && !content.code().contains(pageNumber().code()) ? field(content)
                                                                                              : content,
             Style{.indent = indent} | style);
}

void Composer::caption(Band& band, Area area, const Formula& content, const Style& style) {
    text(band, area, content, m_look.caption | style);
}

void Composer::lines(Band& band, Area area, const Formula& stack, const Style& style) {
    const Formula all = field(stack);
    const int most = leastCharacters(area.right - area.left, style.bold.value_or(false));
    for (int line = 0; line < area.rows; ++line)
        text(band, rowOf(area, line), cutAtWord(field(lineOf(all, line + 1)), most), style);
}

void Composer::party(Area area, const Formula& heading, const Party& party) {
    constexpr int kRows = 4;
    const double width = area.right - area.left;
    const double nameSize = m_look.textSize + 1.5;
    caption(header(), area, heading);
    const Area name = rowOf(area, 1);
    text(header(), name, fitted(party.name, width, nameSize, heightOf(header(), name), true),
         {.fontSize = nameSize, .bold = true});

    // A long first line of the address goes on in a row that the others leave free, where setting it a fifth
    // smaller would not do.
    const Formula all = field(party.particulars);
    const Formula first = field(lineOf(all, 1));
    const Formula count = Formula::of("LEN(%1)-LEN(SUBSTITUTE(%1;CHAR(10);%2))+1", {all, ""});
    const Formula spills =
        Formula::of("AND(%1<%2;LEN(%3)>%4)", {count, kRows, first, characters(width, m_look.textSize * 0.8)});
    const Formula others = when(Formula::of("%1>1", {count}),
                                newLine() + Formula::of("MID(%1;FIND(CHAR(10);%1)+1;9999)", {all}));
    const Formula spilt =
        inTwoCutLines(first, leastCharacters(width), [this](const Formula& value) { return field(value); }) +
        others;
    lines(header(), {area.row + 2, area.left, area.right, kRows}, when(spills, spilt, all));
}

void Composer::otherConsignee(Area area, const Invoice& invoice) {
    const Formula& shown = invoice.shipsElsewhere;
    party(area, when(shown, "SHIP TO"),
          {when(shown, invoice.consignee.name), when(shown, invoice.consignee.particulars)});
}

void Composer::facts(Band& band, Area area, double split, const Facts& facts) {
    for (const auto& [label, value] : facts) {
        text(band, {area.row, area.left, split}, label, {.colour = kGrey});
        text(band, {area.row++, split, area.right}, value, {.bold = true, .indent = 0});
    }
}

Formula Composer::inOneLine(const Facts& facts) {
    return joined("   ·   ", withLabels(facts));
}

Formula Composer::oneToALine(const Facts& facts) {
    return stacked(withLabels(facts));
}

Formula Composer::pageOfPages(const Voucher& voucher) {
    const int perPage = m_template.layout.value().invLines;
    return "Page " + pageNumber() + " of " +
           m_template.fields.add("Pages",
                                 Formula::of("MAX(1;ROUNDUP(%1/%2;0))", {voucher.lineCount, perPage}));
}

Column Composer::description(const Voucher& voucher, double width) {
    const int fits = characters(width, m_look.tableSize);
    const int most = leastCharacters(width);
    const Formula& name = voucher.itemName;
    const Formula& detail = voucher.itemDetail;
    const Formula both = lineField(name + labelled(" – ", detail));
    // A name that needs a line of its own gets one, and the detail the other.
    const Formula eachOnALine = Formula::of("AND(%1;OR(MAX(LEN(%2);LEN(%3))<=%4;LEN(%2)>%5))",
                                            {filled(detail), name, detail, most, fits});
    // Every line's row holds two lines, and no more, at a size that can be read.
    const Formula broken =
        when(Formula::of("LEN(%1)>%2", {both, fits}),
             inTwoCutLines(both, most, [this](const Formula& value) { return lineField(value); }), both);
    const Formula shown =
        lineField(when(eachOnALine, cutAtWord(name, most) + newLine() + cutAtWord(detail, most), broken));
    return {"Description",
            widened(shown, characters(width, m_look.tableSize * kTwoLinesInALine)),
            {.align = Align::Left}};
}

void Composer::itemTable(const std::vector<Placed>& columns) {
    const Style size{.fontSize = m_look.tableSize};
    const Style sides{.left = m_look.columnRule, .right = m_look.columnRule};
    double left = 0;
    for (const auto& [column, right] : columns) {
        header().put({header().rows(), left, right}, column.heading,
                     column.style | size | sides | m_look.headings);
        m_template.line.put({1, left, right}, column.value,
                            column.style | size | sides | Style{.bottom = m_look.rowRule});
        left = right;
    }
    m_template.allLines.paint({1}, {.bottom = m_look.closingRule});

    Band& carry = m_template.carry;
    const double split = columns[columns.size() - 2].right;
    carry.rowHeights = {18};
    carry.put({1, 0, split},
              columns.back().column.heading + " carried to page " + Formula::of("(%1+1)", {pageNumber()}),
              {.align = Align::Right, .italic = true, .colour = kGrey, .indent = 1});
    carry.put({1, split}, runningTotal(), kMoney | Style{.bold = true});
    carry.paint({1}, sides | Style{.bottom = m_look.columnRule});
}

void Composer::sums(Area area, double split, const Voucher& voucher) {
    for (const Fact& sum : voucher.sums) {
        const Style style = &sum == &voucher.sums.back()
                                ? Style{.fontSize = m_look.textSize + 2, .bold = true} | m_look.total
                                : Style{};
        totals().put({area.row, area.left, split}, sum.label, Style{.indent = m_look.indent} | style);
        totals().put({area.row++, split, area.right}, sum.value, kMoney | style);
    }
}

void Composer::rateSummary(Area area, const std::array<double, 8>& edges) {
    using Group = TaxSummary::Group;
    summary(area, taxesByRate(m_template.fields, area.rows - 1),
            {{"GST", &Group::name},
             {"Taxable", &Group::taxable},
             {"CGST %", &Group::centralRate},
             {"CGST", &Group::central},
             {"SGST %", &Group::stateRate},
             {"SGST", &Group::state},
             {"IGST %", &Group::integratedRate},
             {"IGST", &Group::integrated}},
            edges);
}

void Composer::hsnSummary(Area area, const std::array<double, 9>& edges) {
    using Group = TaxSummary::Group;
    summary(area, taxesByHsn(m_template.fields, area.rows - 1),
            {{"HSN/SAC", &Group::name},
             {"Taxable value", &Group::taxable},
             {"CGST %", &Group::centralRate},
             {"CGST", &Group::central},
             {"SGST %", &Group::stateRate},
             {"SGST", &Group::state},
             {"IGST %", &Group::integratedRate},
             {"IGST", &Group::integrated},
             {"Total tax", &Group::tax}},
            edges);
}

void Composer::signature(Area area, const Voucher& voucher) {
    text(totals(), rowOf(area, 0), "For " + voucher.supplier.name, {.align = Align::Right, .bold = true});
    text(totals(), rowOf(area, area.rows - 1), "Authorised signatory",
         {.align = Align::Right, .verticalAlign = VerticalAlign::Bottom, .colour = kGrey});
}

void Composer::summary(Area area, const TaxSummary& summary, const std::vector<GroupColumn>& columns,
                       std::span<const double> edges) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const Area heading{area.row, i == 0 ? area.left : edges[i - 1], edges[i]};
        const Style style =
            (i == 0 ? Style{.align = Align::Centre} : kMoney) | Style{.fontSize = m_look.tableSize};
        totals().put(heading, columns[i].first,
                     style | m_look.caption | Style{.bottom = Line{0.25, 0x9A9A9A}});
        int row = 0;
        for (const TaxSummary::Group& group : summary.groups)
            totals().put(rowOf(heading, ++row), group.*columns[i].second, style);
    }
}

std::vector<Formula> Composer::withLabels(const Facts& facts) {
    std::vector<Formula> parts;
    for (const auto& [label, value] : facts)
        parts.push_back(m_template.fields.add(label.entry() + ", labelled", labelled(label + ": ", value)));
    return parts;
}

/// What every page repeats is worked out once.
Formula Composer::field(const Formula& value) {
    const bool isReference = !value.code().contains('(') && !value.code().contains('&');
    return isReference ? value : m_template.fields.add(QString("Text %1").arg(++m_fields), value);
}

Formula Composer::lineField(const Formula& value) {
    return m_template.fields.addForLines(QString("Text %1").arg(++m_fields), value);
}

int Composer::characters(double width, double size, bool bold) const {
    // Less the indent, and a little for the cell's own margins.
    const double room = width - 3 - m_look.indent * size * kCapitalWidth;
    return static_cast<int>(room / (size * (bold ? kBoldCapitalWidth : kCapitalWidth)));
}

int Composer::leastCharacters(double width, bool bold) const {
    return characters(width, kLeastSize * kWideCapital, bold);
}

Formula Composer::fitted(const Formula& text, double width, double size, double height, bool bold) {
    const Formula all = field(text);
    const double twoLineSize = std::min(size, height / (2 * kLineHeight));
    if (twoLineSize < kLeastSize)
        return cutAtWord(all, leastCharacters(width, bold));
    const int oneLine = characters(width, twoLineSize, bold);
    const Formula lines = field(inTwoCutLines(all, leastCharacters(width, bold),
                                              [this](const Formula& value) { return field(value); }));
    return when(Formula::of("LEN(%1)<=%2", {all, oneLine}), all, widened(lines, oneLine));
}

Formula Composer::widened(const Formula& text, int capitals) {
    // A text is set smaller only until its widest line fits across, so a short first line is widened with
    // blanks, which count at the end of a line, for the two lines to fit the row's height as well.
    const Formula firstLength = Formula::of("FIND(CHAR(10);%1)-1", {text});
    const Formula blanks =
        Formula::of("REPT(%1;MAX(0;ROUND((%2-(%3))*%4;0)))",
                    {" ", capitals, firstLength, Formula::of(QString::number(kBlanksToACapital))});
    return when(Formula::of("ISERROR(%1)", {firstLength}), text,
                Formula::of("SUBSTITUTE(%1;CHAR(10);%2&CHAR(10))", {text, blanks}));
}

Formula Composer::inTwoCutLines(const Formula& text, int most,
                                const std::function<Formula(const Formula&)>& store) {
    // The first line ends at the last word before a little past the middle.
    const Formula first = store(cutAtWord(text, Formula::of("MIN(%1;INT(LEN(%2)/2)+6)", {most, text})));
    const Formula rest = store(Formula::of("TRIM(MID(%1;LEN(%2)+1;9999))", {text, first}));
    return first + newLine() + cutAtWord(rest, most);
}

double Composer::heightOf(const Band& band, Area area) const {
    double height = 0;
    for (int row = area.row; row < area.row + area.rows; ++row)
        height += band.rowHeights.at(row - 1);
    return height;
}

} // namespace templates
