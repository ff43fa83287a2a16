#pragma once

#include <vector>

/// Every table and column of a company-year. The database check drops whatever is not listed here, so a
/// column that anything writes must have its row.
namespace schema {

/// The two halves of a column's definition, as STRUCTAB stores them.
struct Type {
    const char* word;
    const char* clause;
};
inline constexpr Type kNumber{"Double", "DEFAULT 0"};
inline constexpr Type kInteger{"INTEGER", "DEFAULT 0"};
inline constexpr Type kText{"Text", "WITH COMPRESSION"};
inline constexpr Type kDate{"DATE", ""};
/// The same types, for the rows that are stored with the word in capitals.
inline constexpr Type kNumberCaps{"DOUBLE", "DEFAULT 0"};
inline constexpr Type kTextCaps{"TEXT", "WITH COMPRESSION"};
/// No column can be given this definition, so the one that has it stays as it was created.
inline constexpr Type kAutoNumber{"DOUBLE", "AutoNumber"};

struct Column {
    /// Orders the columns of a table. Each table has a block of numbers, and a number may repeat.
    int srNo;
    const char* name;
    Type type;
    /// The length of a text.
    int size = 0;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
};

std::vector<Table> masterTables();
std::vector<Table> voucherTables();
std::vector<Table> reportTables();
std::vector<Table> workTables();

} // namespace schema
