#pragma once

/// The fixed codes by which every part of the books names the same thing.
namespace app {

namespace account {
inline constexpr auto Sales = "X90002";
inline constexpr auto SalesTax = "X90004";
inline constexpr auto Cash = "X90005";
inline constexpr auto SalesDiscount = "X90006";
inline constexpr auto Packing = "X90007";
inline constexpr auto RoundOff = "X90015";
inline constexpr auto Cgst = "X90061";
inline constexpr auto Sgst = "X90062";
inline constexpr auto Igst = "X90063";
} // namespace account

namespace book {
inline constexpr auto Sales = "SA";
inline constexpr auto Challans = "CH";
inline constexpr auto Receipts = "RC";
} // namespace book

/// The item whose name the operator types on the line.
inline constexpr auto kFreeItem = "MISC";
/// The category that every voucher line is stored with, whatever its item's.
inline constexpr auto kLineCategory = "E001";
/// The salesman of every account and voucher.
inline constexpr auto kSalesman = "S001";

} // namespace app
