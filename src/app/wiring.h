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
    /// Adds the default rows that the open company-year lacks, and loads its period and design numbers.
    std::function<void()> seedDefaults;
};

/// Written by Main.
inline Wiring gWiring;

inline void openWindow(WindowId window) {
    gWiring.windows.at(window)();
}

} // namespace app
