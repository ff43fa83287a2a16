#pragma once

#include <functional>
#include <map>

namespace app {

enum class WindowId {
    Companies,
    Main,
    AccountMaster,
    CategoryMaster,
    ItemMaster,
    Sales,
    Quotation,
    Challan,
    Receipts,
    Reports,
    Statements,
    PrintDialog,
    Posting,
    CompanyDetails,
    InvoiceDesign,
    DatabaseCheck
};

/// What the shell needs from the folders above it.
struct Wiring {
    std::map<WindowId, std::function<void()>> windows;
    /// The last steps of opening a year, once the main window shows: what a print that was killed left behind
    /// is removed, and the spreadsheet engine is started in the background.
    std::function<void()> removeLeftovers;
    std::function<void()> startSpreadsheetEngine;
};

/// Written by Main.
inline Wiring gWiring;

inline void openWindow(WindowId window) {
    gWiring.windows.at(window)();
}

} // namespace app
