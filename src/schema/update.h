#pragma once

#include "app/stamps.h"
#include "platform/db/connection.h"

#include <QStringList>

#include <chrono>
#include <functional>

namespace schema {

/// Adds the default print layouts, which belong to a higher floor.
using LayoutSeeder = std::function<void(db::Connection&)>;

/// What the update needs to know about the company-year in the file.
struct Update {
    /// Empty for the blank file, which belongs to no company.
    QString companyId;
    QString companyName;
    QString fromYear;
    QString toYear;
    QString companyState;
    QDate periodStart;
    app::Stamps stamps;

    LayoutSeeder seedPrintLayouts;
    /// Called before the keys are touched and after; without it the update runs straight through.
    std::function<void(std::chrono::milliseconds)> pause;
};

/// The database check: brings the file to the schema and repairs its rows, keys and properties, all in one
/// transaction. What is already right is not rebuilt. Returns the tables whose primary key could not be set.
QStringList updateDatabase(db::Connection& books, const Update& update);

} // namespace schema
