/*
 * Works out the money on an invoice, from a single line up to the totals, and finds the next bill
 * number. The functions keep no state: each takes its figures and hands back a new value. A change
 * of rates runs through withTaxes and from there through withAmount, and withSplit takes that same
 * path. Tax is reckoned on the unrounded taxable value, while totalsOf adds up rounded amounts and
 * the taxes that the lines carry.
 */
#include "sales/invoice.h"

#include "app/voucher_tables.h"
#include "platform/values/number.h"

#include <QRegularExpression>

#include <algorithm>

namespace sales {
namespace {

using values::Paise;
using values::roundHalfEven;
using values::toPaise;
using values::toRupees;

// In rupees, compared with the rounded bill amount.
constexpr double kEwayBillLimit = 50000;

double grossOf(const InvoiceLine& line) {
    return roundHalfEven(line.quantity * line.rate);
}

/// The text with any financial year in it, such as 26-27 or 2026-27, blanked out.
QString withoutYears(QString text) {
    // The digits may not run on at either end, so a piece of a longer number is not taken for a
    // year.
    static const QRegularExpression years(R"((?<!\d)(?:20)?([1-9]\d)-(?:20)?(\d\d)(?!\d))");
    // Only consecutive years count: 26-27 is blanked, 12-14 stays. The blanks are as many as the
    // characters they replace, so that positions found in the result also hold in the bill number
    // itself.
    for (const QRegularExpressionMatch& match : years.globalMatch(QString(text)))
        if (match.captured(1).toInt() + 1 == match.captured(2).toInt())
            text.replace(match.capturedStart(), match.capturedLength(), QString(match.capturedLength(), ' '));
    return text;
}

} // namespace

double InvoiceLine::taxableValue() const {
    // As one product: a difference of two close numbers would lose the digits that decide a half paisa.
    constexpr int kPercentDecimals = 10;
    // Rounding the percentage takes off the binary noise that the subtraction leaves.
    return grossOf(*this) * roundHalfEven(100 - discount, kPercentDecimals) / 100;
}

double InvoiceLine::assessableAmount() const {
    // A gross of 99.99 at 5% has a discount of 4.9995, rounded to 5.00, which gives 94.99;
    // taxableValue() gives 94.9905.
    const double gross = grossOf(*this);
    return roundHalfEven(gross - roundHalfEven(gross * discount / 100));
}

InvoiceLine withTaxes(InvoiceLine line) {
    const auto taxAt = [value = line.taxableValue()](double rate) {
        return roundHalfEven(value * rate / 100);
    };
    line.taxes = {taxAt(line.taxRates.central), taxAt(line.taxRates.state), taxAt(line.taxRates.integrated)};
    return withAmount(std::move(line));
}

InvoiceLine withAmount(InvoiceLine line) {
    line.amount = roundHalfEven(line.taxableValue() + line.taxes.sum());
    return line;
}

std::optional<InvoiceLine> broughtUpToDate(const InvoiceLine& line, const InvoiceLine& before) {
    // Quantity 2 at 50 changed to 4 at 25 has the same taxable value, so typed taxes survive it.
    if (line.taxableValue() != before.taxableValue() || line.taxRates != before.taxRates)
        return withTaxes(line);
    return line.taxes != before.taxes ? std::optional(withAmount(line)) : std::nullopt;
}

Gst ratesFor(double rate, bool withinState) {
    return withinState ? Gst{rate / 2, rate / 2, 0} : Gst{0, 0, rate};
}

InvoiceLine withSplit(InvoiceLine line, bool withinState) {
    const Gst& rates = line.taxRates;
    // Only the opposite heads are tested, so a line without rates is returned untouched too.
    if (withinState ? rates.integrated == 0 : rates.central == 0 && rates.state == 0)
        return line;
    line.taxRates = ratesFor(rates.sum(), withinState);
    return withTaxes(std::move(line));
}

TaxHeads headsOf(const InvoiceLine& line) {
    const Gst& rates = line.taxRates;
    const Gst& taxes = line.taxes;
    // A typed tax counts even where its rate is zero.
    const bool within = rates.central != 0 || rates.state != 0 || taxes.central != 0 || taxes.state != 0;
    const bool across = rates.integrated != 0 || taxes.integrated != 0;
    if (within)
        return across ? TaxHeads::Both : TaxHeads::WithinState;
    return across ? TaxHeads::AcrossStates : TaxHeads::None;
}

std::optional<bool> isTaxedWithinState(const InvoiceLines& lines) {
    for (const InvoiceLine& line : lines)
        if (const TaxHeads heads = headsOf(line); heads != TaxHeads::None)
            return heads != TaxHeads::AcrossStates;
    return std::nullopt;
}

InvoiceLines keptLines(const InvoiceLines& lines) {
    InvoiceLines kept;
    std::ranges::copy_if(lines, std::back_inserter(kept), [](const InvoiceLine& line) {
        return app::isKeptLine(line.itemCode, line.quantity);
    });
    return kept;
}

Totals totalsOf(const InvoiceLines& lines) {
    Paise assessable = 0, central = 0, state = 0, integrated = 0;
    double quantity = 0;
    for (const InvoiceLine& line : keptLines(lines)) {
        assessable += toPaise(line.assessableAmount());
        central += toPaise(line.taxes.central);
        state += toPaise(line.taxes.state);
        integrated += toPaise(line.taxes.integrated);
        quantity += line.quantity;
    }
    // Whole paise add up exactly. A sum of 1234.56 is billed as 1235 with a round-off of 0.44; one
    // of 1234.50 goes to the even 1234, with -0.50.
    const Paise exact = assessable + central + state + integrated;
    const double billAmount = roundHalfEven(toRupees(exact), 0);
    return {.assessable = toRupees(assessable),
            .taxes = {toRupees(central), toRupees(state), toRupees(integrated)},
            .roundOff = toRupees(toPaise(billAmount) - exact),
            .billAmount = billAmount,
            .quantity = roundHalfEven(quantity)};
}

bool needsEwayBill(const Totals& totals) {
    return totals.billAmount > kEwayBillLimit;
}

QString billNoAfter(const QString& billNo) {
    // Takes the last run of digits, whatever follows it; at most 18 of them, which a 64-bit
    // integer holds.
    static const QRegularExpression lastDigits(R"((\d{1,18})\D*$)");
    const QRegularExpressionMatch counter = lastDigits.match(withoutYears(billNo));
    if (!counter.hasMatch())
        return "1";
    const qsizetype width = counter.capturedLength(1);
    // Padding keeps leading zeros but does not cut: 009 becomes 010, and 99 becomes 100.
    const QString next = QString::number(counter.captured(1).toLongLong() + 1).rightJustified(width, '0');
    return QString(billNo).replace(counter.capturedStart(1), width, next);
}

} // namespace sales
