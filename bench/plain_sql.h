#pragma once

#include <QString>

struct sqlite3;

namespace bench {

class Year;

/// The yardstick: a year's file, opened with the bare engine and spoken to in the engine's own SQL.
class PlainSql {
public:
    explicit PlainSql(const Year& year);
    explicit PlainSql(const QString& path);
    ~PlainSql();
    PlainSql(const PlainSql&) = delete;
    PlainSql& operator=(const PlainSql&) = delete;

    /// Runs one statement or several.
    void run(const QString& sql);
    /// Reads every cell of every row, a number as a double and a text as a QString; returns the number of
    /// rows.
    int fetch(const QString& sql);
    /// The first cell of the first row.
    QString text(const QString& sql);

private:
    sqlite3* m_handle = nullptr;
};

} // namespace bench
