#include "blocks.h"

#include "company/company_list.h"
#include "platform/values/error.h"
#include "printing/text_fit.h"

namespace templates {
namespace {

using spreadsheet::VerticalAlign;

/// The width of an average capital, in ems of the text font, and of a bold one. What is cut to fit counts
/// them wider, since a cut text must never be set smaller than it was cut for.
constexpr double kCapitalWidth = 0.52;
constexpr double kBoldCapitalWidth = 0.56;
constexpr double kWideCapital = 1.2;
/// The width of a step of indent.
constexpr double kIndentStep = 10;
/// The steps in which a box is made higher for the longest text that it must hold.
constexpr double kGrowthStep = 0.5;
/// A text that no height holds, such as a word wider than its box even at the least size, stops here.
constexpr double kMostGrowth = 150;
/// The most characters of an invoice's, a quotation's or a challan's remarks.
constexpr int kLongestRemarks = 200;

Area rowOf(Area area, int offset) {
    return {area.row + offset, area.left, area.right};
}

/// Words that say how far into the text they stand, "STREET1 STREET2 ...", as long as the longest lines of
/// a text: capitals and digits, as wide as the masters' texts run.
QString longestText(const std::vector<int>& lengths) {
    QStringList lines;
    for (const int length : lengths) {
        QString line;
        for (int word = 1; line.size() + 9 <= length; ++word)
            line += QString("STREET%1 ").arg(word);
        lines << (line + QString("W").repeated(std::max<qsizetype>(0, length - line.size()))).trimmed();
    }
    return lines.join('\n');
}

} // namespace

Facts allReferences(const Voucher& voucher) {
    Facts all = voucher.references;
    all.insert(all.end(), voucher.despatch.begin(), voucher.despatch.end());
    return all;
}

Composer::Composer(Template& target, const Look& look) : m_template(target), m_look(look) {
    // The print sets a text that is too long for its box smaller, or on more lines; the spreadsheet's own
    // shrinking stays beneath, for a text that the print measured as just fitting.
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

void Composer::paragraph(Band& band, Area area, const Formula& stack, const std::vector<int>& worst,
                         const Style& style) {
    const Style look =
        Style{.verticalAlign = spreadsheet::VerticalAlign::Top, .indent = m_look.indent} | style;
    band.put(area, field(Formula::of("TRIM(%1)", {stack})), look);
    if (worst.empty())
        return;
    // The print sets the text smaller only as far as it must, and makes a box higher where even the least
    // size does not hold its text, taking that from the page's item lines. Which boxes that is for the
    // longest texts is told.
    const printing::Face face(look.font.value_or(*m_template.baseStyle.font), look.bold.value_or(false));
    const double size = look.fontSize.value_or(m_look.textSize);
    const double width = area.right - area.left;
    const double indent = look.indent.value_or(0) * kIndentStep;
    const QString longest = longestText(worst);
    double more = 0;
    while (
        more < kMostGrowth &&
        !printing::fitText(longest, face, size, printing::roomIn(width, heightOf(band, area) + more, indent))
             .whole)
        more += kGrowthStep;
    if (more >= kMostGrowth)
        throw values::Error(QString("No height holds \"%1\" in its box.").arg(longest));
    if (more > 0)
        m_template.growth.push_back({area, more});
}

void Composer::party(Area area, const Formula& heading, const Party& party) {
    caption(header(), rowOf(area, 0), heading);
    namedParticulars({area.row + 1, area.left, area.right, area.rows - 1}, "", party,
                     {.fontSize = m_look.textSize + 1.5, .bold = true});
}

void Composer::namedParticulars(Area area, const Formula& before, const Party& party, const Style& style) {
    // The name in its row, on two lines where it is long, and the particulars in the box below.
    paragraph(header(), rowOf(area, 0), before + party.name, {kLongestText + 4},
              Style{.verticalAlign = VerticalAlign::Middle} | style);
    paragraph(header(), {area.row + 1, area.left, area.right, area.rows - 1}, party.particulars,
              party.longest);
}

void Composer::otherConsignee(Area area, const Invoice& invoice) {
    const Formula& shown = invoice.shipsElsewhere;
    party(area, when(shown, "SHIP TO"),
          {when(shown, invoice.consignee.name),
           when(shown, invoice.consignee.particulars),
           {},
           invoice.consignee.longest});
}

void Composer::facts(Band& band, Area area, double split, const Facts& facts) {
    for (const auto& [label, value, longest] : facts) {
        const Area box{area.row++, split, area.right};
        text(band, {box.row, area.left, split}, label, {.colour = kGrey});
        paragraph(band, box, value, longest > 0 ? std::vector{longest} : std::vector<int>{},
                  {.verticalAlign = VerticalAlign::Middle, .bold = true, .indent = 0});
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
    // The name, and the line's detail after it, which the print breaks onto the lines that the row holds. A
    // name that needs a line of its own gets one, cut to what a line holds at the least size, and the detail
    // the other.
    const int fits = characters(width, m_look.tableSize);
    const int most = leastCharacters(width);
    const Formula& name = voucher.itemName;
    const Formula& detail = voucher.itemDetail;
    const Formula eachOnALine = Formula::of("AND(%1;OR(MAX(LEN(%2);LEN(%3))<=%4;LEN(%2)>%5))",
                                            {filled(detail), name, detail, most, fits});
    const Formula shown =
        when(eachOnALine, cutAtWord(name, most) + newLine() + detail, name + labelled(" – ", detail));
    return {"Description", lineField(shown), {.align = Align::Left}};
}

void Composer::itemTable(const std::vector<Placed>& columns) {
    const Style size{.fontSize = m_look.tableSize};
    const Style sides{.left = m_look.columnRule, .right = m_look.columnRule};
    double left = 0;
    for (const auto& [column, right] : columns) {
        header().put({header().rows(), left, right}, column.heading,
                     column.style | size | sides | m_look.headings);
        m_template.line.put({1, left, right}, column.value,
                            size | column.style | sides | Style{.bottom = m_look.rowRule});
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

void Composer::remarks(Band& band, Area area, const Voucher& voucher) {
    paragraph(band, area, labelled("Remarks: ", voucher.remarks), {9 + kLongestRemarks});
}

void Composer::signature(Area area, const Voucher& voucher) {
    // A long name of the company takes the rows down to the last, where the signatory signs.
    paragraph(totals(), {area.row, area.left, area.right, area.rows - 1}, "For " + voucher.supplier.name,
              {4 + company::kLongestName}, {.align = Align::Right, .bold = true});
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

std::vector<Formula> Composer::withLabels(const Facts& facts, const QString& between) {
    std::vector<Formula> parts;
    for (const auto& [label, value, longest] : facts)
        parts.push_back(
            m_template.fields.add(label.entry() + ", labelled" + (between == ": " ? "" : " plainly"),
                                  labelled(label + between, value)));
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
    // Less the indent, which is some ten points a step, and a little for the cell's own margins.
    const double room = width - 3 - m_look.indent * kIndentStep;
    return static_cast<int>(room / (size * (bold ? kBoldCapitalWidth : kCapitalWidth)));
}

int Composer::leastCharacters(double width, bool bold) const {
    return characters(width, printing::kLeastSize * kWideCapital, bold);
}

double Composer::heightOf(const Band& band, Area area) const {
    double height = 0;
    for (int row = area.row; row < area.row + area.rows; ++row)
        height += band.rowHeights.at(row - 1);
    return height;
}

} // namespace templates
