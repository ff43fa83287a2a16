#pragma once

#include <QDate>
#include <QString>

#include <vector>

/// Quotations: priced offers to a party, with GST. They move no account.
namespace quotations {

/// The ENTRY_TYP of every quotation row.
inline constexpr auto kEntryType = "QUOTATION";

/// A figure for each of the three taxes: their rates in percent, or their amounts.
struct Taxes {
    double cgst = 0;
    double sgst = 0;
    double igst = 0;

    bool operator==(const Taxes&) const = default;
};

/// What a line's amounts are worked out from.
struct Pricing {
    double quantity = 0;
    double rate = 0;
    double discountPercent = 0;
    Taxes taxRates;

    bool operator==(const Pricing&) const = default;
};

struct Amounts {
    double taxable = 0;
    Taxes taxes;
    /// Taxes included. The operator may type another in its place, to quote a lump sum.
    double amount = 0;

    bool operator==(const Amounts&) const = default;
};

struct Line {
    QString itemCode;
    QString itemName;
    QString detail;
    QString unit;
    Pricing pricing;
    Amounts amounts;

    bool operator==(const Line&) const = default;
};

/// The free texts of a quotation's head and foot.
struct Wording {
    QString refNo;
    QString attention;
    QString subject;
    QString yourRef;
    QString validity;
    QString rateTerms;
    QString payTerms;
    QString taxTerms;
    QString deliveryTerms;
    QString packing;
    QString installation;
    QString subjectTo;

    bool operator==(const Wording&) const = default;
};

struct Quotation {
    double number = 0;
    QDate date;
    QString party;
    Wording wording;
    std::vector<Line> lines;

    bool operator==(const Quotation&) const = default;
};

struct Totals {
    double quantity = 0;
    /// Taxes included.
    double amount = 0;
    Taxes taxes;
    /// The amount in whole rupees.
    double grandTotal = 0;
};

/// Each tax is taken on the unrounded taxable value, and rounded to the paisa by itself.
Amounts amountsOf(const Pricing& pricing);

Totals totalsOf(const std::vector<Line>& lines);

/// The reference that follows `last`, counted on from its last four characters: "2024/0009" gives "0010".
QString refNoAfter(const QString& last);

} // namespace quotations
