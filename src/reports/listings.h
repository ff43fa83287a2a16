#pragma once

#include "reports/listing.h"

/// The queries and columns of every report.
namespace reports::listings {

Listing parties();
Listing categories();
Listing prices();
/// The price list by category: the categories, and each one's items.
Listing priceCategories();
Detail categoryPrices();
/// Reads T_FINALNEW, which accounts::BuildFinalAccounts fills.
Listing closingBalances();

/// Every GST invoice is in exactly one of these two, with a row for each of its tax rates.
Listing registeredSales(const Request& request);
Listing unregisteredSales(const Request& request);

Listing sales();
Listing detailedSales();
Detail saleLines();
Listing quotations();
Detail quotationLines();
Listing challans();
Detail challanLines();
Listing receipts();
/// These read CAL, which ON_AC_RECEIVABLES fills.
Listing debtors();
Detail openBills();

} // namespace reports::listings
