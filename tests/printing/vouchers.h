#pragma once

#include "printing/documents.h"
#include "support/printers.h"
#include "support/test_books.h"

/// Vouchers to print, saved as the program saves them.
namespace printing::fixtures {

inline constexpr auto kBuyer = "A00001";
/// In another state than the company.
inline constexpr auto kFarBuyer = "A00002";

/// 3 NOS of the item at 1,000.50 less 10%, so 2,701.35 before tax; a challan takes no discount.
struct Line {
    QString item;
    double taxRate = 18;
    QString detail;
    QString unit = "NOS";
    double quantity = 3;
    double rate = 1000.5;
};

Company company();

/// Adds the two buyers, and the items BOLT (HSN 7318), NUT (7319), CARTAGE, which is of the category MISC,
/// STRAY, which is of none, and the free item. Each but the last is coded as it is named.
void addMasters(db::Connection& books);

/// So many lines of BOLT, each with its number as the detail: "LOT1X", "LOT2X" and so on.
std::vector<Line> bolts(int count);

/// All are dated 14 December 2026. An invoice is billed as "B/<number>", with IGST only for the buyer in
/// another state; a challan is numbered 500 + `number`.
void addInvoice(db::Connection& books, int number, const std::vector<Line>& lines,
                const QString& party = kBuyer, const QString& consignee = {});
void addQuotation(db::Connection& books, int number, const std::vector<Line>& lines);
void addChallan(db::Connection& books, int number, const std::vector<Line>& lines);

/// Books with the company's details and the masters, in a program folder that has the templates.
class PrintTest : public testing::Test {
protected:
    PrintTest();

    db::Connection& books() { return m_books.books(); }
    QString folder() const { return m_books.folder(); }
    QString path(const QString& relative) const { return folder() + '/' + relative; }

    /// The print of a voucher of the kind that the design is for.
    PrintJob jobOf(int design, int number, const Company& printedBy = company());
    /// Saves a voucher of the kind that the design is for.
    void add(int design, int number, const std::vector<Line>& lines);

private:
    support::TestBooks m_books;
};

/// Matches work that throws values::Error with such a message.
template <class Message>
auto FailsWith(const Message& message) {
    return testing::ThrowsMessage<values::Error>(message);
}

} // namespace printing::fixtures
