#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

/// GST sales invoices.
namespace sales {

/// One figure for each of the three taxes: rates in percent, or amounts in rupees.
struct Gst {
    double central = 0;
    double state = 0;
    double integrated = 0;

    double sum() const { return central + state + integrated; }
    bool operator==(const Gst&) const = default;
};

struct InvoiceLine {
    QString itemCode;
    QString unit;
    double quantity = 0;
    double rate = 0;
    /// In percent.
    double discount = 0;
    Gst taxRates;
    /// The operator may overtype the taxes and the amount, so a line carries them; withTaxes() works them
    /// out.
    Gst taxes;
    /// With the taxes. It is printed on the line, and is no part of the invoice's totals.
    double amount = 0;
    QString detail;
    /// For the screen only: a saved line takes its name from the item master.
    QString itemName;

    /// The invoice's date and order number, and the time of day, when the line was entered. Without a date
    /// the line takes those of the save.
    QDate enteredOn;
    QTime enteredAt;
    double orderNo = 0;

    /// Quantity times rate less the discount, unrounded: what the taxes are reckoned on.
    double taxableValue() const;
    /// The same with the discount rounded to the paisa: what is stored, and credited to the sales account.
    double assessableAmount() const;
};
using InvoiceLines = std::vector<InvoiceLine>;

/// The line with its taxes worked out from its rates, and its amount from those.
InvoiceLine withTaxes(InvoiceLine line);
/// The line with its amount worked out from its taxes as they stand.
InvoiceLine withAmount(InvoiceLine line);
/// `line` with whatever follows from the figures that have changed since it was `before`; none when nothing
/// does. So a tax or an amount that was overtyped stays until a figure that it depends on changes.
std::optional<InvoiceLine> broughtUpToDate(const InvoiceLine& line, const InvoiceLine& before);
/// A whole rate as a sale within the state bears it (half CGST, half SGST) or one across states (IGST).
Gst ratesFor(double rate, bool withinState);
/// The line taxed at the same whole rate as a sale within the state (CGST and SGST) or across states (IGST).
/// A line that is so taxed already stays as it is.
InvoiceLine withSplit(InvoiceLine line, bool withinState);

/// The heads under which a line is taxed, by its rates and its amounts.
enum class TaxHeads { None, WithinState, AcrossStates, Both };
TaxHeads headsOf(const InvoiceLine& line);
/// Whether the lines are taxed within the state, by the first that bears a tax; none when no line does.
std::optional<bool> isTaxedWithinState(const InvoiceLines& lines);

/// The lines that a save stores.
InvoiceLines keptLines(const InvoiceLines& lines);

/// To the paisa, billAmount = assessable + the three taxes + roundOff.
struct Totals {
    double assessable = 0;
    Gst taxes;
    double roundOff = 0;
    /// In whole rupees.
    double billAmount = 0;
    double quantity = 0;

    bool operator==(const Totals&) const = default;
};

/// The totals of the kept lines. Throws values::Error for a figure too large to be held to the paisa.
Totals totalsOf(const InvoiceLines& lines);

/// Goods of this value travel only with an e-way bill.
bool needsEwayBill(const Totals& totals);

struct Invoice {
    /// The voucher number.
    double number = 0;
    QDate date;
    QString party;
    /// The series in which bill numbers are counted.
    QString billType;
    QString billNo;
    InvoiceLines lines;
    /// The account that the goods are shipped to; without one, the party.
    QString consignee;
    double challanNo = 0;
    QString orderNo;
    QString narration;
    double creditDays = 0;
    QString transport;
    QString destination;
    /// The lorry receipt. Without a date it bears the invoice's.
    QString lrNo;
    QDate lrDate;
    QString parcels;
};

/// The bill number that comes after `billNo`: "7" gives "8", "GJ/009" "GJ/010" and "12/26-27" "13/26-27".
QString billNoAfter(const QString& billNo);

} // namespace sales
