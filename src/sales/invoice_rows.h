#pragma once

#include "app/stamps.h"
#include "sales/invoice.h"
#include "sales/transporters.h"

/// How an invoice lies in the rows of SALE, T_SLITM and SALEITM.
namespace sales {

/// An invoice as the books hold it.
struct SavedInvoice : Invoice {
    Totals totals;
    double transporterCode = 0;
    /// The GST state code of the place of supply under which the invoice was taxed; 0 in one that was saved
    /// before the books kept it.
    double supplyState = 0;
};

/// The invoice's SALE row.
db::Fields StoreSaleHeader(const Invoice& invoice, const Totals& totals, const Transporter& transporter,
                           double supplyState, const app::Stamps& stamps);
/// The T_SLITM row of one of its lines, with every column in the table's order.
db::Fields StoreItemLine(const Invoice& invoice, const InvoiceLine& line, int serialNo,
                         const app::Stamps& stamps);

/// The invoice of a SALE row, without its lines.
SavedInvoice invoiceOf(const db::Row& header);
/// The line of a SALEITM row that is joined with its ITEM_NAME.
InvoiceLine lineOf(const db::Row& row);

} // namespace sales
