#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace printing {

/// The values of app::gPrintKind.
namespace kind {
inline constexpr auto Invoice = "GST INVOICE";
inline constexpr auto Quotation = "QUOTPRN";
inline constexpr auto Challan = "CHLNPRN";
inline constexpr auto AddressCard = "adcard";
/// The dialog opens for a receipt, and prints nothing.
inline constexpr auto Receipt = "RCPTADVS";
} // namespace kind

/// What a window asks of the print dialog.
struct PrintRequest {
    QString kind;
    /// For the dialog's number box; empty leaves the choice to the operator.
    QString number;
    /// In place of the kind's own caption.
    QString caption;
    /// A child window that is hidden until the dialog closes.
    QWidget* opener = nullptr;
    /// Called when the dialog closes, just before the opener is shown again; not when the opener has gone.
    std::function<void()> onClose;
};

/// Sets app::gPrintKind and shows the print dialog. When the dialog is open already it takes the new request,
/// and the earlier opener comes back when it closes.
void openPrintDialog(PrintRequest request);

} // namespace printing
