#pragma once

#include "app/stamps.h"
#include "company/company_list.h"
#include "platform/values/error.h"

namespace company {

/// The particulars that the company's documents carry, as the operator edits them.
struct Details {
    QString name;
    QString address;
    QString gstin;
    QString city;
    QString state;
    QString stateCode;
    QString phone1;
    QString phone2;
    QString pan;
    QString pin;
    QString email;
    QString bankName;
    QString branch;
    QString accountNo;
    QString ifsc;

    bool operator==(const Details&) const = default;
};

/// The most characters that the books keep of one particular.
int longestText(QString Details::*particular);

/// The PAN that a whole GSTIN carries; nothing for a text of any other length.
QString panOf(const QString& gstin);

/// A refusal of what was typed names the particular that is to be typed again.
using Refusal = values::Refusal<QString Details::*>;

/// All but the name, which the company list has.
Details loadDetails(db::Connection& books);

/// Writes the particulars into the books and the name into the list, or on a failure neither. `company` is
/// the open company as the list has it so far. Returns the particulars as they were stored. Throws a Refusal
/// for a GSTIN of another state than the state code.
Details saveDetails(db::Connection& books, db::Connection& list, const CompanyYear& company,
                    const Details& typed, const app::Stamps& stamps);

} // namespace company
