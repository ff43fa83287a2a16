#pragma once

#include "platform/db/connection.h"

#include <optional>
#include <vector>

/// The master records, as vouchers and reports read them. Codes match exactly, letter case aside.
namespace masters {

/// An account. Texts are as stored, so a single dot stands for none.
struct Party {
    QString code;
    QString name;
    double group = 0;
    QString person;
    QString address1;
    QString address2;
    /// The city, in the column AREA.
    QString area;
    /// The state, in the column CITY.
    QString city;
    QString pinCode;
    QString phone;
    QString email;
    QString gstin;
    /// None when the column is Null.
    std::optional<double> stateCode;
    QString pan;
    double creditDays = 0;
    /// Balances are positive for a debit.
    double openingBalance = 0;
    double closingBalance = 0;
};

struct Category {
    QString code;
    QString name;
    QString hsn;
    QString description;
    double taxRate = 0;
    double cessRate = 0;
};

/// One of the units in which an item is sold.
struct ItemUnit {
    QString unit;
    double saleRate = 0;
    /// In percent.
    double discount = 0;
    double purchaseRate = 0;
    double openingStock = 0;
};

struct Item {
    QString code;
    QString name;
    QString shortName;
    QString category;
    QString hsn;
    /// None when the column is Null.
    std::optional<double> taxRate;
    double cessRate = 0;
    /// The main unit comes first.
    std::vector<ItemUnit> units;

    /// Null when the item has no such unit.
    const ItemUnit* findUnit(const QString& unit) const;
};

std::optional<Party> LookupParty(db::Connection& books, const QString& code);
std::optional<Category> LookupDept(db::Connection& books, const QString& code);
std::optional<Item> LookupItem(db::Connection& books, const QString& code);
std::optional<QString> LookupGroup(db::Connection& books, double code);

/// A line's GST rates, in percent.
struct TaxRates {
    double cgst = 0;
    double sgst = 0;
    double igst = 0;
};

/// Whether a sale to a party of `partyState` is made within the company's state. A party without a state
/// code buys at the counter, and goods handed over there are supplied where the shop is.
inline bool isWithinState(double companyState, double partyState) {
    return partyState == 0 || partyState == companyState;
}

/// Within one state the rate is half central and half state tax; across states it is all integrated tax.
inline TaxRates splitTax(double rate, double companyState, double partyState) {
    return isWithinState(companyState, partyState) ? TaxRates{rate / 2, rate / 2, 0} : TaxRates{0, 0, rate};
}

/// A GSTIN begins with the two digits of the state in which it is registered, so it cannot stand beside
/// another state code. Says why `gstin` disagrees with `stateCode` (0 for none); nothing when it agrees, and
/// for no GSTIN (empty or "."), which agrees with any state. The length of a GSTIN is checked apart.
std::optional<QString> gstinStateMismatch(const QString& gstin, double stateCode);

/// A text copied from a master into a box of a voucher, cut so that the box's column can hold it: after the
/// last whole word within `width` characters, or within the word when the first one is longer.
QString fitted(const QString& text, int width);

} // namespace masters
