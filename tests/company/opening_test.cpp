#include "accounts/ledger_fixture.h"
#include "company/blank_files.h"
#include "company/opening.h"
#include "db/damaged_file.h"
#include "schema/attempt.h"
#include "support/printers.h"
#include "support/test_books.h"

#include <QFile>

namespace {

using company::OpeningStep;
using support::rowsOf;
using support::TestBooks;
using testing::ElementsAre;

/// A year on the company list with a party, a receipt and an invoice; its ledger has never been posted.
class Opening : public testing::Test {
protected:
    Opening() {
        list.create(folder.filePath("comp.mdb"), TestBooks::password());
        company::buildCompanyList(list);
        books.create(folder.filePath("SMPL.MDB"), TestBooks::password());
        company::buildBlankBooks(books);
        books.close();
        year = companies.addCompany("ASHA", 2026);

        books.open(companies.pathOf(year), TestBooks::password());
        support::addParty(books, {.code = "A00001", .name = "SHAH STORES"});
        books.insert("RPTPAY", {{"VOUCH_NO", 1},
                                {"VOUCH_DT", QDate(2026, 5, 1)},
                                {"BOOK_CD", "RC"},
                                {"CSHBNK_CD", "X90005"},
                                {"PARTY_CD", "A00001"},
                                {"AMOUNT", 500}});
        books.insert("SALE", {{"VOUCH_NO", 1},
                              {"VOUCH_DT", QDate(2026, 5, 2)},
                              {"BOOK_CD", "SA"},
                              {"BILL_NO", "1"},
                              {"PARTY_CD", "A00001"},
                              {"SALE_CD", "X90002"},
                              {"GSTPOST", 1},
                              {"ITEM_AMT", 1000},
                              {"TCGSTRT", 90},
                              {"TSGSTRT", 90},
                              {"NET_AMT", 1180}});
        books.insert("SPSFILE", {{"VOUCH_NO", company::kFirstInUseRow}, {"VOUCH_FLAG", 1}});
        books.close();
    }

    /// Opens the year as the company window does, and notes each step as it comes.
    std::optional<company::OpenedYear> open(const std::function<void(OpeningStep)>& starting = {}) {
        return company::openYear(companies, year, books, TestBooks::password(),
                                 {.starting = [&](OpeningStep step) {
                                     steps.push_back(step);
                                     if (starting)
                                         starting(step);
                                 }});
    }
    QString path() const { return companies.pathOf(year); }
    void fromOutside(const QString& sql) { support::writeFromOutside(path(), sql); }
    /// The ledger and the balances, to the last bit.
    QStringList posted() {
        db::Connection reader;
        reader.open(path(), TestBooks::password());
        return support::exactBooks(reader);
    }
    QByteArray contents() const {
        QFile file(companies.pathOf(year));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    db::Connection list;
    db::Connection books;
    company::CompanyList companies{list, folder.path()};
    company::CompanyYear year;
    std::vector<OpeningStep> steps;
};

// What each step has done as the next comes: the read-ahead has every page that the opening writes at hand,
// so that damage on the disk after it is no longer met; the flags are cleared before the default rows come,
// the system accounts that a new year lacks are there before the posting, which gives them their balances,
// and all of it has lasted before the main window shows.
TEST_F(Opening, TakesItsStepsInTheirOrder) {
    QStringList seen;
    const auto look = [&](OpeningStep step) {
        if (step == OpeningStep::InUseFlags)
            support::damageTable(path(), TestBooks::password(), "ACCOUNT");
        if (!books.isOpen())
            return seen << "closed", void();
        db::Connection outside;
        outside.open(path(), TestBooks::password());
        const auto count = [](db::Connection& of, const char* sql) { return of.scalar(sql).text(); };
        seen << QString("flag %1, system accounts %2, ledger rows %3, lasting %4")
                    .arg(count(books, "SELECT VOUCH_FLAG FROM SPSFILE WHERE VOUCH_NO = 221"),
                         count(books, "SELECT COUNT(*) FROM ACCOUNT WHERE ACC_CD = 'X90002'"),
                         count(books, "SELECT COUNT(*) FROM ALEDGER"),
                         step >= OpeningStep::MainWindow ? count(outside, "SELECT COUNT(*) FROM ALEDGER")
                                                         : "-");
    };
    ASSERT_TRUE(open(look));
    EXPECT_THAT(steps, ElementsAre(OpeningStep::Hold, OpeningStep::ReadAhead, OpeningStep::InUseFlags,
                                   OpeningStep::DefaultRows, OpeningStep::Posting, OpeningStep::MainWindow,
                                   OpeningStep::Leftovers, OpeningStep::SpreadsheetEngine));
    EXPECT_THAT(seen, ElementsAre("closed", "flag 1, system accounts 0, ledger rows 0, lasting -",
                                  "flag 1, system accounts 0, ledger rows 0, lasting -",
                                  "flag 0, system accounts 0, ledger rows 0, lasting -",
                                  "flag 0, system accounts 1, ledger rows 0, lasting -",
                                  "flag 0, system accounts 1, ledger rows 6, lasting 6",
                                  "flag 0, system accounts 1, ledger rows 6, lasting 6",
                                  "flag 0, system accounts 1, ledger rows 6, lasting 6"));
    EXPECT_THAT(rowsOf(books, "SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY ACC_CD"),
                ElementsAre("A00001|680", "X90002|-1000", "X90005|500", "X90061|-90", "X90062|-90"));
}

// A ledger whose structure rules out the posting's writes in bulk, which end the whole transaction as they
// fail: the year opens all the same, with the rest of what the opening does, and the ledger left out.
TEST_F(Opening, APostingThatEndsTheTransactionIsLeftOutAndTheRestIsDone) {
    books.open(path(), TestBooks::password());
    books.execute("ALTER TABLE ALEDGER DROP COLUMN SUB_DESC");
    books.close();
    const std::optional<company::OpenedYear> opened = open();
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->warnings.size(), 1);
    EXPECT_TRUE(opened->warnings[0].endsWith("\nThe ledger could not be posted, and stands as it was."))
        << opened->warnings[0].toStdString();
    EXPECT_THAT(steps, ElementsAre(OpeningStep::Hold, OpeningStep::ReadAhead, OpeningStep::InUseFlags,
                                   OpeningStep::DefaultRows, OpeningStep::Posting, OpeningStep::InUseFlags,
                                   OpeningStep::DefaultRows, OpeningStep::Posting, OpeningStep::MainWindow,
                                   OpeningStep::Leftovers, OpeningStep::SpreadsheetEngine));
    books.close();
    db::Connection reader;
    reader.open(path(), TestBooks::password());
    EXPECT_THAT(rowsOf(reader, "SELECT VOUCH_FLAG FROM SPSFILE WHERE VOUCH_NO = 221"), ElementsAre("0"));
    EXPECT_THAT(rowsOf(reader, "SELECT ACC_NAME FROM ACCOUNT WHERE ACC_CD = 'X90002'"),
                ElementsAre("SALES A/C"));
    EXPECT_THAT(rowsOf(reader, "SELECT COUNT(*) FROM ALEDGER"), ElementsAre("0"));
}

/// A structure that rules out a step which writes, without ending the opening's transaction, and what the
/// operator is told of it once the year is open: nothing where the step is no more than upkeep.
struct Misshapen {
    const char* name;
    const char* sql;
    const char* told;
    /// What the year has, once open, of the flag, the ledger and the system accounts.
    const char* has;
};

void PrintTo(const Misshapen& value, std::ostream* out) {
    *out << value.name;
}

class MisshapenBooks : public Opening, public testing::WithParamInterface<Misshapen> {};

// Every other step is done, and the year opens, for the way to mend the books lies in the main window.
TEST_P(MisshapenBooks, OpenWithTheOtherStepsDone) {
    books.open(path(), TestBooks::password());
    books.execute(GetParam().sql);
    books.close();
    const std::optional<company::OpenedYear> opened = open();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->warnings.join("\n"), GetParam().told);
    const auto count = [&](const char* sql) { return books.scalar(sql).text(); };
    QString flag = "none";
    schema::attempt([&] { flag = count("SELECT VOUCH_FLAG FROM SPSFILE WHERE VOUCH_NO = 221"); });
    EXPECT_EQ(QString("flag %1, ledger rows %2, system accounts %3")
                  .arg(flag, count("SELECT COUNT(*) FROM ALEDGER"),
                       count("SELECT COUNT(*) FROM ACCOUNT WHERE ACC_CD = 'X90002'")),
              GetParam().has);
}

INSTANTIATE_TEST_SUITE_P(
    ByAnotherProgram, MisshapenBooks,
    testing::ValuesIn(std::initializer_list<Misshapen>{
        {"ParametersWithoutTheirFlag", "ALTER TABLE SPSFILE DROP COLUMN VOUCH_FLAG", "",
         "flag none, ledger rows 6, system accounts 1"},
        {"AccountsWithoutNames", "ALTER TABLE ACCOUNT DROP COLUMN ACC_NAME",
         "There is no column ACC_NAME.\nThe ledger could not be posted, and stands as it was.",
         "flag 0, ledger rows 0, system accounts 1"},
    }),
    testing::PrintToStringParamName());

/// What another program wrote, and what the operator is told of it once the year is open.
struct Unpostable {
    const char* name;
    const char* sql;
    const char* told;
};

void PrintTo(const Unpostable& value, std::ostream* out) {
    *out << value.name;
}

class UnpostableBooks : public Opening, public testing::WithParamInterface<Unpostable> {};

// The year opens, with the rest of what the opening does, and with the ledger and the balances as they were;
// the operator is told which voucher or account to mend, and once it is mended the next opening posts it.
TEST_P(UnpostableBooks, OpenWithTheLedgerAsItWasAndAWordOfWhatToMend) {
    ASSERT_TRUE(open());
    books.close();
    const QStringList before = posted();
    fromOutside(GetParam().sql);
    fromOutside("UPDATE SPSFILE SET VOUCH_FLAG = 1 WHERE VOUCH_NO = 221");

    const std::optional<company::OpenedYear> opened = open();
    ASSERT_TRUE(opened);
    EXPECT_THAT(opened->warnings,
                ElementsAre(QString(GetParam().told) +
                            "\nThe ledger and the balances stand as they were until this is mended: correct "
                            "the voucher or the account and save it, or delete the voucher, and the next "
                            "opening or posting takes it."));
    EXPECT_EQ(books.scalar("SELECT VOUCH_FLAG FROM SPSFILE WHERE VOUCH_NO = 221").number(), 0);
    books.close();
    EXPECT_EQ(posted(), before);
}

INSTANTIATE_TEST_SUITE_P(
    WrittenByAnotherProgram, UnpostableBooks,
    testing::ValuesIn(std::initializer_list<Unpostable>{
        {"InvoiceAmount", "UPDATE SALE SET NET_AMT = 'abc'",
         "Voucher 1 of book SA (bill No. 1) cannot be posted: its NET_AMT holds \"abc\", which is not an "
         "amount."},
        {"OpeningBalance", "UPDATE ACCOUNT SET OP_BAL = 'abc' WHERE ACC_CD = 'A00001'",
         "The balance of account A00001 (SHAH STORES) cannot be worked out: its OP_BAL holds \"abc\", which "
         "is not an amount."},
        {"ClearingDate", "UPDATE RPTPAY SET CHQ_CLG_DT = 'soon'",
         "Voucher 1 of book RC (bill No. none) cannot be posted: its CHQ_CLG_DT holds \"soon\", which is "
         "not a date."},
        {"SumBeyondTheBooks",
         "UPDATE SALE SET NET_AMT = 9e12, ITEM_AMT = 9e12, TCGSTRT = 0, TSGSTRT = 0;"
         "INSERT INTO SALE (VOUCH_NO, VOUCH_DT, BOOK_CD, BILL_NO, PARTY_CD, SALE_CD, GSTPOST, ITEM_AMT, "
         "TCGSTRT, TSGSTRT, TIGSTRT, ROUND_OFF, NET_AMT) "
         "SELECT 2, VOUCH_DT, BOOK_CD, '2', PARTY_CD, SALE_CD, 1, ITEM_AMT, 0, 0, 0, 0, NET_AMT FROM SALE",
         "The balance of account A00001 (SHAH STORES) cannot be worked out: it would come to "
         "17999999999500.00, more than the books keep.\nThe balance of account X90002 (SALES A/C) cannot be "
         "worked out: it would come to -18000000000000.00, more than the books keep."},
        {"Several",
         "UPDATE SALE SET NET_AMT = 'abc'; UPDATE ACCOUNT SET OP_BAL = 'x'; UPDATE RPTPAY SET AMOUNT = NULL",
         "Voucher 1 of book RC (bill No. none) cannot be posted: its AMOUNT is empty.\n"
         "Voucher 1 of book SA (bill No. 1) cannot be posted: its NET_AMT holds \"abc\", which is not an "
         "amount.\n"
         "The balance of account A00001 (SHAH STORES) cannot be worked out: its OP_BAL holds \"x\", which is "
         "not an amount.\n"
         "The balance of account X90002 (SALES A/C) cannot be worked out: its OP_BAL holds \"x\", which is "
         "not an amount.\n"
         "The balance of account X90004 (SALES TAX A/C) cannot be worked out: its OP_BAL holds \"x\", which "
         "is not an amount.\n"
         "And 7 more."},
    }),
    testing::PrintToStringParamName());

// Whichever of the vouchers' pages is damaged, the operator is told that the file is, and nothing is written.
TEST_F(Opening, ADamagedPageOfTheVouchersIsToldAsDamage) {
    ASSERT_TRUE(open());
    books.close();
    fromOutside("VACUUM");
    const int firstNew = support::pageCount(path(), TestBooks::password()) + 1;
    // Each invoice on a page of its own.
    QString invoices;
    for (int number = 2; number <= 5; ++number)
        invoices +=
            QString("INSERT INTO SALE (VOUCH_NO, VOUCH_DT, BOOK_CD, BILL_NO, PARTY_CD, SALE_CD, GSTPOST,"
                    " ITEM_AMT, TCGSTRT, TSGSTRT, TIGSTRT, ROUND_OFF, NET_AMT, NARRATION)"
                    " SELECT %1, VOUCH_DT, BOOK_CD, '%1', PARTY_CD, SALE_CD, 1, ITEM_AMT, TCGSTRT,"
                    " TSGSTRT, 0, 0, NET_AMT, hex(zeroblob(1500)) FROM SALE WHERE VOUCH_NO = 1;")
                .arg(number);
    fromOutside(invoices);
    const int lastNew = support::pageCount(path(), TestBooks::password());
    ASSERT_GE(lastNew - firstNew, 3);
    const QByteArray sound = support::bytesOf(path());
    for (int page = firstNew; page <= lastNew; ++page) {
        support::damagePage(path(), page);
        const QByteArray damaged = support::bytesOf(path());
        try {
            open();
            ADD_FAILURE() << "page " << page << " was not met";
        } catch (const values::Error& error) {
            EXPECT_EQ(error.message(), "M00126.mdb is damaged. Nothing in it was changed, and nothing more "
                                       "will be saved to it. Leave the program and restore your backup copy "
                                       "of the program's folder.")
                << "page " << page;
        }
        EXPECT_EQ(support::bytesOf(path()), damaged);
        support::writeBytes(path(), sound);
    }
}

// A backup tool, and the damage that a later step might meet, find the file as it was: the default rows and
// the ledger are there already, and every in-use flag is clear.
TEST_F(Opening, ASoundYearThatNobodyChangedOpensWithoutAWrite) {
    ASSERT_TRUE(open());
    books.close();
    const QByteArray opened = contents();
    ASSERT_TRUE(open());
    books.close();
    EXPECT_EQ(contents(), opened);
    EXPECT_FALSE(QFile::exists(folder.filePath("M00126.inuse")));
}

TEST_F(Opening, AYearThatAnotherCopyHoldsIsNotOpened) {
    db::Connection otherCopy;
    otherCopy.open(companies.pathOf(year), TestBooks::password(), db::Connection::Use::Sole);
    const QByteArray before = contents();
    try {
        open();
        ADD_FAILURE() << "It opened.";
    } catch (const values::Error& error) {
        EXPECT_EQ(error.message(),
                  "The year 2026-2027 of ASHA is open in another copy of the program on this "
                  "computer. Work in it there, or open another year here.");
    }
    EXPECT_THAT(steps, ElementsAre(OpeningStep::Hold));
    EXPECT_FALSE(books.isOpen());
    EXPECT_EQ(contents(), before);

    otherCopy.close();
    EXPECT_TRUE(open());
}

} // namespace
