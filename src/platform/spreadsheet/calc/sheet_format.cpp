// How a sheet looks: styles, sizes and the page.

#include "states.h"

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/sheet/XSheetPageBreak.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellVertJustify2.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/util/XMergeable.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <array>
#include <cmath>
#include <map>

namespace spreadsheet {
namespace {

constexpr auto kFormatFailed = "The sheet could not be formatted.";
constexpr auto kReadFailed = "The sheet's formats could not be read.";

/// A digit of Calc's standard font, in points.
constexpr double kDigitPoints = 5.56;
/// An Excel 97 file keeps indents in steps of this many points.
constexpr double kIndentPoints = 10;
/// In hundredths of a millimetre, as Calc measures everything.
constexpr sal_Int32 kA4Short = 21'000;
constexpr sal_Int32 kA4Long = 29'700;

// An inch is 72 points or 2540 hundredths of a millimetre, so 10 points are 352.8, rounded to 353.
sal_Int32 fromPoints(double points) {
    return static_cast<sal_Int32>(std::lround(points * 2540 / 72));
}

// Not rounded, so a length that went through fromPoints() comes back slightly off: 353 gives
// 10.006 points. Callers that need a tidy value round it themselves.
double toPoints(double length) {
    return length * 72 / 2540;
}

/// In the order of Align and of VerticalAlign.
constexpr std::array kAligns{css::table::CellHoriJustify_STANDARD, css::table::CellHoriJustify_LEFT,
                             css::table::CellHoriJustify_CENTER, css::table::CellHoriJustify_RIGHT};
constexpr std::array kVerticalAligns{css::table::CellVertJustify2::TOP, css::table::CellVertJustify2::CENTER,
                                     css::table::CellVertJustify2::BOTTOM};

/// Properties that go to the engine in one call, which wants them in the order of their names.
class Properties {
public:
    template <class Value>
    void set(const char* name, const Value& value) {
        // The map keeps the names sorted, which is the order the engine asks for, and setting a
        // name again replaces its value. An Any carries its C++ type along, so callers cast to the
        // type that the property has.
        m_values[name] = Any(value);
    }

    template <class Object>
    void applyTo(const Object& object) const {
        Sequence<rtl::OUString> names(static_cast<sal_Int32>(m_values.size()));
        Sequence<Any> values(names.getLength());
        int i = 0;
        for (const auto& [name, value] : m_values) {
            names[i] = toUno(name);
            values[i++] = value;
        }
        as<css::beans::XMultiPropertySet>(object)->setPropertyValues(names, values);
    }

private:
    std::map<QString, Any> m_values;
};

// Format keys belong to this document's own list, so a key from one workbook means nothing in
// another. Like the other helpers here that ask the engine, this is to be called inside run(),
// which sets the time limit and turns UNO's exceptions into an Error.
Reference<css::util::XNumberFormats> numberFormats(const Sheet::State& state) {
    return as<css::util::XNumberFormatsSupplier>(state.document)->getNumberFormats();
}

sal_Int32 formatKey(const Sheet::State& state, const QString& code) {
    const css::lang::Locale english("en", "US", "");
    const auto formats = numberFormats(state);
    // queryKey gives -1 for a code that the list does not have. The English locale fixes how the
    // code is read: in "#,##0.00" the comma groups thousands and the point starts the decimals,
    // whatever the locale of the engine.
    const sal_Int32 known = formats->queryKey(toUno(code), english, true);
    // Unlike addNew, this takes a code that Calc already has in another spelling.
    return known >= 0 ? known : formats->addNewConverted(toUno(code), english, english);
}

// An edge without a line keeps its valid flag false, which tells Calc to leave that edge as it is;
// it does not erase a line. For a range of several cells these are the outer edges, and the lines
// between the cells are not touched.
css::table::TableBorder2 borderOf(const Style& style) {
    const auto copy = [](const std::optional<Line>& line, css::table::BorderLine2& edge, sal_Bool& valid) {
        if (!line)
            return;
        valid = true;
        edge.Color = static_cast<sal_Int32>(line->colour);
        edge.LineWidth = fromPoints(line->points);
    };
    css::table::TableBorder2 border;
    copy(style.top, border.TopLine, border.IsTopLineValid);
    copy(style.bottom, border.BottomLine, border.IsBottomLineValid);
    copy(style.left, border.LeftLine, border.IsLeftLineValid);
    copy(style.right, border.RightLine, border.IsRightLineValid);
    return border;
}

// Calc describes a missing line as one of width 0.
std::optional<Line> lineOf(const css::table::BorderLine2& edge) {
    if (edge.LineWidth == 0)
        return std::nullopt;
    // Rounding to quarter points undoes the loss in fromPoints(): 0.5 points are stored as 18,
    // which is 0.5102 points, times 4 is 2.04, rounded 2, and so 0.5 again.
    return Line{std::round(toPoints(edge.LineWidth) * 4) / 4, static_cast<quint32>(edge.Color)};
}

// The column is reached through its cell in row 1, and rowsOf() likewise goes through column 1.
Reference<css::table::XTableColumns> columnOf(const Sheet::State& state, int column) {
    return as<css::table::XColumnRowRange>(state.cells({{1, column}}))->getColumns();
}

Reference<css::table::XTableRows> rowsOf(const Sheet::State& state, int first, int last) {
    return as<css::table::XColumnRowRange>(state.cells({{first, 1}, {last, 1}}))->getRows();
}

// The sheet knows its page style by name only. Sheets that name the same style share it, so a
// change to it shows on all of them.
Any pageStyle(const Sheet::State& state) {
    const auto families = as<css::style::XStyleFamiliesSupplier>(state.document)->getStyleFamilies();
    return as<css::container::XNameAccess>(families->getByName("PageStyles"))
        ->getByName(property<rtl::OUString>(state.sheet, "PageStyle"));
}

} // namespace

void Sheet::merge(Range range) {
    m_state->engine->run(kFormatFailed,
                         [&] { as<css::util::XMergeable>(m_state->cells(range))->merge(true); });
}

Range Sheet::mergedRange(Cell cell) const {
    return m_state->engine->run(kReadFailed, [&] {
        // The cursor starts on the one cell and grows to the merged area around it. For a cell
        // that is not merged it stays put, and the result is that cell alone.
        const auto cursor =
            m_state->sheet->createCursorByRange(as<css::sheet::XSheetCellRange>(m_state->cells({cell})));
        cursor->collapseToMergedArea();
        const auto area = as<css::sheet::XCellRangeAddressable>(cursor)->getRangeAddress();
        // UNO's addresses count from 0 and include their end, so B2:C3 arrives as rows 1 to 2 and
        // columns 1 to 2 and leaves as 2 to 3 for both.
        return Range{{area.StartRow + 1, area.StartColumn + 1}, {area.EndRow + 1, area.EndColumn + 1}};
    });
}

void Sheet::setStyle(Range range, const Style& style) {
    m_state->engine->run(kFormatFailed, [&] {
        // Fields of the style that are not set are left out, so the cells keep what they have
        // there. The others travel in one call, which is much quicker than a call for each
        // property.
        Properties properties;
        if (style.numberFormat)
            properties.set("NumberFormat", formatKey(*m_state, *style.numberFormat));
        // The enum's value is the index into the table, so the two must stay in step. A value
        // beyond the table makes at() throw std::out_of_range, which run() does not turn into an
        // Error.
        if (style.align)
            properties.set("HoriJustify", kAligns.at(static_cast<size_t>(*style.align)));
        if (style.verticalAlign)
            properties.set("VertJustify", kVerticalAligns.at(static_cast<size_t>(*style.verticalAlign)));
        if (style.shrinkToFit)
            properties.set("ShrinkToFit", *style.shrinkToFit);
        if (style.wrap)
            properties.set("IsTextWrapped", *style.wrap);
        if (style.font)
            properties.set("CharFontName", toUno(*style.font));
        if (style.fontSize)
            properties.set("CharHeight", static_cast<float>(*style.fontSize));
        if (style.bold)
            properties.set("CharWeight",
                           *style.bold ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL);
        if (style.italic)
            properties.set("CharPosture",
                           *style.italic ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE);
        if (style.colour)
            properties.set("CharColor", static_cast<sal_Int32>(*style.colour));
        if (style.background)
            properties.set("CellBackColor", static_cast<sal_Int32>(*style.background));
        // An indent of 2 is 20 points, stored as 706. The property is a 16-bit number, which has
        // room for 92 steps.
        if (style.indent)
            properties.set("ParaIndent", static_cast<sal_Int16>(fromPoints(*style.indent * kIndentPoints)));
        // One edge is enough to send the border; borderOf() marks which edges count.
        if (style.top || style.bottom || style.left || style.right)
            properties.set("TableBorder2", borderOf(style));
        properties.applyTo(m_state->cells(range));
    });
}

Style Sheet::style(Cell cell) const {
    return m_state->engine->run(kReadFailed, [&] {
        const auto cells = m_state->cells({cell});
        const auto format = numberFormats(*m_state)->getByKey(property<sal_Int32>(cells, "NumberFormat"));
        // Calc has alignments that the table lacks, such as justified; they are reported as
        // Standard.
        const auto* align =
            std::ranges::find(kAligns, property<css::table::CellHoriJustify>(cells, "HoriJustify"));
        // An edge without a line comes back unset. Given to setStyle(), it therefore leaves the
        // target's edge alone and does not clear it.
        const auto edge = [&](const char* name) {
            return lineOf(property<css::table::BorderLine2>(cells, name));
        };
        // Not the whole look of the cell: vertical alignment, wrapping, font, colours and indent
        // are not read.
        return Style{.numberFormat = fromUno(property<rtl::OUString>(format, "FormatString")),
                     .align = align == kAligns.end() ? Align::Standard
                                                     : static_cast<Align>(align - kAligns.begin()),
                     .shrinkToFit = property<bool>(cells, "ShrinkToFit"),
                     .top = edge("TopBorder2"),
                     .bottom = edge("BottomBorder2"),
                     .left = edge("LeftBorder2"),
                     .right = edge("RightBorder2")};
    });
}

// Ten characters are 55.6 points, stored as 1961. columnWidth() turns that into 9.998, so compare
// widths with some tolerance.
void Sheet::setColumnWidth(int column, double characters) {
    setColumnPoints(column, characters * kDigitPoints);
}

void Sheet::setColumnPoints(int column, double points) {
    m_state->engine->run(kFormatFailed, [&] {
        // A width of zero or less hides the column, and columnWidth() reports a hidden column as
        // 0.
        if (points > 0)
            setProperty(columnOf(*m_state, column), "Width", fromPoints(points));
        else
            setProperty(columnOf(*m_state, column), "IsVisible", false);
    });
}

double Sheet::columnWidth(int column) const {
    return m_state->engine->run(kReadFailed, [&] {
        const auto columns = columnOf(*m_state, column);
        return property<bool>(columns, "IsVisible")
                   ? toPoints(property<sal_Int32>(columns, "Width")) / kDigitPoints
                   : 0.0;
    });
}

void Sheet::setRowPoints(int first, int last, double points) {
    // Both rows are included, and every row between them gets this height. Unlike with columns, a
    // height of zero is passed on as it is and does not switch visibility.
    m_state->engine->run(kFormatFailed,
                         [&] { setProperty(rowsOf(*m_state, first, last), "Height", fromPoints(points)); });
}

double Sheet::rowPoints(int row) const {
    // Not rounded: 15 points are stored as 529 and read as 14.995. Visibility is not looked at, so
    // a hidden row is not reported as 0 on that account.
    return m_state->engine->run(
        kReadFailed, [&] { return toPoints(property<sal_Int32>(rowsOf(*m_state, row, row), "Height")); });
}

void Sheet::hideRows(int first, int last) {
    m_state->engine->run(kFormatFailed,
                         [&] { setProperty(rowsOf(*m_state, first, last), "IsVisible", false); });
}

void Sheet::setPageSetup(const PageSetup& setup) {
    Properties properties;
    // The flag alone does not turn the paper, so width and height are swapped along with it: 29700
    // by 21000 for landscape, 21000 by 29700 for portrait.
    properties.set("IsLandscape", setup.landscape);
    properties.set("Width", setup.landscape ? kA4Long : kA4Short);
    properties.set("Height", setup.landscape ? kA4Short : kA4Long);
    properties.set("LeftMargin", fromPoints(setup.leftMargin));
    properties.set("RightMargin", fromPoints(setup.rightMargin));
    properties.set("TopMargin", fromPoints(setup.topMargin));
    properties.set("BottomMargin", fromPoints(setup.bottomMargin));
    properties.set("CenterHorizontally", setup.centredHorizontally);
    properties.set("PrintGrid", setup.gridlines);
    // Either of them would take its height from the room for the cells.
    properties.set("HeaderIsOn", false);
    properties.set("FooterIsOn", false);
    // Changes the page style itself, and with it each sheet that uses the same one.
    m_state->engine->run(kFormatFailed, [&] { properties.applyTo(pageStyle(*m_state)); });
}

PageSetup Sheet::pageSetup() const {
    return m_state->engine->run(kReadFailed, [&] {
        const Any page = pageStyle(*m_state);
        const auto margin = [&](const char* name) {
            // Whole points survive the way through Calc's units: 20 is stored as 706, read as
            // 20.01 and rounded to 20. Fractions do not: 14.5 comes back as 15.
            return std::round(toPoints(property<sal_Int32>(page, name)));
        };
        // The paper size is not part of the result; setPageSetup() writes A4 whatever was there.
        return PageSetup{.landscape = property<bool>(page, "IsLandscape"),
                         .leftMargin = margin("LeftMargin"),
                         .rightMargin = margin("RightMargin"),
                         .topMargin = margin("TopMargin"),
                         .bottomMargin = margin("BottomMargin"),
                         .centredHorizontally = property<bool>(page, "CenterHorizontally"),
                         .gridlines = property<bool>(page, "PrintGrid")};
    });
}

void Sheet::setPrintArea(Range range) {
    m_state->engine->run(kFormatFailed, [&] {
        const auto area = as<css::sheet::XCellRangeAddressable>(m_state->cells(range))->getRangeAddress();
        // The list of one area replaces the print areas that the sheet had before.
        as<css::sheet::XPrintAreas>(m_state->sheet)->setPrintAreas({&area, 1});
    });
}

void Sheet::resetPageBreaks() {
    // The call is marked as deprecated, and nothing takes its place.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    m_state->engine->run(
        kFormatFailed, [&] { as<css::sheet::XSheetPageBreak>(m_state->sheet)->removeAllManualPageBreaks(); });
    QT_WARNING_POP
}

} // namespace spreadsheet
