#include "blocks.h"

namespace templates {
namespace {

using spreadsheet::VerticalAlign;

/// The width of an average capital, in ems of the text font.
constexpr double kCapitalWidth = 0.52;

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
    // A text that is too long for its box is set smaller, and never cut.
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
    for (int line = 0; line < area.rows; ++line)
        text(band, rowOf(area, line), lineOf(all, line + 1), style);
}

void Composer::party(Area area, const Formula& heading, const Party& party) {
    caption(header(), area, heading);
    text(header(), rowOf(area, 1), party.name, {.fontSize = m_look.textSize + 1.5, .bold = true});
    lines(header(), {area.row + 2, area.left, area.right, 4}, party.particulars);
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
    const auto fits = static_cast<int>(width / (m_look.tableSize * kCapitalWidth));
    const Formula& name = voucher.itemName;
    const Formula& detail = voucher.itemDetail;
    const Formula both = m_template.fields.addForLines("Item and detail", name + labelled(" – ", detail));
    const Formula eachFits =
        Formula::of("AND(%1;MAX(LEN(%2);LEN(%3))<=%4)", {filled(detail), name, detail, fits + 8});
    // Three lines fit into a row only when they are so long that they are set smaller.
    const Formula broken =
        when(Formula::of("LEN(%1)>%2", {both, fits * 7 / 2}), inThreeLines(both), inTwoLines(both, fits));
    return {"Description", when(eachFits, name + newLine() + detail, broken), {.align = Align::Left}};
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

void Composer::rateSummary(Area area, const std::array<double, 5>& edges) {
    using Group = TaxSummary::Group;
    summary(area, taxesByRate(m_template.fields, area.rows - 1),
            {{"GST", &Group::name},
             {"Taxable", &Group::taxable},
             {"CGST", &Group::central},
             {"SGST", &Group::state},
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

} // namespace templates
