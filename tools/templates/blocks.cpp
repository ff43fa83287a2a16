#include "blocks.h"

#include "company/company_list.h"

namespace templates {
namespace {

using spreadsheet::VerticalAlign;

/// The width of an average capital, in ems of the text font, and of a bold one. What is cut to fit counts
/// them wider, since a cut text must never be set smaller than it was cut for.
constexpr double kCapitalWidth = 0.52;
constexpr double kBoldCapitalWidth = 0.56;
constexpr double kWideCapital = 1.2;
/// Below this a text is too small to read on paper: what does not fit at it is cut.
constexpr double kLeastSize = 6;
/// The height of a line of text, in ems.
constexpr double kLineHeight = 1.22;
/// The width of a step of indent.
constexpr double kIndentStep = 10;
/// The width of a blank, in ems, as the spreadsheet measures a text that it sets smaller: a little more than
/// the font gives it.
constexpr double kBlank = 0.257;
/// The share of the table's size at which two lines fill an item line's row, where it is high enough.
constexpr double kTwoLinesInALine = 0.88;
/// A line of capitals that is cut to what a box holds at a size is counted this much larger, for its wide
/// letters, where nothing may shrink it.
constexpr double kWideLetters = 1.1;
/// The share of its size by which the spreadsheet sets a text smaller again when the size to which it first
/// shrank it is still too large: the least size that a shrunk text is planned for is this much larger.
constexpr double kFurtherShrink = 0.1;
/// Lines of text leave this share of their box's height free, for type set a little larger than planned.
constexpr double kLineRoom = 1.06;
/// The characters of a long word with its blank, which a line broken at words may leave unused at its end.
constexpr int kLongWord = 10;
/// The characters that each of the two lines of an item line's short text holds: so many that a unit as long
/// as the item master takes, such as "BUNDLES OF 20 PIECES" or "DRUM OF 100 M LENGTH", breaks into two.
constexpr int kShortLine = 12;

Area rowOf(Area area, int offset) {
    return {area.row + offset, area.left, area.right};
}

/// About how many ems wide a text of capitals is set: an average capital, less or more for the letters and
/// signs that are much narrower or wider. Best given a reference, which it reads many times.
Formula emsOf(const Formula& text, bool bold) {
    static const std::pair<const char*, double> kOtherWidths[] = {
        {" ", kBlank}, {"I", 0.25}, {"J", 0.32}, {",", 0.25}, {".", 0.25}, {"-", 0.31},
        {"(", 0.3},    {")", 0.3},  {"M", 0.86}, {"W", 0.89}, {"·", 0.25}};
    constexpr double kCapital = 0.55;
    QString sum = QString("LEN(%1)*%2").arg(text.code()).arg(kCapital);
    for (const auto& [sign, width] : kOtherWidths)
        sum += QString("%1(LEN(%2)-LEN(SUBSTITUTE(%2;%3;\"\")))*%4")
                   .arg(width > kCapital ? "+" : "-", text.code(), Formula(sign).code())
                   .arg(std::abs(width - kCapital));
    return Formula::of(QString("(%1)*%2").arg(sum).arg(bold ? 1.03 : 1));
}

/// Blanks after `line` to make it `ems` wide.
Formula blanksAfter(const Formula& line, const Formula& ems, bool bold) {
    return Formula::of("REPT(%1;MAX(0;ROUND((%2-%3)/%4;0)))",
                       {" ", ems, emsOf(line, bold), Formula::of(QString::number(kBlank))});
}

void require(bool holds, const QString& otherwise) {
    if (!holds)
        throw values::Error(otherwise);
}

/// The lines that texts of these lengths take, each begun on a line of its own and broken at words, which
/// leaves half a long word free at the end of a line.
int linesFor(const std::vector<int>& lengths, int most) {
    const int perLine = std::max(1, most - kLongWord / 2);
    int lines = 0;
    for (const int length : lengths)
        lines += (length + perLine - 1) / perLine;
    return lines;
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

void Composer::paragraph(Band& band, Area area, const Formula& stack, const std::vector<int>& worst,
                         const Style& style) {
    const bool bold = style.bold.value_or(false);
    const double size = style.fontSize.value_or(m_look.textSize);
    const double width = area.right - area.left;
    const double height = heightOf(band, area);
    const int most = leastCharacters(width, bold);
    const int capacity =
        static_cast<int>(height / ((kLeastSize + size * kFurtherShrink) * kLineHeight * kLineRoom));
    require(linesFor(worst, most) <= capacity,
            QString("A box %1 points wide and %2 high does not hold the longest text at the least size: "
                    "%3 lines of %4.")
                .arg(width)
                .arg(height)
                .arg(linesFor(worst, most))
                .arg(capacity));

    // Line by line, the words that the least size holds, up to the end of a part; the last line takes what is
    // left. The blanks are made single first, so that each line is as long as what it takes from the text.
    std::vector<Formula> lines;
    Formula rest = field(Formula::of("TRIM(%1)", {stack}));
    for (int line = 1; line < capacity; ++line) {
        const Formula part = field(Formula::of("TRIM(LEFT(%1;FIND(CHAR(10);%1&CHAR(10))-1))", {rest}));
        lines.push_back(field(cutAtWord(part, most)));
        const Formula after = field(Formula::of("TRIM(MID(%1;LEN(%2)+1;9999))", {rest, lines.back()}));
        rest = field(Formula::of("TRIM(IF(LEFT(%1;1)=CHAR(10);MID(%1;2;9999);%1))", {after}));
    }
    lines.push_back(field(Formula::of("TRIM(SUBSTITUTE(%1;CHAR(10);%2))", {rest, " "})));

    // Type is set smaller only until the widest line fits across, so the first line is widened with blanks
    // to what the box holds across at the size at which all the lines fit its height.
    Formula count = Formula::of("N(%1<>%2)", {lines.front(), ""});
    for (size_t line = 1; line < lines.size(); ++line)
        count = Formula::of("%1+N(%2<>%3)", {count, lines[line], ""});
    QStringList widths;
    for (int shown = 1; shown <= capacity; ++shown) {
        const double fits = height / (shown * kLineHeight * kLineRoom);
        widths << QString::number(fits >= size ? 0 : emsAcross(width, fits));
    }
    const Formula across =
        field(Formula::of(QString("CHOOSE(MAX(1;%1);%2)").arg(count.code(), widths.join(';'))));
    // A line set to the right is widened on its left.
    const Formula first = lines.front();
    const Formula blanks = blanksAfter(first, across, bold);
    lines.front() = when(filled(first), style.align == Align::Right ? blanks + first : first + blanks);
    band.put(area, field(stacked(lines)),
             Style{.verticalAlign = spreadsheet::VerticalAlign::Top, .indent = m_look.indent} | style);
}

void Composer::party(Area area, const Formula& heading, const Party& party) {
    caption(header(), rowOf(area, 0), heading);
    namedParticulars({area.row + 1, area.left, area.right, area.rows - 1}, "", party,
                     {.fontSize = m_look.textSize + 1.5, .bold = true});
}

void Composer::namedParticulars(Area area, const Formula& before, const Party& party, const Style& style) {
    // What of a long name its row does not hold goes on in the particulars.
    const double width = area.right - area.left;
    const Area name = rowOf(area, 0);
    const double size = style.fontSize.value_or(m_look.textSize);
    const double height = heightOf(header(), name);
    Formula restOfName;
    text(header(), name, fitted(before + party.name, width, size, height, true, &restOfName), style);
    std::vector<int> longest = party.longest;
    const int nameLine = leastCharacters(width, true);
    const int nameLines = fittedLines(size, height);
    if (linesFor({kLongestText}, nameLine) > nameLines)
        longest.insert(longest.begin(), kLongestText - nameLines * (nameLine - kLongWord));
    paragraph(header(), {area.row + 1, area.left, area.right, area.rows - 1},
              stacked({restOfName, party.particulars}), longest);
}

void Composer::otherConsignee(Area area, const Invoice& invoice) {
    const Formula& shown = invoice.shipsElsewhere;
    party(area, when(shown, "SHIP TO"),
          {when(shown, invoice.consignee.name), when(shown, invoice.consignee.particulars)});
}

void Composer::facts(Band& band, Area area, double split, const Facts& facts) {
    for (const auto& [label, value] : facts) {
        const Area box{area.row++, split, area.right};
        text(band, {box.row, area.left, split}, label, {.colour = kGrey});
        text(band, box, fitted(value, box.right - box.left, m_look.textSize, heightOf(band, box), true),
             {.bold = true, .indent = 0});
    }
}

Formula Composer::inOneLine(const Facts& facts) {
    return joined("   ·   ", withLabels(facts));
}

Formula Composer::plainlyInOneLine(const Facts& facts) {
    return joined("   ·   ", withLabels(facts, " "));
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
    // Every line's row holds two lines, and no more, at a size that can be read. The description is set at
    // that size, one line or two, and each line cut to what it holds there with room for wide letters, so
    // that the spreadsheet never shrinks it: what it shrinks, it may set a tenth of its size smaller again.
    const double twoLines = itemLinesSize();
    const int fits = characters(width, m_look.tableSize);
    const int most = std::min(leastCharacters(width), characters(width, twoLines * kWideLetters));
    const Formula& name = voucher.itemName;
    const Formula& detail = voucher.itemDetail;
    const Formula both = lineField(name + labelled(" – ", detail));
    // A name that needs a line of its own gets one, and the detail the other.
    const Formula eachOnALine = Formula::of("AND(%1;OR(MAX(LEN(%2);LEN(%3))<=%4;LEN(%2)>%5))",
                                            {filled(detail), name, detail, most, fits});
    const Formula broken =
        when(Formula::of("LEN(%1)>%2", {both, fits}),
             inTwoCutLines(both, most, [this](const Formula& value) { return lineField(value); }), both);
    const Formula shown =
        lineField(when(eachOnALine, cutAtWord(name, most) + newLine() + cutAtWord(detail, most), broken));
    return {"Description", shown, {.align = Align::Left, .fontSize = twoLines}};
}

Column Composer::inTwoLines(const Column& column, double width) {
    // Set at the size at which two lines of a short text fit across, cut at a word to what each holds with
    // room for wide letters, so that the spreadsheet never shrinks it; one that its words do not let break
    // so goes whole on one line, and is shrunk.
    const double room = width - 3;
    const double size = std::min(itemLinesSize(), room / (kShortLine * kCapitalWidth * kWideLetters));
    require(size >= kLeastSize, "An item line's short column is too narrow for two lines that can be read.");
    const int most = static_cast<int>(room / (size * kCapitalWidth * kWideLetters) + 1e-6);
    const Formula all = lineField(column.value);
    Formula left;
    const Formula broken = inTwoCutLines(
        all, most, [this](const Formula& value) { return lineField(value); }, &left);
    const Formula shown =
        lineField(when(Formula::of("OR(LEN(%1)<=%2;%3)", {all, most, filled(left)}), all, broken));
    return {column.heading, shown, column.style | Style{.fontSize = size}};
}

double Composer::itemLinesSize() const {
    const double size =
        std::min(m_look.tableSize * kTwoLinesInALine, lineHeight(m_template) / (2 * kLineHeight));
    require(size >= kLeastSize, "An item line's row is too low for two lines that can be read.");
    return size;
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
    for (const auto& [label, value] : facts)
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

double Composer::emsAcross(double width, double size) const {
    return (width - 3 - m_look.indent * kIndentStep) / size;
}

int Composer::leastCharacters(double width, bool bold) const {
    return characters(width, kLeastSize * kWideCapital, bold);
}

int Composer::fittedLines(double size, double height) {
    return twoLineSize(size, height) < kLeastSize + size * kFurtherShrink ? 1 : 2;
}

double Composer::twoLineSize(double size, double height) {
    return std::min(size, height / (2 * kLineHeight * kLineRoom));
}

Formula Composer::fitted(const Formula& text, double width, double size, double height, bool bold,
                         Formula* left) {
    // On two lines only where they can be set so large that the spreadsheet's further step leaves them
    // legible.
    const Formula all = field(text);
    const int most = leastCharacters(width, bold);
    if (fittedLines(size, height) == 1) {
        const Formula line = field(cutAtWord(all, most));
        if (left)
            *left = field(Formula::of("TRIM(MID(%1;LEN(%2)+1;9999))", {all, line}));
        return line;
    }
    const int oneLine = characters(width, twoLineSize(size, height), bold);
    const Formula isShort = Formula::of("LEN(%1)<=%2", {all, oneLine});
    Formula rest;
    const Formula lines = field(inTwoCutLines(
        all, most, [this](const Formula& value) { return field(value); }, &rest));
    if (left)
        *left = when(isShort, "", rest);
    return when(isShort, all,
                widened(lines, emsAcross(width, twoLineSize(size, height)), bold,
                        [this](const Formula& value) { return field(value); }));
}

Formula Composer::widened(const Formula& text, double ems, bool bold,
                          const std::function<Formula(const Formula&)>& store) {
    // A text is set smaller only until its widest line fits across, so a short first line is widened with
    // blanks, which count at the end of a line, for the two lines to fit the row's height as well.
    const Formula firstLength = store(Formula::of("FIND(CHAR(10);%1)-1", {text}));
    const Formula first = store(
        when(Formula::of("ISERROR(%1)", {firstLength}), "", Formula::of("LEFT(%1;%2)", {text, firstLength})));
    return when(Formula::of("ISERROR(%1)", {firstLength}), text,
                Formula::of("SUBSTITUTE(%1;CHAR(10);%2&CHAR(10))",
                            {text, blanksAfter(first, Formula::of(QString::number(ems)), bold)}));
}

Formula Composer::inTwoCutLines(const Formula& text, int most,
                                const std::function<Formula(const Formula&)>& store, Formula* left) {
    // The first line ends at the last word before a little past the middle.
    const Formula first = store(cutAtWord(text, Formula::of("MIN(%1;INT(LEN(%2)/2)+6)", {most, text})));
    const Formula rest = store(Formula::of("TRIM(MID(%1;LEN(%2)+1;9999))", {text, first}));
    if (!left)
        return first + newLine() + cutAtWord(rest, most);
    const Formula second = store(cutAtWord(rest, most));
    *left = store(Formula::of("TRIM(MID(%1;LEN(%2)+1;9999))", {rest, second}));
    return first + newLine() + second;
}

double Composer::heightOf(const Band& band, Area area) const {
    double height = 0;
    for (int row = area.row; row < area.row + area.rows; ++row)
        height += band.rowHeights.at(row - 1);
    return height;
}

} // namespace templates
