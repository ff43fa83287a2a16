/*
 * Packs the texts of a table's rows into large blocks of UTF-16 characters and finds them again by
 * walking from cell to cell. The addRow overloads all end in the one that takes string views,
 * which trims the row, reserves its room and copies the texts. Blocks are added but not resized or
 * released while the table lives, so a view from cellText stays valid when more rows come.
 */
#include "reportout/report_table.h"

#include <algorithm>
#include <limits>

namespace reportout {
namespace {

constexpr qsizetype kBlockSize = 32 * 1024;
/// A cell's length takes the room of one character.
constexpr qsizetype kLongestCell = std::numeric_limits<char16_t>::max();

} // namespace

ReportTable::ReportTable(ReportLayout columns) : m_columns(std::move(columns)) {
    // The headings are read from the member, because the parameter has been moved from by now.
    Cells headings;
    std::ranges::transform(m_columns, headings.begin(), &Column::heading);
    addRow(RowKind::Heading, headings);
}

void ReportTable::setDates(const QString& fromText, const QString& toText) {
    m_fromText = fromText;
    m_toText = toText;
}

void ReportTable::addRow(RowKind kind, std::span<const QString> cells, ColumnSet smallPrint) {
    std::array<QStringView, kMaxColumns> views;
    const size_t count = std::min(cells.size(), views.size());
    std::copy_n(cells.begin(), count, views.begin());
    addRow(kind, std::span<const QStringView>(views.data(), count), smallPrint);
}

void ReportTable::addRow(RowKind kind, std::initializer_list<QStringView> cells, ColumnSet smallPrint) {
    addRow(kind, std::span(cells.begin(), cells.size()), smallPrint);
}

void ReportTable::addRow(RowKind kind, std::span<const QStringView> cells, ColumnSet smallPrint) {
    cells = cells.first(std::min<size_t>(cells.size(), kMaxColumns));
    // Empty cells at the end are not stored, since cellText gives an empty text for them anyway:
    // "AB", "", "C", "" is kept as three cells.
    while (!cells.empty() && cells.back().isEmpty())
        cells = cells.first(cells.size() - 1);

    // One character for each length plus the texts: "AB", "", "C" takes 3 + 1 + 2 = 6.
    qsizetype size = 0;
    for (const QStringView cell : cells)
        size += 1 + std::min(cell.size(), kLongestCell);
    char16_t* next = allocate(size);
    m_rows.push_back(
        {next, static_cast<quint16>(smallPrint.to_ulong()), static_cast<quint8>(cells.size()), kind});
    for (const QStringView cell : cells) {
        // The same limit as in the sum above; a longer copy would run past the room reserved for
        // the row.
        const qsizetype length = std::min(cell.size(), kLongestCell);
        *next++ = static_cast<char16_t>(length);
        next = std::copy_n(cell.utf16(), length, next);
    }
}

QStringView ReportTable::cellText(int row, int column) const {
    const Row& stored = m_rows.at(row);
    if (column < 0 || column >= stored.cellCount)
        return {};
    // Each step skips a length and its characters. With "AB", "", "C" stored, column 2 goes from
    // offset 0 to 3 to 4, where the length of "C" stands.
    const char16_t* cell = stored.cells;
    for (; column > 0; --column)
        cell += 1 + *cell;
    return {cell + 1, static_cast<qsizetype>(*cell)};
}

bool ReportTable::keepsWithRowAbove(int row) const {
    const Row& stored = m_rows.at(row);
    switch (stored.kind) {
    case RowKind::Detail:
    case RowKind::Note:
    case RowKind::Subtotal:
    case RowKind::Total: return true;
    case RowKind::Heading:
    case RowKind::Entry:
    case RowKind::Banded: break;
    }
    return stored.cellCount == 0;
}

char16_t* ReportTable::allocate(qsizetype size) {
    // A row's cells must lie in one piece for cellText to walk them, so a row that does not fit
    // gives up the rest of the block. One larger than kBlockSize gets a block of its own size.
    if (std::ssize(m_free) < size) {
        const qsizetype blockSize = std::max(size, kBlockSize);
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(blockSize));
        m_free = std::span(m_blocks.back().get(), blockSize);
    }
    char16_t* start = m_free.data();
    m_free = m_free.subspan(size);
    return start;
}

} // namespace reportout
