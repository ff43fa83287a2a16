#pragma once

#include <QDate>
#include <QString>

#include <vector>

/// Delivery challans: goods sent to a party and charged to its account, without tax.
namespace challans {

struct Line {
    QString itemCode;
    QString itemName;
    QString detail;
    QString unit;
    double quantity = 0;
    double rate = 0;

    /// Quantity times rate, not rounded.
    double amount() const;

    bool operator==(const Line&) const = default;
};

struct Challan {
    /// The entry number, by which the books know the challan.
    double number = 0;
    QDate date;
    QString party;
    QString orderNo;
    /// Free text. Each type has its own series of challan numbers.
    QString type;
    /// As typed. The books keep its leading number: 12A is challan 12.
    QString challanNo;
    std::vector<Line> lines;
    QString remarks;
    /// Only proposes the discount; it is the amount that counts.
    double discountPercent = 0;
    double discount = 0;
    double charges = 0;
    QString transport;
    QString lrNo;
    QString destination;

    bool operator==(const Challan&) const = default;
};

struct Totals {
    double quantity = 0;
    double items = 0;
    /// Items plus charges less discount.
    double net = 0;
};

Totals totalsOf(const Challan& challan);

/// The challan's discount percent of its items, in whole rupees.
double proposedDiscount(const Challan& challan);

} // namespace challans
