#pragma once

#include "reportout/report_source.h"

#include <bitset>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace reportout {

/// What a row is, which decides its colour in the grid. The outputs treat all rows alike.
enum class RowKind : quint8 {
    Heading,  ///< Row 0: gGridColour2.
    Entry,    ///< A record, or an empty row: the grid's own background.
    Banded,   ///< An entry that stands out from its notes: gGridColour1.
    Detail,   ///< A line of the entry above: gGridColour6, a negative summed amount in gGridColour4.
    Subtotal, ///< Closes a group: gGridColour1.
    Total,    ///< gGridColour2.
    Note,     ///< A further line of the entry above, such as its narration: the grid's own background.
};

/// A row that is being put together, column by column.
using Cells = std::array<QString, kMaxColumns>;
using ColumnSet = std::bitset<kMaxColumns>;

/// The texts of a statement or report, which the grid shows and the outputs read. Rows are only ever added,
/// and their texts lie packed in large blocks, since a year's detailed register has most of a million.
class ReportTable : public ReportSource {
public:
    /// A table of the heading row alone.
    explicit ReportTable(ReportLayout columns = {});

    const ReportLayout& columns() const { return m_columns; }
    int columnCount() const { return reportout::columnCount(m_columns); }

    void setCaption(const QString& caption) { m_caption = caption; }
    /// A window calls this with the texts of its date boxes before it hands the table to an output.
    void setDates(const QString& fromText, const QString& toText);

    /// Adds a row whose cells begin at column 0; the rest are empty. The grid shows the cells of
    /// `smallPrint` in a smaller font.
    void addRow(RowKind kind, std::span<const QString> cells, ColumnSet smallPrint = {});
    void addRow(RowKind kind, std::span<const QStringView> cells, ColumnSet smallPrint = {});
    void addRow(RowKind kind, std::initializer_list<QStringView> cells, ColumnSet smallPrint = {});
    void addEmptyRow() { addRow(RowKind::Entry, {}); }

    RowKind rowKind(int row) const { return m_rows.at(row).kind; }
    bool isSmallPrint(int row, int column) const { return ColumnSet(m_rows.at(row).smallPrint).test(column); }

    QString caption() const override { return m_caption; }
    QString fromText() const override { return m_fromText; }
    QString toText() const override { return m_toText; }
    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    QStringView cellText(int row, int column) const override;
    /// An entry's lines and notes, a group's total row, a totals row, and an empty row: none of them begins a
    /// page while the group above it has room on one.
    bool keepsWithRowAbove(int row) const override;

private:
    struct Row {
        /// For each cell, its length and then its characters.
        const char16_t* cells;
        quint16 smallPrint;
        quint8 cellCount;
        RowKind kind;
    };

    char16_t* allocate(qsizetype size);

    ReportLayout m_columns;
    QString m_caption;
    QString m_fromText;
    QString m_toText;
    std::deque<Row> m_rows;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    /// What is still free of the last block.
    std::span<char16_t> m_free;
};

} // namespace reportout
