/*
 * Runs the reports against a small set of books and compares their tables, as text, with what the
 * sample year must give. A test may first change the books by SQL or through the stores, then set
 * the period and the answer to questions; run() builds a request from these and hands the fixture
 * itself to the report as its dialogue. text() compares a whole table, column() and total() single
 * figures of it. The last test adds random entries and checks that the reports agree with each
 * other and with the ledger.
 */
#include "reports/sample_year.h"

#include "accounts/final_accounts.h"
#include "accounts/receipt_store.h"
#include "accounts/repost.h"
#include "app/codes.h"
#include "challans/challan_store.h"
#include "platform/values/number.h"
#include "quotations/quotation_store.h"
#include "reports/report.h"
#include "sales/invoice_store.h"
#include "support/printers.h"
#include "support/test_books.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace reports {
namespace {

using namespace sample;
using reportout::RowKind;
using support::TestBooks;
using values::Paise;

const values::Period kApril{QDate(2026, 4, 1), QDate(2026, 4, 30)};

// The fixture is also the dialogue partner of the reports: their questions and warnings end up in
// ask() and warn(), so no window is needed.
class Reports : public testing::Test, public Dialogue {
protected:
    using Filters = std::map<Field, QString>;

    Reports() { addYear(books); }

    // Reads the period at the time of the call, so a test changes it before it runs the report.
    // Fields without a filter keep the request's own initial value.
    Outcome run(const QString& key, const Filters& filters = {}) {
        Request request{period, {}, TestBooks::period().from, "24ABCDE1234F1Z5", 24, "SURAT"};
        for (const auto& [field, text] : filters)
            request.fields.at(field) = text;
        return reportOf(key).run(books, request, *this);
    }

    std::string text(const QString& key, const Filters& filters = {}) {
        const Outcome outcome = run(key, filters);
        // A report without a table differs from one whose table has no entries: the latter still
        // shows its headings and totals.
        return outcome.table ? textOf(*outcome.table) : "No Records";
    }

    /// One column of the report's rows of one kind, without its empty cells.
    QString column(const QString& key, int index, const Filters& filters = {},
                   RowKind kind = RowKind::Entry) {
        // A table that has no rows of the wanted kind gives an empty string, not "No Records"; the
        // cases in Filters depend on the difference.
        const auto table = run(key, filters).table;
        if (!table)
            return "No Records";
        QStringList cells;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->rowKind(row) == kind && !table->cellText(row, index).isEmpty())
                cells << table->cellText(row, index).toString();
        }
        return cells.join(',');
    }

    // Goes through paise, so that totals from different reports can be added and compared with
    // plain equality.
    Paise total(const QString& key, int index) {
        return values::toPaise(values::leadingNumber(column(key, index, {}, RowKind::Total)));
    }

    Paise sum(const QString& sql, const db::Params& params = {}) {
        return values::toPaise(books.scalar(sql, params).number());
    }

    // Gives the same answer to every question of a run and keeps the question. Warnings go into
    // the same list, so said shows both in the order in which they came.
    bool ask(const QString& question) override {
        said << question;
        return answer;
    }
    void warn(const QString& message) override { said << message; }

    // Must stand before books, which refers into it: members are initialised in the order of their
    // declaration. Both are ready when the constructor's body adds the sample year.
    TestBooks file;
    db::Connection& books = file.books();
    values::Period period = TestBooks::period();
    bool answer = false;
    QStringList said;
};

TEST_F(Reports, MasterLists) {
    // The parties come by name, not by code. An empty cell keeps its place between two bars, as
    // O'BRIEN's missing phone shows.
    EXPECT_EQ(text("accmastADD"), R"(
ACC_CD|acc_name|ADRS|area|city|phone1|GSTINNO|PANNO
A00001|ASHA|1 MAIN RD BAZAR|SURAT|GUJARAT|9801|24AAAAA0000A1Z5|.
A00003|MEHTA|1 MAIN RD BAZAR|VAPI|GUJARAT|9803|.|.
A00002|O'BRIEN|1 MAIN RD BAZAR|D'ARA|DELHI||07BBBBB1111B1Z5|.

Total :
)");
    EXPECT_EQ(text("dept"), R"(
Code|Name|HSN|Description|Tax Rt
E002|FOOD|1006|GRAIN|5.00
E001|TOOLS|7318|STEEL|18.00

Total :
)");
    // An item has one row for each of its units, so BOLT appears twice.
    EXPECT_EQ(text("priclstprn"), R"(
Code|Name|Catg|Unit|Hsn|Tax-Rt|S-Rate|Disc
I0000001|BOLT|TOOLS|BOX|7318|18.00|950.50|2.50
I0000001|BOLT|TOOLS|NOS|7318|18.00|100.00|0.00
I0000002|RICE|FOOD|KG|1006|5.00|40.00|0.00

Total :
)");
    // Yes selects the layout by category, with a heading and a subtotal for each. It ignores the
    // item field, whose text here would match nothing. The adjacent literals below form one
    // string, in which the subtotal label ends in a blank.
    answer = true;
    EXPECT_EQ(text("priclstprn", {{Item, "not used here"}}), R"(
Particulars|Code|Unit|HSN|Rate|Disc
FOOD|E002|||0|0
RICE|I0000002|KG|1006|40.00|0.00
Total : )"
                                                             R"(
TOOLS|E001|||0|0
BOLT|I0000001|BOX|7318|950.50|2.50
BOLT|I0000001|NOS|7318|100.00|0.00
Total : )"
                                                             R"(

Total :

)");
    EXPECT_EQ(said.last(), "Category Wise Print = Yes\nContinious Print = No");
}

TEST_F(Reports, Gstr1HasARowForEachInvoiceAndRate) {
    // Invoice 1 has goods at two rates and so two rows: rice for 100.00 at 2.5 + 2.5, and bolts
    // for 1000.00 + 90.00 at 9 + 9, which is 98.10 twice and 1286.20 in all. The two rows add up
    // to 1391.20, as the rounding to 1391.00 is not part of this register.
    EXPECT_EQ(text("GSTR1-RD"), R"(
Inv No.|Date|Party Name|GSTIN No|State|Taxable Val|I-Rt|I-Amt|C-Rt|C-Amt|S-Rt|S-Amt|Inv Val
1|01/Apr/2026|ASHA|24AAAAA0000A1Z5|24-GUJARAT|100.00|0|0.00|2.5|2.50|2.5|2.50|105.00
1|01/Apr/2026|ASHA|24AAAAA0000A1Z5|24-GUJARAT|1090.00|0|0.00|9|98.10|9|98.10|1286.20
2|10/Apr/2026|O'BRIEN|07BBBBB1111B1Z5|07-DELHI|99.99|18|18.00|0|0.00|0|0.00|117.99
4|01/May/2026|ASHA|24AAAAA0000A1Z5|24-GUJARAT|500.00|0|0.00|9|45.00|9|45.00|590.00

Total :|||||1789.99||18.00||145.60||145.60|2099.19
)");
    // The two invoices differ in nothing else that the listing shows.
    EXPECT_EQ(text("GSTR1-URD"), R"(
Inv No.|Date|Party Name|GSTIN No|State|Taxable Val|I-Rt|I-Amt|C-Rt|C-Amt|S-Rt|S-Amt|Inv Val
3|30/Apr/2026|MEHTA|.|24-GUJARAT|400.00|0|0.00|2.5|10.00|2.5|10.00|420.00
5|30/Apr/2026|MEHTA|.|24-GUJARAT|400.00|0|0.00|2.5|10.00|2.5|10.00|420.00

Total :|||||800.00||0.00||20.00||20.00|840.00
)");

    books.execute("UPDATE SALE SET GSTPOST = 0 WHERE VOUCH_NO = 4");
    // An invoice that has lost its lines still gets a row with its party and state, but with no
    // amounts, and it adds nothing to the totals.
    books.execute("DELETE FROM SALEITM WHERE VOUCH_NO = 5");
    EXPECT_TRUE(text("GSTR1-URD").ends_with(R"(Inv Val
5|30/Apr/2026|MEHTA|.|24-GUJARAT

Total :|||||0.00||0.00||0.00||0.00|0.00
)"));
}

TEST_F(Reports, Gstr1ShowsThePlaceOfSupplyUnderWhichAnInvoiceWasTaxed) {
    // O'Brien was taxed as a party of Maharashtra, and has moved to Gujarat since; Asha's invoices were
    // stored before the place of supply was kept. Mehta now stands for the counter's cash account, which has
    // no state: one of its invoices was stored before, the other with the shop's state.
    books.execute("UPDATE SALE SET SUPPLY_ST = 27 WHERE VOUCH_NO = 2");
    books.execute("UPDATE SALE SET SUPPLY_ST = 24 WHERE VOUCH_NO = 5");
    books.execute("UPDATE ACCOUNT SET STATECD = 24, CITY = 'GUJARAT' WHERE ACC_CD = ?", {kObrien});
    books.execute("UPDATE ACCOUNT SET STATECD = 0 WHERE ACC_CD = ?", {kMehta});

    // Invoice 1 fills two cells, one for each rate. In the third cell the code 27 comes from the
    // invoice, while the city beside it comes from the account as it is now.
    EXPECT_EQ(column("GSTR1-RD", 4), "24-GUJARAT,24-GUJARAT,27-GUJARAT,24-GUJARAT");
    // Without a state in the account both the code and the city are those of the shop, 24 and
    // SURAT from the request, whether or not the invoice stored a state.
    EXPECT_EQ(column("GSTR1-URD", 4), "24-SURAT,24-SURAT");
}

TEST_F(Reports, NothingGoesMissingWithAMasterOrANull) {
    books.execute("UPDATE ACCOUNT SET GSTINNO = NULL, CITY = NULL, AREA = NULL, ADD2 = NULL WHERE ACC_CD = ?",
                  {kAsha});
    books.execute("DELETE FROM ACCOUNT WHERE ACC_CD = ?", {kObrien});
    books.execute("DELETE FROM ITEM WHERE ITEM_CD = 'I0000002'");

    // Asha has lost her GSTIN and O'Brien his account, so no party with a GSTIN remains. Their
    // invoices must move to the other register rather than drop out of both.
    EXPECT_EQ(text("GSTR1-RD"), "No Records");
    EXPECT_EQ(column("GSTR1-URD", 0), "1,1,2,3,5,4");
    // O'Brien's invoice keeps the state under which it was taxed, without a city now that his master is gone.
    EXPECT_EQ(column("GSTR1-URD", 4), "24-,24-,07-,24-GUJARAT,24-GUJARAT,24-");
    EXPECT_EQ(column("SALEBILLSUMMARY", 0), "1,2,3,5,4");
    // The rice line of 100.00 is still there although its item is deleted, and so is the challan's
    // line of 61.5 below.
    EXPECT_EQ(column("slblreg", 8, {{Party, kAsha}}, RowKind::Detail), "1000.00,100.00,90.00,500.00");
    EXPECT_EQ(column("CHLNRPTDTL", 7, {}, RowKind::Detail), "200,61.5,50");
    // Name and area are joined by a blank. Asha without an area leaves "ASHA ", the deleted
    // O'Brien leaves a lone blank, and neither loses the row.
    EXPECT_EQ(column("recipt", 2), "ASHA , ,ZAVERI SURAT,ASHA ");
    EXPECT_EQ(column("accmastADD", 2, {{Party, kAsha}}), "1 MAIN RD ");
}

TEST_F(Reports, SalesRegisters) {
    // Rows go by date and then by number, which puts 5 before 4. On invoice 1, 1190.00 and twice
    // 100.60 make 1391.20, and the rounding of -0.20 brings it to 1391.00.
    EXPECT_EQ(text("SALEBILLSUMMARY"), R"(
No|Date|Party|City|Gstin|Assival|Cgst|Sgst|Igst|R.Off|N.Amt
1|01/Apr/2026|ASHA|SURAT|24AAAAA0000A1Z5|1190.00|100.60|100.60|0.00|-0.20|1391.00
2|10/Apr/2026|O'BRIEN|D'ARA|07BBBBB1111B1Z5|99.99|0.00|0.00|18.00|0.01|118.00
3|30/Apr/2026|MEHTA|VAPI|.|400.00|10.00|10.00|0.00|0.00|420.00
5|30/Apr/2026|MEHTA|VAPI|.|400.00|10.00|10.00|0.00|0.00|420.00
4|01/May/2026|ASHA|SURAT|24AAAAA0000A1Z5|500.00|45.00|45.00|0.00|0.00|590.00

Total :|||||2589.99|165.60|165.60|18.00|-0.19|2939.00
)");
    // Leaves only the first two invoices. In a subtotal row the column Chrg/Disc holds the taxes
    // together with the rounding: 100.60 + 100.60 - 0.20 = 201.00.
    period.to = QDate(2026, 4, 10);
    EXPECT_EQ(text("slblreg"), R"(
No.|Date|B.No|Party|Type|Qty|Rate/Tax|Chrg/Disc|AMOUNT
1|01/04/2026|1|ASHA|SURAT
|7318||BOLT||10.00|100.00|0.00|1000.00
|1006||RICE||2.50|40.00|0.00|100.00
|7318||BOLT|M8|1.00|100.00|10.00|90.00
Total : |||||13.50|1190.00|201.00|1391.00
2|10/04/2026|2|O'BRIEN|D'ARA
|7318||BOLT||3.00|33.33|0.00|99.99
Total : |||||3.00|99.99|18.01|118.00

Total :|||||16.50|1289.99|219.01|1509.00

)");
}

TEST_F(Reports, QuotationRegisters) {
    EXPECT_EQ(text("QUOTREG"), R"(
No|Date|Party / Item|Qty|I-Amt|C/I GST|SGST|IGST|N-AMT
1|05/Apr/2026|ASHA|3.5|299.00|19.50|19.50|0.00|299.00
2|02/May/2026|O'BRIEN|1|118.00|0.00|0.00|18.00|118.00

Total :|||4.50|417.00|19.50|19.50|18.00|417.00
)");
    // Leaves out the quotation of 2 May. The amounts of the lines include tax: two bolts at 100.00
    // with 18.00 twice give 236.00, and the rice gives 60.00 + 3.00 = 63.00.
    period = kApril;
    EXPECT_EQ(text("QUOTREGDTL"), R"(
No|Date|Party / Item|Qty|I-Amt|C/I GST|SGST|IGST|N-AMT
1|05/04/2026|ASHA
1|05/Apr/2026|BOLT NOS|2.00|236.00|18.00|18.00|0.00|236.00
1|05/Apr/2026|RICE KG|1.50|63.00|1.50|1.50|0.00|63.00
Total : |||3.50|299.00|19.50|19.50|0.00|299.00

Total :|||3.50|299.00|19.50|19.50|0.00|299.00

)");
}

TEST_F(Reports, TheTenthLineOfAQuotationFollowsTheNinth) {
    quotations::Quotation offer{3, QDate(2026, 6, 1), kMehta};
    // Eleven lines, because the order only shows beyond nine: compared as text, 10 and 11 would
    // come before 2 and the letters would read A, J, K, B.
    for (const char name : std::string("ABCDEFGHIJK"))
        offer.lines.push_back({app::kFreeItem, QChar(name), "", "X", {1, 1}, {1, {}, 1}});
    quotations::saveQuotation(books, offer, TestBooks::stamps());
    // The cells hold the item's name followed by its unit X, which is taken off here.
    EXPECT_EQ(column("QUOTREGDTL", 2, {{Party, kMehta}}, RowKind::Detail).remove(" X"),
              "A,B,C,D,E,F,G,H,I,J,K");
}

TEST_F(Reports, ChallanAndReceiptRegisters) {
    EXPECT_EQ(text("CHLNRPT"), R"(
No|Date|Party / Item|Qty|Amt|Chrgs|Disc|N-Amt
1|15/Apr/2026|ASHA|3.5|261.5|20|6.5|275.00
2|20/May/2026|O'BRIEN|1|50|0|0|50.00

Total :|||4.50|311.50|20.00|6.50|325.00
)");
    period = kApril;
    // In the rows of the lines the column Chrgs holds the rate: 1.5 KG at 41 is 61.5. Only the
    // subtotal holds the challan's charges and discount, 261.50 + 20.00 - 6.50 = 275.00.
    EXPECT_EQ(text("CHLNRPTDTL"), R"(
No|Date|Party / Item|Qty|Amt|Chrgs|Disc|N-Amt
1|15/04/2026|ASHA
1|15/Apr/2026|BOLT NOS|2.00|200.00|100|0|200
1|15/Apr/2026|RICE KG|1.50|61.50|41|0|61.5
Total : |||3.50|261.50|20.00|6.50|275.00

Total :|||3.50|261.50|20.00|6.50|275.00

)");
    EXPECT_EQ(text("recipt"), R"(
No.|Date|Party|Amount|Remarks
1|20/Apr/2026|ASHA SURAT|1000.00|CHEQUE 7
2|25/Apr/2026|O'BRIEN D'ARA|500.00|UPI
4|26/Apr/2026|ZAVERI SURAT|75.50|REFUND

Total :|||1575.50
)");
}

TEST_F(Reports, ClosingBalancesStandOnTheLastDayWhateverTheFirst) {
    // The first day lies after Asha's invoice and challan, and yet they count: 1391.00 + 275.00
    // less the receipt of 1000.00 leaves 666.00. Mehta's invoices of 30 April come after the last
    // day, so only his opening credit of 300.00 shows.
    period = {QDate(2026, 4, 20), QDate(2026, 4, 25)};
    EXPECT_EQ(text("accmastclbl"), R"(
Code|Name|Dr|Cr|City|Phone1
A00001|ASHA|666.00|0.00|SURAT|9801
A00003|MEHTA|0.00|300.00|VAPI|9803
A00002|O'BRIEN|1618.00|0.00|D'ARA

Total :||2284.00|300.00
)");
}

TEST_F(Reports, OnlyBalanceSheetAccountsBringEarlierMovementIntoTheFinalAccounts) {
    // Adds up all rows of one account in T_FINALNEW. The count at the end shows rows that are
    // missing or doubled even where the sums would hide them.
    const auto position = [&](const QString& account) {
        QStringList figures;
        const db::Row row = books
                                .query("SELECT Min(GROUP_NAME), Sum(OP_BALDR), Sum(OP_BALCR), Sum(OP_BALTDR),"
                                       " Sum(OP_BALTCR), Sum(TR_BALDR), Sum(TR_BALCR), Count(GROUP_NAME)"
                                       " FROM T_FINALNEW WHERE ACC_CD = ?",
                                       {account})
                                .at(0);
        for (int k = 0; k < row.size(); ++k)
            figures << row[k].text();
        return figures.join('|');
    };
    accounts::BuildFinalAccounts(books, TestBooks::period());
    // The second build must replace the rows of the first, or the figures of the whole year would
    // be added to those of ten days in May.
    accounts::BuildFinalAccounts(books, {QDate(2026, 5, 1), QDate(2026, 5, 10)});
    // Before May Asha had 1391 + 275 = 1666 on the debit side and 1000 on the credit side; within
    // the ten days come the invoice of 590 and the receipt of 500. Sales, checked last, shows only
    // the 500 of May and nothing from before.
    EXPECT_EQ(position(kAsha), "SUNDRY DEBITORS|0|0|1666|1000|590|500|5");
    EXPECT_EQ(position(kMehta), "SUNDRY DEBITORS|0|300|840|0|0|0|2");
    EXPECT_TRUE(position(app::account::Sales).endsWith("|0|0|0|0|0|500|2"));
}

TEST_F(Reports, ReceiptsSettleTheOldestDebtsFirst) {
    // Asha paid 1500.00 in all. That settles her first invoice of 1391.00, which disappears, and
    // leaves 109.00 towards the challan of 275.00. So 275.00 + 590.00 = 865.00 remain as bills and
    // 756.00 as balance. Mehta's opening credit of 300.00 counts as paid in the same way.
    EXPECT_EQ(text("ONACRCV"), R"(
Party|B.No.|Bills|Paid|Balance|Days / Mob
ASHA|SURAT|865.00|109.00|756.00|9801
MEHTA|VAPI|840.00|300.00|540.00|9803
O'BRIEN|D'ARA|2168.00|500.00|1668.00

Total :||3873.00|909.00|2964.00
)");
    // ASHA's receipt of May counts; her invoice of May does not.
    period = kApril;
    answer = true;
    // The last column counts the days from the bill to the end of the period: 15 April to 30 April
    // is 15. An opening balance is listed as a bill named OP on the first day of the year, so it
    // is the first to be settled.
    EXPECT_EQ(text("ONACRCV"), R"(
Party|B.No.|Bills|Paid|Balance|Days / Mob
ASHA|SURAT||||9801
15/Apr/2026|12|275.00|109.00|166.00|15
||275.00|109.00|166.00
MEHTA|VAPI||||9803
30/Apr/2026|3|420.00|300.00|120.00|0
30/Apr/2026|5|420.00|0.00|420.00|0
||840.00|300.00|540.00
O'BRIEN|D'ARA
01/Apr/2026| OP|2000.00|500.00|1500.00|29
10/Apr/2026|2|118.00|0.00|118.00|20
||2118.00|500.00|1618.00

Total :||3233.00|909.00|2324.00

)");
    EXPECT_EQ(said.last(), "Regular Report WIth Bill Detail = Yes\nParty Summary Only = No");

    said.clear();
    EXPECT_EQ(text("ONACRCV", {{Category, "135"}}), "No Records");
    // Up to this day Asha has only the invoice of 1391.00, which her receipts cover. The list
    // below holds one warning and no question, so a run that finds nothing does not ask for a
    // layout.
    period.to = QDate(2026, 4, 14);
    EXPECT_EQ(text("ONACRCV", {{Party, kAsha}}), "No Records");
    EXPECT_EQ(said, QStringList{"pl select proper code"});
}

TEST_F(Reports, ABillPaidToThePaisaIsNotOpen) {
    // In binary, 0.1 + 0.2 is more than 0.3.
    support::addParty(books, {.code = "A00009", .name = "PAISA", .openingBalance = 0.1});
    // Challan 3 brings 0.20 on top of the opening 0.10, and the receipt of 0.30 pays both exactly.
    // Challan 4 is there so that the party still has one open bill, the only one that may be
    // listed.
    for (const auto& [number, rate] : {std::pair(3, 0.2), {4, 7}})
        challans::saveChallan(books,
                              {.number = double(number),
                               .date = QDate(2026, 6, number),
                               .party = "A00009",
                               .type = "DC",
                               .challanNo = QString::number(number),
                               .lines = {{"I0000001", "BOLT", "", "NOS", 1, rate}},
                               .remarks = "5% (NET), O'K @"},
                              TestBooks::stamps());
    accounts::saveReceipt(books, {5, QDate(2026, 6, 9), app::account::Cash, "A00009", 0.3}, period);

    answer = true;
    EXPECT_EQ(column("ONACRCV", 4, {{Party, "A00009"}}, RowKind::Detail), "7.00");
    // Punctuation is dropped from the remark when a challan is saved, including the quote within a
    // word.
    EXPECT_EQ(books.scalar("SELECT NARRATION FROM CAL").text().trimmed(), "5 NET OK");
}

TEST_F(Reports, Filters) {
    // Some cases look odd but fix a rule: cities match in any case, quotes in a filter are plain
    // text, a code may have blanks around it, and "135 X" counts as 135. The category list ignores
    // its filter, and the closing balances ignore the party.
    const struct {
        const char* key;
        Filters filters;
        const char* firstColumn;
        // Compared for each case, so a case that leaves it out expects the report to give no title
        // of its own.
        const char* title = "";
    } cases[] = {
        {"accmastADD", {{City, "gujarat"}}, "A00001,A00003"},
        {"accmastADD", {{Area, "D'ARA"}}, "A00002"},
        {"accmastADD", {{Party, kAsha}, {Area, "VAPI"}}, "No Records"},
        {"accmastADD", {{Area, "' OR ''='"}}, "No Records"},
        {"dept", {{Category, "E001"}}, "E002,E001", "DEPARTMENT MASTER"},
        {"priclstprn", {{Item, "I0000002"}}, "I0000002"},
        {"priclstprn", {{Category, "E001"}}, "I0000001,I0000001", "Price List PRINT For : TOOLS"},
        {"priclstprn", {{Category, "E009"}}, "No Records", "Price List PRINT For : "},
        {"accmastclbl",
         {{Party, kAsha}, {Area, "VAPI"}, {City, "GUJARAT"}},
         "A00003",
         "Closing Balance Statement For : Customers VAPI GUJARAT"},
        {"GSTR1-RD",
         {{Party, kObrien}},
         "2",
         "GSTR-1 RD Sales Register : Company GSTIN No. : 24ABCDE1234F1Z5"},
        {"GSTR1-URD",
         {{Party, kObrien}},
         "No Records",
         "GSTR-1 URD Sales Register : Company GSTIN No. : 24ABCDE1234F1Z5"},
        {"SALEBILLSUMMARY", {{Party, kAsha}}, "1,4", "Sales Bill Summary For : ASHA"},
        {"SALEBILLSUMMARY", {{Party, "NOBODY"}}, "No Records"},
        {"SALEBILLSUMMARY", {{Area, "VAPI"}}, "3,5"},
        {"slblreg", {{City, "GUJARAT"}}, "1,4,5,3"},
        {"CHLNRPT", {{Area, "SURAT"}}, "1"},
        {"CHLNRPT", {{Party, kMehta}}, ""},
        {"CHLNRPTDTL", {{City, "DELHI"}}, "2"},
        {"recipt", {{Party, kAsha}}, "1,3"},
        {"recipt", {{Area, "SURAT"}, {City, "GUJARAT"}, {Category, "135 X"}}, "4"},
        {"recipt", {{Category, "X"}}, ""},
        {"ONACRCV", {{Party, " A00003 "}}, "MEHTA", "Outstanding Receivables For : MEHTA"},
        {"ONACRCV", {{Area, "SURAT"}, {Category, "85"}}, "ASHA", "OutStanding Receivables For : SURAT"},
        {"ONACRCV", {{City, "GUJARAT"}}, "ASHA,MEHTA", "OutStanding Receivables  For : GUJARAT"},
    };
    for (const auto& [key, filters, firstColumn, title] : cases) {
        // Takes the first filter of the case, so a case needs at least one.
        SCOPED_TRACE(std::string(key) + " for " + filters.begin()->second.toStdString());
        EXPECT_EQ(column(key, 0, filters), firstColumn);
        EXPECT_EQ(run(key, filters).title, title);
    }
}

TEST_F(Reports, APeriodIncludesBothItsEnds) {
    // Invoices dated on the first and on the last day must both be in.
    period = {QDate(2026, 4, 10), QDate(2026, 4, 30)};
    EXPECT_EQ(column("SALEBILLSUMMARY", 0), "2,3,5");
    EXPECT_EQ(column("GSTR1-RD", 0), "2");

    // With the ends reversed no date can match. The sales register then has no table, while the
    // receipt and challan registers still give their headings and totals of zero.
    std::swap(period.from, period.to);
    EXPECT_EQ(text("slblreg"), "No Records");
    EXPECT_EQ(text("recipt"), "\nNo.|Date|Party|Amount|Remarks\nTotal :|||0.00\n");
    EXPECT_TRUE(text("CHLNRPTDTL").ends_with("N-Amt\n\nTotal :|||0.00|0.00|0.00|0.00|0.00\n\n"));
}

TEST_F(Reports, AReturnKeepsItsMinusAndARemarkItsCell) {
    // Five KG at 40 with 5 percent tax make 210.00, which the statements below turn into -210.00.
    sales::saveInvoice(books,
                       {6,
                        QDate(2026, 6, 1),
                        kMehta,
                        "TAX",
                        "6",
                        {sales::withTaxes({"I0000002", "KG", 5, 40, 0, {2.5, 2.5}})}},
                       period, TestBooks::stamps());
    // A return saved as an invoice below zero, as an earlier version of the program let it be.
    books.execute("UPDATE SALE SET NO_OF_ITEM = -NO_OF_ITEM, ITEM_AMT = -ITEM_AMT, TCGSTRT = -TCGSTRT,"
                  " TSGSTRT = -TSGSTRT, ROUND_OFF = -ROUND_OFF, NET_AMT = -NET_AMT WHERE VOUCH_NO = 6");
    books.execute("UPDATE SALEITM SET QUANTITY = -QUANTITY, AMOUNT = -AMOUNT, NET_AMOUNT = -NET_AMOUNT,"
                  " CGSTAMT = -CGSTAMT, SGSTAMT = -SGSTAMT WHERE VOUCH_NO = 6");
    // The SQL above changed only the sale and its lines; the postings made when the invoice was
    // saved still have the old sign until they are built anew.
    accounts::repost(books, accounts::ZeroRows::Remove);
    EXPECT_EQ(column("slblreg", 8, {{Party, kMehta}}, RowKind::Subtotal), "420.00,420.00,-210.00");
    // Two invoices of 420.00, less the opening credit of 300.00 and the return of 210.00.
    EXPECT_EQ(column("ONACRCV", 4, {{Party, kMehta}}), "330.00");

    // Tab and line break must reach the cell unchanged and not split it into more cells or rows.
    books.execute("UPDATE RPTPAY SET NARRATION = ? WHERE VOUCH_NO = 2", {"A\tB\r\nC"});
    EXPECT_EQ(column("recipt", 4, {{Party, kObrien}}), "A\tB\r\nC");
}

TEST_F(Reports, AReportHasRoomForMoreRowsThanASmallCounterHolds) {
    // The two lines of April's quotation, 2^14 times over.
    for (int copies = 0; copies < 14; ++copies) {
        // Each pass doubles the lines and raises the numbers of the copies by the count there was
        // before, 2, 4, 8 and so on, so no two lines share a number. The end is 2 times 16384 =
        // 32768 lines, one more than a signed 16-bit counter can hold.
        books.execute(
            "INSERT INTO QUOTITM SELECT VOUCH_NO, VOUCH_DT, SRNO + ? AS SRNO, TNO, ITEM_NAME, SIZE_CD,"
            " QUANTITY, AMOUNT, CGSTAMT, SGSTAMT, IGSTAMT FROM QUOTITM",
            {2 << copies});
    }
    period = kApril;
    const auto table = run("QUOTREGDTL").table;
    ASSERT_TRUE(table);
    // Two rows stand above the lines, the headings and the party, and four below: subtotal, blank,
    // total, blank. The last line is therefore row 32769.
    ASSERT_EQ(table->rowCount(), 2 + 32768 + 4);
    EXPECT_EQ(table->rowKind(32769), RowKind::Detail);
    EXPECT_EQ(table->cellText(32769, 2).toString(), "RICE KG");
    // Still the amount of the untouched quotation, not the sum of the copied lines.
    EXPECT_EQ(table->cellText(32770, 8).toString(), "299.00");
    EXPECT_EQ(table->cellText(32772, 0).toString(), "Total :");
}

TEST_F(Reports, AQueryThatFailsLeavesNoShortenedReport) {
    books.execute("DROP TABLE SALEITM");
    // The error has to reach the caller; an empty or partial table would look like a valid result.
    EXPECT_THROW(run("slblreg"), db::Error);
}

TEST_F(Reports, AgreeWithEachOtherAndWithTheLedger) {
    // The fixed seed makes each run draw the same entries, so a failure can be repeated. The
    // remainder is used in place of a library distribution, whose results may differ between
    // platforms. The bound of upTo() is included.
    std::mt19937 random(7);
    const auto upTo = [&](int most) { return static_cast<int>(random() % (most + 1)); };
    const char* const parties[] = {kAsha, kObrien, kMehta};
    db::Transaction entries(books);
    // Starts at 10 to stay clear of the numbers used in the sample year.
    for (int number = 10; number < 130; ++number) {
        const int party = upTo(2);
        sales::Invoice invoice{double(number), period.from.addDays(upTo(364)), parties[party], "TAX",
                               QString::number(number)};
        for (int lines = 1 + upTo(3); lines > 0; --lines) {
            const double rate = std::array{0.0, 0.25, 5.0, 12.0, 28.0}.at(upTo(4));
            // The braces fix the order of evaluation from left to right, which keeps the draws in
            // the same order. The full rate is given as the third tax, and it is split in two for
            // all parties but O'Brien, who is in another state.
            invoice.lines.push_back(sales::withSplit(sales::withTaxes({"I0000001",
                                                                       "NOS",
                                                                       (1 + upTo(9999)) / 1000.0,
                                                                       upTo(99999) / 100.0,
                                                                       upTo(40) / 4.0,
                                                                       {0, 0, rate}}),
                                                     party != 1));
        }
        sales::saveInvoice(books, invoice, period, TestBooks::stamps());
        // Draws from the first two parties only, so Mehta gets no receipts here, and up to 9000.01
        // each, so that a party may also end up having paid too much.
        accounts::saveReceipt(
            books,
            {double(number), invoice.date, app::account::Cash, parties[upTo(1)], (1 + upTo(900000)) / 100.0},
            period);
    }
    entries.commit();

    const auto expectAgreement = [&] {
        // An invoice is in one of the two registers, so only their sum can match the reports that
        // cover all sales.
        const auto gstr1 = [&](int index) { return total("GSTR1-RD", index) + total("GSTR1-URD", index); };
        EXPECT_EQ(gstr1(5), total("SALEBILLSUMMARY", 5));
        EXPECT_EQ(total("slblreg", 8), total("SALEBILLSUMMARY", 10));
        // Each tax account comes with its column in the GSTR-1 registers and its column in the
        // sales register.
        for (const auto& [account, inGstr1, inRegister] : {std::tuple(app::account::Cgst, 9, 6),
                                                           {app::account::Sgst, 11, 7},
                                                           {app::account::Igst, 7, 8}}) {
            // Without this the comparisons below would also pass if all the sums were zero.
            EXPECT_GT(gstr1(inGstr1), 0);
            EXPECT_EQ(gstr1(inGstr1), total("SALEBILLSUMMARY", inRegister));
            EXPECT_EQ(gstr1(inGstr1),
                      sum("SELECT Sum(VOUCH_AMT) FROM ALEDGER WHERE PARTY_CD = ?", {account}));
        }
        // Only debit balances count: a party that has paid too much owes nothing, and its credit
        // must not reduce what the others owe.
        const Paise owed = sum("SELECT Sum(CL_BAL) FROM ACCOUNT WHERE GROUP_CD = 85 AND CL_BAL > 0");
        EXPECT_EQ(total("ONACRCV", 4), owed);
        EXPECT_EQ(total("accmastclbl", 2), owed);
    };
    expectAgreement();
    // The same checks follow once more, so building the postings anew must give the same figures
    // as saving the entries one by one.
    accounts::repost(books, accounts::ZeroRows::Remove);
    expectAgreement();
}

} // namespace
} // namespace reports
