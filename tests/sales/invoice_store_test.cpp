/*
 * Saves, changes, finds and deletes invoices in a test database and reads the tables back as text,
 * one string for each row. Each test starts with the masters alone, because the fixture is built
 * anew for it. The tests of refusals and failures take a picture of the tables before the attempt
 * and compare it afterwards, so a half-written invoice shows up wherever it left a trace. Passing
 * the recalled number to save replaces a stored invoice; leaving it out enters a new one.
 */
#include "sales/invoice_store.h"

#include "sales_books.h"

#include <gmock/gmock.h>

namespace sales {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class InvoiceStore : public testing::Test {
protected:
    InvoiceStore() { addMasters(books); }

    void save(const Invoice& invoice, std::optional<double> recalledNo = {}) {
        saveInvoice(books, invoice, support::TestBooks::period(), support::TestBooks::stamps(), recalledNo);
    }
    QStringList rows(const QString& sql) { return support::rowsOf(books, sql); }
    // A picture of what an invoice can touch: header, lines, ledger, transporters and balances. Of
    // the ledger only PARTY_CD is read, so the picture can still be taken after a test has dropped
    // another of its columns.
    QStringList everything() {
        return rows("SELECT * FROM SALE") + rows("SELECT * FROM SALEITM") +
               rows("SELECT PARTY_CD FROM ALEDGER ORDER BY PARTY_CD") + rows("SELECT * FROM TRANSMAST") +
               balancesOf(books);
    }

    // Must stay above books, which is bound to it: members are initialised in the order of their
    // declaration.
    support::TestBooks file;
    db::Connection& books = file.books();
};

// The ledger balances: the party's debit of 1170 equals the credits of 1002.49, 0.39 and twice
// 83.56. The party code is stored in capitals and the narration without its outer blanks. An IGST
// row is written even though its amount is 0.
TEST_F(InvoiceStore, WritesHeaderLinesAndLedger) {
    Invoice invoice = sampleInvoice(1);
    invoice.party = "a00001";
    invoice.orderNo = "77/B";
    invoice.narration = " O'NEIL'S ORDER ";
    invoice.creditDays = 30;
    invoice.transport = "ROAD CARRIERS";
    invoice.lrNo = "LR9";
    // Has no quantity, so it is dropped before the lines are numbered: the cable still gets SR_NO
    // 1, and NO_OF_ITEM is 3 + 2.5.
    invoice.lines.insert(invoice.lines.begin(), withTaxes({kRice, "KG", 0, 41}));
    // Shows up as 02/05 in CHLN_DT of this line, while the other line, given no date here, has
    // that of the invoice.
    invoice.lines.back().enteredOn = QDate(2026, 5, 2);
    save(invoice);

    EXPECT_THAT(rows("SELECT PARTY_CD, CASH_CD, ITEM_AMT, TCGSTRT, TSGSTRT, TIGSTRT, ROUND_OFF, NET_AMT, "
                     "NO_OF_ITEM, CHLN_NO, ORDER_DT, TRANS_CD, TRANS_GOV_ID, SALE_CD, GSTPOST FROM SALE"),
                ElementsAre("A00001|A00001|1002.49|83.56|83.56|0|0.39|1170|5.5|0|14/Jun/2026|2|.|X90002|1"));
    const db::Recordset headers = books.query("SELECT * FROM SALE");
    for (const QString& column : headers.columnNames())
        EXPECT_FALSE(headers.at(0)[column].isNull()) << column.toStdString();
    EXPECT_EQ(headers.at(0)["GR_DATE"].date(), invoice.date);

    EXPECT_THAT(rows("SELECT SR_NO, ITEM_CD, AMOUNT, CGSTAMT, NET_AMOUNT, ORDER_NO, GSTPOST, YOUR_REF, "
                     "FORMAT(VOUCH_DT, 'dd/MM'), FORMAT(CHLN_DT, 'dd/MM') FROM SALEITM ORDER BY SR_NO"),
                ElementsAre("1|I0000001|899.99|81|1061.99|77|0|Null|14/06|14/06",
                            "2|I0000002|102.5|2.56|107.62|0|0|Null|14/06|02/05"));
    EXPECT_THAT(rows("SELECT PARTY_CD, VOUCH_TYPE, VOUCH_AMT, PARTY_TCD, PARTY_BL, NARRATION, SUB_DESC "
                     "FROM ALEDGER ORDER BY PARTY_CD"),
                ElementsAre("A00001|D|1170|X90002|1|O'NEIL'S ORDER LR9|30",
                            "X90002|C|1002.49|A00001|1|O'NEIL'S ORDER LR9|Null",
                            "X90015|C|0.39|A00001|1|O'NEIL'S ORDER|Null",
                            "X90061|C|83.56|A00001|Null|O'NEIL'S ORDER|Null",
                            "X90062|C|83.56|A00001|Null|O'NEIL'S ORDER|Null",
                            "X90063|C|0|A00001|Null|O'NEIL'S ORDER|Null"));
}

// The change moves the invoice to another party and from CGST and SGST to IGST, so the old
// postings must be taken back under heads that the new ones do not use. The new balances sum to
// nothing: 118 - 100.10 + 0.12 - 18.02 = 0.
TEST_F(InvoiceStore, ChangingAndDeletingMoveEveryBalance) {
    save(sampleInvoice(1));
    Invoice changed = sampleInvoice(1);
    changed.party = kDistant;
    changed.lines = {withTaxes({kCable, "NOS", 1, 100.1, 0, {0, 0, 18}})};
    save(changed, 1);
    EXPECT_THAT(balancesOf(books),
                ElementsAre("A00002|118", "X90002|-100.1", "X90015|0.12", "X90063|-18.02"));

    deleteInvoice(books, 1);
    EXPECT_THAT(everything(), IsEmpty());
}

// The state is fixed when the invoice is first saved. Saving it again must not take the state from
// the party's master, which may have changed since.
TEST_F(InvoiceStore, KeepsThePlaceOfSupplyThatTheLinesAreTaxedFor) {
    support::addCompanyDetails(books);
    const auto supplied = [&](const Invoice& invoice, std::optional<double> recalledNo = {}) {
        save(invoice, recalledNo);
        return rows("SELECT SUPPLY_ST FROM SALE WHERE VOUCH_NO = " + QString::number(invoice.number));
    };
    const auto moveParty = [&](int state) {
        books.execute("UPDATE ACCOUNT SET STATECD = ? WHERE ACC_CD = ?", {state, kDistant});
    };
    Invoice across = sampleInvoice(1);
    across.party = kDistant;
    across.lines = {withTaxes({kCable, "NOS", 1, 100, 0, {0, 0, 18}})};
    // No line carries tax, so its split fits a party in either state. That is why it can get 24
    // after its stored place is cleared, where the IGST invoice gets 0.
    Invoice untaxed = sampleInvoice(2);
    untaxed.party = kDistant;
    untaxed.lines = {withTaxes({kCable, "NOS", 1, 100})};

    EXPECT_THAT(supplied(across), ElementsAre("27"));
    EXPECT_THAT(supplied(untaxed), ElementsAre("27"));
    moveParty(24);
    EXPECT_THAT(supplied(across, 1), ElementsAre("27"));
    EXPECT_THAT(supplied(untaxed, 2), ElementsAre("27")) << "lines without tax keep the place too";

    // Stored before the place was kept: across states to a party that is now in the company's state agrees
    // with no state that the books know.
    books.execute("UPDATE SALE SET SUPPLY_ST = 0");
    EXPECT_THAT(supplied(across, 1), ElementsAre("0"));
    EXPECT_THAT(supplied(untaxed, 2), ElementsAre("24"));
}

// Each case starts from an invoice that could be saved and spoils one thing, so the field named in
// the refusal can come from nothing else. The comparison at the end covers all the cases at once:
// none of them may leave a row behind.
TEST_F(InvoiceStore, RefusesWhatEnterWouldRefuse) {
    save(sampleInvoice(1));
    const QStringList before = everything();
    // The last member may be left out of a case and is then empty, which stands for a new invoice.
    // A code such as A0000_ would match a stored party if it were compared as a pattern.
    const struct {
        const char* name;
        void (*spoil)(Invoice&);
        Field field;
        std::optional<double> recalledNo;
    } cases[] = {
        {"number taken", [](Invoice& i) { i.number = 1; }, Field::VoucherNo},
        {"no number", [](Invoice& i) { i.number = 0; }, Field::VoucherNo},
        {"broken number", [](Invoice& i) { i.number = 2.5; }, Field::VoucherNo},
        {"not the one recalled", [](Invoice& i) { i.number = 1; }, Field::VoucherNo, 2},
        {"no date", [](Invoice& i) { i.date = {}; }, Field::Date},
        {"date after the period", [](Invoice& i) { i.date = QDate(2027, 4, 1); }, Field::Date},
        {"party by wildcard", [](Invoice& i) { i.party = "A0000_"; }, Field::Party},
        {"unknown consignee", [](Invoice& i) { i.consignee = "A00099"; }, Field::Consignee},
        {"blank bill number", [](Invoice& i) { i.billNo = " "; }, Field::BillNo},
        {"bill number taken", [](Invoice& i) { i.billNo = " 1", i.billType = "tax"; }, Field::BillNo},
        {"item deleted meanwhile", [](Invoice& i) { i.lines.back().itemCode = "I0000009"; }, Field::Lines},
        {"only a line that is dropped",
         [](Invoice& i) {
             // A quantity of 0 drops the line, and an invoice with no line left is refused like
             // one without lines.
             i.lines = {{kCable, "NOS", 0, 5}};
         },
         Field::Lines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Invoice invoice = sampleInvoice(2);
        c.spoil(invoice);
        try {
            save(invoice, c.recalledNo);
            ADD_FAILURE() << "saved";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.field(), c.field);
        }
    }
    EXPECT_EQ(everything(), before);
}

// A line below zero lowers an invoice, as goods taken back on it do; but an invoice below zero is owed by
// nobody, and would lower the party's balance.
TEST_F(InvoiceStore, RefusesAnInvoiceBelowZeroAndKeepsALineThatLowersOne) {
    // -500 and twice -45 of tax make the -590.00 of the message.
    Invoice invoice = sampleInvoice(1);
    invoice.lines = {withTaxes({kCable, "NOS", -5, 100, 0, {9, 9, 0}})};
    const QStringList before = everything();
    try {
        save(invoice);
        ADD_FAILURE() << "saved";
    } catch (const Refusal& refusal) {
        EXPECT_EQ(refusal.field(), Field::Lines);
        EXPECT_EQ(refusal.message(), "The invoice comes to -590.00, below zero, and cannot be saved.");
    }
    EXPECT_EQ(everything(), before);

    // With 600 in front of the -500, the goods come to 100, CGST to 54 - 45 = 9 and the bill to
    // 118.
    invoice.lines.insert(invoice.lines.begin(), withTaxes({kCable, "NOS", 6, 100, 0, {9, 9, 0}}));
    save(invoice);
    EXPECT_THAT(rows("SELECT ITEM_AMT, TCGSTRT, NET_AMT FROM SALE"), ElementsAre("100|9|118"));
}

TEST_F(InvoiceStore, RefusesLinesOfTwoSplitsNamingTheFirstThatDiffers) {
    const InvoiceLine across = withTaxes({kCable, "NOS", 1, 100, 0, {0, 0, 18}});
    const InvoiceLine both = withTaxes({kCable, "NOS", 1, 100, 0, {9, 0, 9}});
    const InvoiceLine dropped = withTaxes({kCable, "NOS", 0, 100, 0, {0, 0, 18}});
    const InvoiceLine exempt = withTaxes({kRice, "KG", 1, 41});
    const InvoiceLine within = sampleInvoice(1).lines.front();
    const struct {
        InvoiceLines lines;
        const char* message;
    } cases[] = {
        {{dropped, exempt, within, across, both},
         "Line 4 Is Taxed As IGST But Line 3 As CGST + SGST. Pl. Tax Every Line Alike"},
        {{across, both}, "Line 2 Is Taxed As CGST + SGST With IGST. Pl. Tax Every Line Alike"},
        {{exempt,
          [&] {
              // Only the amount of tax is changed and the rates stay at 9 and 9, so the split has
              // to be judged by the amounts as well.
              InvoiceLine overtyped = within;
              overtyped.taxes.integrated = 1;
              return overtyped;
          }()},
         "Line 2 Is Taxed As CGST + SGST With IGST. Pl. Tax Every Line Alike"},
    };
    for (const auto& c : cases) {
        Invoice invoice = sampleInvoice(1);
        invoice.lines = c.lines;
        try {
            save(invoice);
            ADD_FAILURE() << "saved";
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.field(), Field::Lines);
            EXPECT_EQ(refusal.message(), c.message);
        }
    }
    EXPECT_THAT(everything(), IsEmpty());
}

// Both the change and the deletion fail at the ledger, when other tables may already have been
// written. The change also names a new transporter, whose row must vanish with the rest.
TEST_F(InvoiceStore, AFailureAtTheLastStepChangesNothing) {
    save(sampleInvoice(1));
    const QStringList before = everything();
    books.execute("ALTER TABLE ALEDGER DROP COLUMN VOUCH_TYPE");

    Invoice changed = sampleInvoice(1);
    changed.lines.pop_back();
    changed.transport = "ROAD CARRIERS";
    EXPECT_THROW(save(changed, 1), db::Error);
    EXPECT_THROW(deleteInvoice(books, 1), db::Error);
    EXPECT_EQ(everything(), before);
}

// The stray row has the number of the invoice being saved, so it would be taken for one of its
// lines if the work table were not cleared or filtered first.
TEST_F(InvoiceStore, IgnoresWhatAnotherCopyLeftInTheWorkTable) {
    books.insert("T_SLITM", {{"VOUCH_NO", 1}, {"BOOK_CD", "SA"}, {"SR_NO", 9}, {"QUANTITY", 4}});
    save(sampleInvoice(1));
    EXPECT_THAT(rows("SELECT SR_NO FROM SALEITM ORDER BY SR_NO"), ElementsAre("1", "2"));
}

// Voucher numbers go on from the highest, not the latest: after 1, 2, 10 and 4 comes 11. Bill
// numbers go on from the last of their own type but must be free among all types, compared without
// regard to case or outer blanks.
TEST_F(InvoiceStore, NumbersCountOnAndBillNumbersAreUniqueInTheYear) {
    EXPECT_EQ(nextVoucherNo(books), 1);
    const auto saveAs = [this](int number, const QString& type, const QString& billNo) {
        Invoice invoice = sampleInvoice(number);
        invoice.billType = type;
        invoice.billNo = billNo;
        save(invoice);
    };
    for (const auto& [number, type, billNo] :
         {std::tuple{1, "TAX", "1"}, {2, "TAX", "2"}, {10, "EXPORT", "E/009"}, {4, "TAX", "3"}})
        saveAs(number, type, billNo);
    EXPECT_EQ(nextVoucherNo(books), 11);
    EXPECT_EQ(nextBillNo(books, "TAX"), "4");
    EXPECT_EQ(nextBillNo(books, "EXPORT"), "E/010");
    EXPECT_EQ(nextBillNo(books, "CASH"), "4") << "the numbers of another type are skipped";

    // The refused attempts do not use up voucher number 11, which is saved right after them.
    for (const char* taken : {"2", " e/009", "3"})
        EXPECT_THROW(saveAs(11, "CASH", taken), Refusal) << taken;
    // Takes the number that TAX would have come to next, so TAX has to step over it to 5.
    saveAs(11, "CASH", "4");
    EXPECT_EQ(nextBillNo(books, "TAX"), "5");
    saveAs(12, "CASH", "C1");
    EXPECT_EQ(nextBillNo(books, "CASH"), "C2") << "a series of its own is carried on";

    // Fills bill numbers 5 to 44. RETAIL has none of its own, starts at 1 and must pass all of
    // them.
    for (int number = 20; number < 60; ++number)
        saveAs(number, "TAX", QString::number(number - 15));
    EXPECT_EQ(nextBillNo(books, "RETAIL"), "45") << "far from where it starts";
}

TEST_F(InvoiceStore, AnInvoiceStoredWithASharedBillNumberKeepsIt) {
    save(sampleInvoice(1));
    Invoice cash = sampleInvoice(2);
    cash.billType = "CASH";
    save(cash);
    // Written straight into the table, since saving would refuse a number that is already taken.
    books.execute("UPDATE SALE SET BILL_NO = '1' WHERE VOUCH_NO = 2");

    cash.billNo = "1";
    cash.narration = "CHANGED";
    save(cash, 2);
    EXPECT_THAT(rows("SELECT VOUCH_NO, BL_TYPE, BILL_NO, NARRATION FROM SALE ORDER BY VOUCH_NO"),
                ElementsAre("1|TAX|1|", "2|CASH|1|CHANGED"));
    EXPECT_EQ(findInvoice(books, 2).value_or(SavedInvoice{}).billNo, "1");

    // The shared number is tolerated only while the invoice keeps its type as well. With a new
    // type it is checked like a new number.
    cash.billType = "TAX";
    EXPECT_THROW(save(cash, 2), Refusal) << "nor is it taken into another series";
}

TEST_F(InvoiceStore, FindsOnlyGstInvoicesAndKeepsLinesOfDeletedItems) {
    save(sampleInvoice(1));
    books.execute("DELETE FROM ITEM WHERE ITEM_CD = ?", {kCable});
    // A missing invoice becomes an empty one here, so the test fails on the count of lines instead
    // of reading an empty optional.
    const SavedInvoice found = findInvoice(books, 1).value_or(SavedInvoice{});
    ASSERT_EQ(found.lines.size(), 2);
    EXPECT_EQ(found.lines[0].itemName, "");
    EXPECT_EQ(found.lines[1].itemName, "BASMATI RICE");
    EXPECT_EQ(found.totals, totalsOf(found.lines));

    books.execute("UPDATE SALE SET GSTPOST = 0");
    EXPECT_FALSE(findInvoice(books, 1));
    EXPECT_FALSE(hasInvoices(books));
}

// Invoice 1 has the latest date, 8 is in another unit and 9 is another party's. That leaves 1, 7,
// 6, 5, 4, 3 and 2 by date, and the limit of six cuts off 2.
TEST_F(InvoiceStore, RateHistoryIsThePartysLastSixSalesInTheUnit) {
    for (int number = 1; number <= 9; ++number) {
        Invoice invoice = sampleInvoice(number);
        invoice.date = QDate(2026, 6, number == 1 ? 30 : number);
        invoice.party = number == 9 ? kDistant : kLocal;
        invoice.lines[0].unit = number == 8 ? "BOX" : "NOS";
        save(invoice);
    }
    const auto history = [this] {
        QStringList numbers;
        for (const db::Row& sale : rateHistory(books, kLocal, kCable, "NOS"))
            numbers << sale["VOUCH_NO"].text();
        return numbers;
    };
    EXPECT_THAT(history(), ElementsAre("1", "7", "6", "5", "4", "3"));

    // An item with many sales is searched for by another road.
    Invoice bulk = sampleInvoice(10);
    bulk.party = kDistant;
    // The line is copied first because assign overwrites the very element that it would otherwise
    // be reading from.
    bulk.lines.assign(1000, InvoiceLine(bulk.lines.front()));
    save(bulk);
    EXPECT_THAT(history(), ElementsAre("1", "7", "6", "5", "4", "3"));
}

// Names are compared without case or outer blanks, so the second spelling finds the code of the
// first. A blank name gets code 0 and adds no row of its own.
TEST_F(InvoiceStore, TransportersGetTheNextCodeOnce) {
    EXPECT_EQ(SaveTransport(books, " ").code, 0);
    EXPECT_EQ(SaveTransport(books, " D'SOUZA ").code, 2);
    EXPECT_EQ(SaveTransport(books, "d'souza").code, 2);
    // 32767 is the largest signed 16-bit number; the code after it must not wrap round.
    books.insert("TRANSMAST", {{"TRANS_ID", 32767}, {"TRANSNAME", "RAIL"}});
    EXPECT_EQ(SaveTransport(books, "SEA").code, 32768);
    EXPECT_THAT(rows("SELECT TRANSNAME FROM TRANSMAST ORDER BY TRANS_ID"),
                ElementsAre("LOCAL", "D'SOUZA", "RAIL", "SEA"));
}

} // namespace
} // namespace sales
