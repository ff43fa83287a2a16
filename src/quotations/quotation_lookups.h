#pragma once

#include "app/lookup.h"

/// The pick lists of the quotation window.
namespace quotations::lookup {

// Each is named for the column that typing searches.
extern const app::Lookup kQuotationsByParty, kQuotationsByArea, kQuotationsByCity, kQuotationsByAmount;
extern const app::Lookup kParties, kAccountsByName, kAccountsByArea;
extern const app::Lookup kItems, kItemNames;

// The texts that earlier quotations have used.
extern const app::Lookup kFreeItemNames, kDetails, kAttentions, kSubjects;

app::Lookup unitsOf(const QString& itemCode);
/// How the item was described and priced on earlier quotations.
app::Lookup detailsOf(const QString& itemCode);

} // namespace quotations::lookup
