#pragma once

#include "printing/template_print.h"

/// What each kind of document puts into its template's data sheet. Users restyle their templates, so these
/// cells, and the order of the stored queries' columns, are a file format. Each function throws values::Error
/// when there is nothing to print, or more lines than the design holds.
namespace printing {

/// The open company, as the program has loaded it.
struct Company {
    QString name;
    QString address;
    QString phone1, phone2;
    QString tinNo, cstNo;
    QString add1, add2, area, city;
};

struct Design {
    int number = 1;
    /// Whether the page blocks that the document does not fill are left out.
    bool hideLines = true;
};

/// Where the tables of the data sheets begin. A table with column names has its records two rows below them.
namespace data_row {
inline constexpr int LineNames = 6;
inline constexpr int Lines = 8;
inline constexpr int ItemGroups = 300;
inline constexpr int MiscLines = 508;
inline constexpr int QuotationTaxes = 1000;
inline constexpr int TaxInWords = 1999;
inline constexpr int HsnGroups = 2000;
} // namespace data_row
inline constexpr spreadsheet::Cell kInvoiceTaxes{1, 120};
/// The GST state code of the place of supply under which an invoice was taxed, below its label; 0 for an
/// invoice that was saved before the books kept it.
inline constexpr spreadsheet::Cell kSupplyState{4, 30};
/// The company's PIN code on an address card, below its label.
inline constexpr spreadsheet::Cell kCardCompanyPin{2, 24};

/// The template of an invoice of the design numbered so, under the program's folder.
QString invoiceTemplate(int design);

PrintJob invoiceJob(db::Connection& books, const Company& company, Design design, double number);
PrintJob quotationJob(db::Connection& books, const Company& company, Design design, double number,
                      const QString& entryType);
PrintJob challanJob(db::Connection& books, const Company& company, Design design, double number,
                    const QString& book);
PrintJob addressCardJob(db::Connection& books, const Company& company, const QString& accountCode);

} // namespace printing
