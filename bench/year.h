#pragma once

#include "platform/db/connection.h"

#include <QTemporaryDir>

namespace bench {

/// A small year is a hundredth of a large one, a medium year a tenth; a huge year holds three large ones.
enum class Size { Small, Medium, Large, Huge };

/// How much a year holds. Vouchers are numbered from 1 and spread evenly over the days, in their order; every
/// invoice, quotation and challan has five lines.
struct Counts {
    int parties;
    int items;
    int invoices;
    int receipts;
    int quotations;
    int challans;
};
Counts countsOf(Size size);

/// From 1: A00001. Every fourth party is in another state, and every fifth has no GSTIN.
QString partyCode(int number);
/// From 1: I0000001. Every item has the one unit NOS.
QString itemCode(int number);

/// A scratch copy of a year of support::TestBooks' company, posted and ready. While it lives it is the open
/// company-year: app::gConn is open on it, and its folder is the program folder.
class Year {
public:
    explicit Year(Size size);
    ~Year();
    Year(const Year&) = delete;
    Year& operator=(const Year&) = delete;

    db::Connection& books() const;
    const Counts& counts() const { return m_counts; }
    QString folder() const { return m_folder.path(); }
    QString path() const { return m_folder.filePath("M00126.mdb"); }

private:
    Counts m_counts;
    QTemporaryDir m_folder;
};

/// Makes both years, unless those that are kept were made for the present schema.
void prepareYears();

} // namespace bench
