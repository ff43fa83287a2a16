#include "company/blank_files.h"
#include "company/opening.h"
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
        books.close();
    }

    /// Opens the year as the company window does, and notes each step as it comes.
    bool open() {
        bool noLockFile = false;
        return company::openYear(companies, year, books, TestBooks::password(), noLockFile,
                                 {.starting = [this](OpeningStep step) { steps.push_back(step); }});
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

// The system accounts that a new year lacks are there before the posting, which gives them their balances.
TEST_F(Opening, TakesItsStepsInTheirOrder) {
    ASSERT_TRUE(open());
    EXPECT_THAT(steps, ElementsAre(OpeningStep::Hold, OpeningStep::ReadAhead, OpeningStep::InUseFlags,
                                   OpeningStep::DefaultRows, OpeningStep::Posting, OpeningStep::MainWindow,
                                   OpeningStep::Leftovers, OpeningStep::SpreadsheetEngine));
    EXPECT_THAT(rowsOf(books, "SELECT ACC_CD, CL_BAL FROM ACCOUNT WHERE CL_BAL <> 0 ORDER BY ACC_CD"),
                ElementsAre("A00001|680", "X90002|-1000", "X90005|500", "X90061|-90", "X90062|-90"));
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
