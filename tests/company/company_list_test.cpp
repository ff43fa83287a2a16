/*
 * Checks that the company list in comp.mdb and the books files beside it stay in step as years are
 * created, renamed, deleted, taken back and opened. The fixture builds the list and SMPL.MDB,
 * without which no year can be added, in a temporary folder that is new for each test. The tests
 * act through companies, then compare the rows of compny with the file names in the folder, so
 * that a row without its file shows. One connection, books, serves whichever year is open, and is
 * closed before another is opened.
 */
#include "company/blank_files.h"
#include "company/company_list.h"
#include "company/defaults.h"
#include "company/details.h"
#include "company/opening.h"
#include "db/other_program.h"
#include "platform/db/lock_file.h"
#include "support/printers.h"
#include "support/test_books.h"

#include <QDir>

#include <sys/resource.h>

#include <csignal>

namespace {

using company::CompanyYear;
using support::rowsOf;
using support::TestBooks;
using testing::ElementsAre;
using testing::IsEmpty;

class Companies : public testing::Test {
protected:
    Companies() {
        list.create(folder.filePath("comp.mdb"), TestBooks::password());
        company::buildCompanyList(list);
        books.create(folder.filePath("SMPL.MDB"), TestBooks::password());
        company::buildBlankBooks(books);
        books.close();
    }

    /// Whether the year was held alone.
    bool open(const CompanyYear& year) {
        // value() throws if the year did not open at all, so false means that it opened without
        // being held alone. books stays open for the caller to read and close.
        return company::openYear(companies, year, books, TestBooks::password(), {}).value().heldAlone;
    }

    // A failed ASSERT ends this helper but not the test that called it.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // QDir matches and sorts names without regard to case unless told otherwise, so M* finds
    // m00120.MDB too, and leaves out comp.mdb and SMPL.MDB.
    QStringList yearFiles() const { return QDir(folder.path()).entryList({"M*"}); }
    QStringList listed() { return rowsOf(list, "SELECT DATANM, comp_name, fromyr, toyr FROM compny"); }

    // Declared first and so destroyed last, after the connections to files in it. companies is
    // built from both list and folder, and has to stay below them.
    QTemporaryDir folder;
    db::Connection list;
    db::Connection books;
    company::CompanyList companies{list, folder.path()};
};

TEST(FinancialYear, BeginsInApril) {
    EXPECT_EQ(company::financialYearOf(QDate(2027, 3, 31)), 2026);
    EXPECT_EQ(company::financialYearOf(QDate(2027, 4, 1)), 2027);
}

TEST_F(Companies, EachYearIsARowAndAFile) {
    // The blanks around the name are dropped. The file name joins the company's code and the last
    // two digits of the year: M001 and 2026 give M00126.
    const CompanyYear first = companies.addCompany(" ASHA ", 2026);
    const CompanyYear other = companies.addCompany("BINA", 2025);
    const CompanyYear next = companies.addYear(first, companies.nextYearOf("M001"));
    EXPECT_THAT(companies.years(), ElementsAre(next, first, other));
    EXPECT_THAT(yearFiles(), ElementsAre("M00126.mdb", "M00127.mdb", "M00225.mdb"));

    // Both rows of M001 take the new name and M002 keeps its own. The apostrophe would end an SQL
    // string early if it were not escaped.
    company::renameCompany(list, "M001", "D'SA");
    EXPECT_THAT(listed(),
                ElementsAre("M00126|D'SA|2026|2027", "M00225|BINA|2025|2026", "M00127|D'SA|2027|2028"));
}

TEST_F(Companies, CreatingNeverOverwritesAFileNorLeavesARowWithoutOne) {
    // No row lists this file, yet it uses up the code M001, even for another year and in another
    // case, so ASHA becomes M002.
    write("m00120.MDB", "lost books");
    const CompanyYear year = companies.addCompany("ASHA", 2026);
    write("m00227.MDB", "lost books");

    // Refused in turn: 2026 is listed already, 2027 would land on m00227.MDB, 26 is not a full
    // year, and a name of blanks is no name.
    EXPECT_THROW(companies.addYear(year, 2026), values::Error);
    EXPECT_THROW(companies.addYear(year, 2027), values::Error);
    EXPECT_THROW(companies.addYear(year, 26), values::Error);
    EXPECT_THROW(companies.addCompany("  ", 2026), values::Error);
    QFile::remove(folder.filePath("SMPL.MDB"));
    EXPECT_THROW(companies.addYear(year, 2028), values::Error);

    EXPECT_THAT(listed(), ElementsAre("M00226|ASHA|2026|2027"));
    EXPECT_THAT(yearFiles(), ElementsAre("m00120.MDB", "M00226.mdb", "m00227.MDB"));
    EXPECT_EQ(QFile(folder.filePath("m00227.MDB")).size(), 10);
}

TEST_F(Companies, ADiskWithRoomForHalfAYearGetsNoneOfIt) {
    rlimit usual{};
    ::getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered; with the hard limit as it was, the usual one can be put back
    // afterwards.
    const rlimit half{static_cast<rlim_t>(QFile(folder.filePath("SMPL.MDB")).size() / 2), usual.rlim_max};
    // A write past the limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &half);
    // Kept until the usual limit is back, as the lowered one holds for every file that the process
    // writes.
    QString complaint;
    try {
        companies.addCompany("ASHA", 2026);
    } catch (const values::Error& error) {
        complaint = error.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_THAT(complaint, Says("No space left"));
    EXPECT_THAT(yearFiles() + listed(), IsEmpty());
}

TEST_F(Companies, DeletingMovesTheFileAsideUnlessItIsInUse) {
    const CompanyYear year = companies.addCompany("ASHA", 2026);
    companies.open(year, books, TestBooks::password());
    // This party marks the file, so that the end of the test can tell it from later years of the
    // same name.
    support::addParty(books, {"A00001", "KEPT"});
    EXPECT_THROW(companies.remove(year), values::Error);
    EXPECT_THAT(companies.years(), ElementsAre(year));
    books.close();

    {
        // Another copy that holds the year, whatever became of its lock file.
        const db::SoleUse otherCopy(companies.pathOf(year));
        EXPECT_THROW(companies.remove(year), values::Error);
        EXPECT_THAT(companies.years(), ElementsAre(year));
    }

    {
        const support::OtherProgram otherProgram(db::lockFilePath(companies.pathOf(year)));
        EXPECT_THROW(companies.remove(year), values::Error);
        EXPECT_THAT(companies.years(), ElementsAre(year));
        EXPECT_TRUE(otherProgram.holdsTheNamedFile());
    }

    // What a program that ended left behind holds nobody back, and stays where it is.
    write("M00126.ldb", "left by a crash");
    const QString aside = companies.remove(year);
    EXPECT_THAT(yearFiles(), ElementsAre("M00126.ldb"));
    ASSERT_TRUE(QFile::remove(folder.filePath("M00126.ldb")));
    // With its row and file gone, M00126 is given out again. The second file set aside needs a
    // path of its own, or it would replace the first.
    EXPECT_NE(companies.remove(companies.addCompany("ASHA", 2026)), aside);
    books.open(aside, TestBooks::password());
    EXPECT_THAT(rowsOf(books, "SELECT ACC_NAME FROM ACCOUNT"), ElementsAre("KEPT"));

    // A listed year whose file has vanished can still be removed: the row goes, and the empty path
    // says that nothing was set aside.
    QFile::remove(companies.pathOf(companies.addCompany("ASHA", 2026)));
    EXPECT_EQ(companies.remove(year), "");
    EXPECT_THAT(listed(), IsEmpty());
}

// A deleted year comes back when its file is put back under its own name: under its company's name where
// another year still bears it, else under the one its books keep.
TEST_F(Companies, AYearWhoseFileIsPutBackIsListedAgain) {
    const CompanyYear year = companies.addCompany("ASHA", 2026);
    const CompanyYear next = companies.addYear(year, 2027);
    open(year);
    // The books keep the name that the company bore as its details were saved.
    company::saveDetails(books, list, year, {.name = "ASHA TRADERS"}, TestBooks::stamps());
    company::renameCompany(list, year.code, "ASHA & SONS");
    books.close();
    const QString first = companies.remove(year);
    const QString second = companies.remove(next);
    EXPECT_THAT(listed(), IsEmpty());
    EXPECT_THAT(companies.takeBackLostYears(TestBooks::password()), IsEmpty());

    // No other year of M001 is listed now, so the name comes from the books: ASHA, not the later
    // ASHA TRADERS or ASHA & SONS.
    ASSERT_TRUE(QFile::rename(first, companies.pathOf(year)));
    EXPECT_THAT(companies.takeBackLostYears(TestBooks::password()),
                ElementsAre(CompanyYear{"M001", "ASHA", "2026", "2027"}));
    EXPECT_THAT(listed(), ElementsAre("M00126|ASHA|2026|2027"));
    ASSERT_TRUE(QFile::rename(second, companies.pathOf(next)));
    companies.takeBackLostYears(TestBooks::password());
    EXPECT_THAT(listed(), ElementsAre("M00126|ASHA|2026|2027", "M00127|ASHA|2027|2028"));
    EXPECT_THAT(companies.takeBackLostYears(TestBooks::password()), IsEmpty());
    EXPECT_NO_THROW(open(next));
}

TEST_F(Companies, InUseFlagsAreClearedOnlyWhenNobodyElseHasTheBooks) {
    const CompanyYear year = companies.addCompany("ASHA", 2026);
    open(year);
    company::seedDefaults(books, 2026, 2027);
    books.execute("UPDATE SPSFILE SET VOUCH_FLAG = 1");
    books.close();
    const auto flags = [&] {
        return rowsOf(books, "SELECT VOUCH_FLAG FROM SPSFILE ORDER BY VOUCH_NO").join("");
    };

    {
        const db::LockFile otherCopy(companies.pathOf(year));
        EXPECT_FALSE(open(year));
        EXPECT_EQ(flags(), "11111111111");
        books.close();
    }
    EXPECT_TRUE(open(year));
    // In the order of VOUCH_NO, the zeros are rows 221 to 226; rows 211, 212 and 371 to 373 keep
    // their 1.
    EXPECT_EQ(flags(), "11000000111");
    books.close();

    // Flags already clear are not written again, so that a year that needs no change is opened unchanged.
    const auto contents = [&] {
        QFile file(companies.pathOf(year));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    EXPECT_TRUE(open(year));
    books.close();
    EXPECT_EQ(contents(), before);

    // Each year's hold is its own: one opened alone before says nothing of a year that another program has.
    const CompanyYear next = companies.addYear(year, 2027);
    EXPECT_TRUE(open(next));
    books.close();
    // Opened directly and not through openYear, which would clear the flags that are set here.
    books.open(companies.pathOf(year), TestBooks::password());
    books.execute("UPDATE SPSFILE SET VOUCH_FLAG = 1");
    books.close();
    const support::OtherProgram otherProgram(db::lockFilePath(companies.pathOf(year)));
    // The second round shows that opening and closing the year once does not loosen the other
    // program's hold on it.
    for (int opening = 1; opening <= 2; ++opening) {
        EXPECT_FALSE(open(year));
        EXPECT_EQ(flags(), "11111111111");
        books.close();
    }
    EXPECT_TRUE(otherProgram.holdsTheNamedFile());
}

TEST_F(Companies, DetailsGoIntoBothFilesOrNeither) {
    const CompanyYear year = companies.addCompany("ASHA", 2026);
    open(year);
    const auto save = [&](const company::Details& typed) {
        return company::saveDetails(books, list, year, typed, TestBooks::stamps());
    };
    const auto stored = [&] {
        return rowsOf(books,
                      "SELECT ADDRS, GSTINNO, CITY, C_BANK_NAME, C_IFSC, COMPNM, DATANM FROM COMP_DET");
    };

    save({.name = "ASHA", .address = "OLD ROAD", .city = "PU"});
    EXPECT_THAT(stored(), ElementsAre("OLD ROAD|.|PU|.|.|ASHA|M00126"));
    save({.name = "BINA", .address = " 1 MG ROAD ", .gstin = "  ", .city = "P", .bankName = "SBI"});
    const QStringList saved = stored();
    // A GSTIN of blanks is stored empty while the IFSC that was left out becomes a dot, and the
    // city P becomes Ahmedabad though PU stood as typed. COMPNM stays ASHA even as the list takes
    // BINA.
    EXPECT_THAT(saved, ElementsAre("1 MG ROAD||Ahmedabad|SBI|.|ASHA|M00126"));

    // Each save pairs one overlong value with one that would fit, so a LOST in either file would
    // show that half of the save went through.
    EXPECT_THROW(save({.name = QString(101, 'N'), .address = "LOST"}), db::Error);
    EXPECT_THROW(save({.name = "LOST", .city = QString(51, 'C')}), db::Error);
    EXPECT_EQ(stored(), saved);
    EXPECT_THAT(listed(), ElementsAre("M00126|BINA|2026|2027"));
}

} // namespace
