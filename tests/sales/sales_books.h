#pragma once

#include "sales/invoice.h"
#include "support/printers.h"
#include "support/test_books.h"

/// The masters and the invoice with which the tests of sales work.
namespace sales {

/// Parties in the company's state and in another.
inline constexpr auto kLocal = "A00001";
inline constexpr auto kDistant = "A00002";
/// Items taxed at 18% and at 5%.
inline constexpr auto kCable = "I0000001";
inline constexpr auto kRice = "I0000002";

inline void addMasters(db::Connection& books) {
    support::addParty(books, {.code = kLocal, .name = "SHAH STORES", .creditDays = 30}, {{"AREA", "PALDI"}});
    support::addParty(books, {.code = kDistant, .name = "PUNE AGENCIES", .stateCode = 27});
    support::addCategory(books);
    support::addItem(books, {kCable, "CABLE", 18, 333.33});
    support::addUnit(books, kCable, "BOX", 3000);
    support::addItem(books, {kRice, "BASMATI RICE", 5, 41, "KG"});
}

/// 899.99 + 102.50, with 81.00 + 2.56 each of CGST and SGST, is 1169.61: a bill of 1170.
inline Invoice sampleInvoice(int number) {
    return {.number = static_cast<double>(number),
            .date = QDate(2026, 6, 14),
            .party = kLocal,
            .billType = "TAX",
            .billNo = QString::number(number),
            .lines = {withTaxes({kCable, "NOS", 3, 333.33, 10, {9, 9, 0}}),
                      withTaxes({kRice, "KG", 2.5, 41, 0, {2.5, 2.5, 0}})}};
}

inline QStringList balancesOf(db::Connection& books) {
    return support::rowsOf(books, "SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY ACC_CD");
}

} // namespace sales
