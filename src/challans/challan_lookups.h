#pragma once

#include "app/lookup.h"

/// The pick lists of the challan window.
namespace challans::lookup {

// Each is named for the column that typing searches.
extern const app::Lookup kChallansByParty, kChallansByChallanNo, kChallansByOrderNo;
extern const app::Lookup kParties, kItems;

// The texts that earlier challans have used.
extern const app::Lookup kTypes, kDescriptions;

app::Lookup unitsOf(const QString& itemCode);

} // namespace challans::lookup
