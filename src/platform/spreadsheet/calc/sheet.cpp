// What a sheet's cells hold.

#include "states.h"

#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/text/XTextRange.hpp>

#include <span>

namespace spreadsheet {
namespace {

// The first line of the Error that run() throws; the cause follows on the next line.
constexpr auto kWriteFailed = "The cells could not be written.";
constexpr auto kReadFailed = "The cells could not be read.";
/// A long block goes in pieces, so that each call ends well within the time limit.
constexpr size_t kRowsPerCall = 5000;

Any toData(const CellValue& value) {
    if (const auto* number = std::get_if<double>(&value))
        return Any(*number);
    // An empty text empties the cell, where an empty Any would put #N/A into it.
    const auto* text = std::get_if<QString>(&value);
    return Any(text ? toUno(*text) : rtl::OUString());
}

// Numbers become text with a decimal point whatever the locale, as formulas are handed over in
// English notation: 2.5 goes as "2.5", and a text such as "=A1+B1" is taken as a formula.
rtl::OUString toFormula(const CellValue& value) {
    if (const auto* number = std::get_if<double>(&value))
        return rtl::OUString::number(*number);
    const auto* text = std::get_if<QString>(&value);
    return text ? toUno(*text) : rtl::OUString();
}

// Empty texts and data of neither kind both become a default CellValue, so a formula that yields
// "" reads like an empty cell.
CellValue fromData(const Any& data) {
    if (double number = 0; data >>= number)
        return number;
    if (rtl::OUString text; (data >>= text) && !text.isEmpty())
        return fromUno(text);
    return {};
}

/// Hands `block` to `send` as rectangles of converted values, each with the cells that it is for.
template <class Element, class Send>
void writeBlock(const Sheet::State& state, Cell corner, const Block& block,
                Element (*convert)(const CellValue&), Send send) {
    // The engine takes an array only if it has exactly the size of its range, so the longest row
    // sets the width for the whole block.
    size_t longest = 0;
    for (const auto& row : block)
        longest = std::max(longest, row.size());
    const auto width = static_cast<int>(longest);

    // From row 1, 12,000 rows go as 5000, 5000 and 2000, starting at rows 1, 5001 and 10001. A
    // block without any cells sends nothing.
    for (size_t done = 0; width > 0 && done < block.size(); done += kRowsPerCall) {
        const auto rows = std::span(block).subspan(done, std::min(kRowsPerCall, block.size() - done));
        Sequence<Sequence<Element>> array(static_cast<sal_Int32>(rows.size()));
        std::ranges::transform(rows, array.getArray(), [&](const std::vector<CellValue>& row) {
            Sequence<Element> cells(width);
            Element* const first = cells.getArray();
            // Short rows are filled up with empty texts, which empties the cells to their right
            // instead of leaving them as they were.
            std::fill(std::ranges::transform(row, first, convert).out, first + width, convert({}));
            return cells;
        });
        const int top = corner.row + static_cast<int>(done);
        // Both corners are inclusive: 4 rows of 5 cells from row 2, column 3 cover rows 2 to 5 and
        // columns 3 to 7.
        const Range range{{top, corner.column}, {top + array.getLength() - 1, corner.column + width - 1}};
        // Each piece is a call with its own time limit; if one fails, the pieces before it stay
        // written.
        state.engine->run(kWriteFailed, [&] { send(state.cells(range), array); });
    }
}

} // namespace

void Sheet::write(Cell corner, const Block& block) {
    writeBlock(*m_state, corner, block, toData, [](const auto& cells, const auto& array) {
        as<css::sheet::XCellRangeData>(cells)->setDataArray(array);
    });
}

void Sheet::writeFormulas(Cell corner, const Block& block) {
    writeBlock(*m_state, corner, block, toFormula, [](const auto& cells, const auto& array) {
        as<css::sheet::XCellRangeFormula>(cells)->setFormulaArray(array);
    });
}

void Sheet::clearContents() {
    using namespace css::sheet::CellFlags;
    m_state->engine->run(kWriteFailed, [&] {
        // Formats and notes are not among these flags, so they stay.
        as<css::sheet::XSheetOperation>(m_state->sheet)->clearContents(VALUE | DATETIME | STRING | FORMULA);
    });
}

Block Sheet::read(Range range) const {
    // The whole range comes in a single call, under one time limit, however long it is.
    const auto array = m_state->engine->run(
        kReadFailed, [&] { return as<css::sheet::XCellRangeData>(m_state->cells(range))->getDataArray(); });
    Block block(array.getLength());
    for (int row = 0; row < array.getLength(); ++row) {
        for (int column = 0; column < array[row].getLength(); ++column)
            block[row].push_back(fromData(array[row][column]));
    }
    return block;
}

QString Sheet::text(Cell cell) const {
    return m_state->engine->run(kReadFailed, [&] {
        // UNO takes the column first and counts from 0, while Cell counts from 1. The string is
        // what the cell shows, so 0.5 formatted as a percentage gives "50%", where read() gives
        // 0.5.
        const auto content = m_state->sheet->getCellByPosition(cell.column - 1, cell.row - 1);
        return fromUno(as<css::text::XTextRange>(content)->getString());
    });
}

} // namespace spreadsheet
