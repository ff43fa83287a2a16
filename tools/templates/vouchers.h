#pragma once

#include "template.h"

/// What each kind of document has to show, as formulas over its data sheet. The designs arrange it.
namespace templates {

/// Rupees and paise in the Indian grouping: 12,34,567.00.
extern const Style kMoney;

struct State {
    /// 0 when there is none.
    Formula code;
    /// "Gujarat (24)".
    Formula name;
};

/// The most characters that an account's master keeps in a text.
inline constexpr int kLongestText = 100;

struct Party {
    Formula name;
    /// Stacked, with the GSTIN and the state in the last line.
    Formula particulars;
    State state;
    /// The lengths of the lines of the longest particulars that the master can give.
    std::vector<int> longest;
};

struct Fact {
    Formula label;
    Formula value;
    /// The most characters that the value may have where that is more than its row may hold on one line.
    int longest = 0;
};
using Facts = std::vector<Fact>;

struct Column {
    Formula heading;
    Formula value;
    Style style;
};

/// What is common to invoices, quotations and challans.
struct Voucher {
    Party supplier;
    Party buyer;
    /// The number and the date come first.
    Facts facts;
    /// Of these, those that have a value are shown.
    Facts references;
    Facts despatch;
    /// The last is the total.
    Facts sums;
    Formula totalInWords;
    Formula remarks;
    /// Stacked: at most two lines.
    Formula bank;
    Formula lineCount;

    Column serial, hsn, quantity, unit, rate, discount, taxable, taxRate, tax, amount;
    /// Of an item line, for the description.
    Formula itemName, itemDetail;
};

/// Sums of an invoice's lines by tax rate or by HSN code. The table has a fixed number of rows, so its last
/// takes all the groups that are left.
struct TaxSummary {
    struct Group {
        Formula name, taxable, centralRate, central, stateRate, state, integratedRate, integrated, tax;
    };
    std::vector<Group> groups;
};

struct Invoice : Voucher {
    /// The buyer again, unless the goods go to another account.
    Party consignee;
    Formula shipsElsewhere;
    Formula taxInWords;
};

Invoice invoiceFields(Fields& fields, db::Connection& books);
TaxSummary taxesByRate(Fields& fields, int rows);
TaxSummary taxesByHsn(Fields& fields, int rows);

struct Quotation : Voucher {
    Formula attention, subject;
    Facts terms;
};

Quotation quotationFields(Fields& fields, db::Connection& books);
Voucher challanFields(Fields& fields, db::Connection& books);

struct AddressCard {
    /// Stacked: at most five lines, and three.
    Party to, from;
};

AddressCard addressCardFields(Fields& fields);

} // namespace templates
