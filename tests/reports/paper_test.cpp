#include "accounts/statement.h"
#include "platform/desktop/system_printer.h"
#include "platform/values/date.h"
#include "reportout/pdf_report.h"
#include "reportout/printed_report.h"
#include "reports/report.h"
#include "reports/sample_year.h"
#include "support/window_test.h"

#include <QProcess>
#include <QRegularExpression>

namespace reports {
namespace {

using reportout::ReportTable;

/// A word as poppler reads it back, with the size of its font: its box is `ratio` times as tall as that.
struct Word {
    QString text;
    double size;
};

std::vector<Word> wordsOf(const QString& path, double ratio) {
    QProcess reader;
    reader.start("pdftotext", {"-bbox", path, "-"});
    reader.waitForFinished();
    static const QRegularExpression word(
        R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<)re");
    std::vector<Word> words;
    for (const QRegularExpressionMatch& match :
         word.globalMatch(QString::fromUtf8(reader.readAllStandardOutput()))) {
        QString text = match.captured(3);
        text.replace("&apos;", "'").replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">");
        words.push_back({text.replace("&amp;", "&").replace(u'\u2019', u'\''),
                         (match.captured(2).toDouble() - match.captured(1).toDouble()) / ratio});
    }
    return words;
}

/// The year of the sample, with invoice numbers as long as a tax invoice may carry, amounts in crores, a
/// remark that holds a bank's reference, a party of the state with the longest name, and names at their
/// master's limit.
void lengthen(db::Connection& books) {
    const QString crore = "999999999.99";
    books.execute(
        "UPDATE SALE SET BILL_NO = 'MT/2026-27/' + FORMAT(VOUCH_NO, '00000'), ITEM_AMT = 847457627.11,"
        " TCGSTRT = 76271186.44, TSGSTRT = 76271186.44, TIGSTRT = 152542372.88, NET_AMT = " +
        crore);
    books.execute(
        "UPDATE SALEITM SET QUANTITY = 2439000, RATE = 99999999.99, SALE_DISC = 99999999.99, AMOUNT = " +
        crore + ", NET_AMOUNT = " + crore +
        ", IGSTAMT = 179999999.99, CGSTAMT = 89999999.99, SGSTAMT = 89999999.99");
    books.execute("UPDATE QUOT SET TOTQTY = 2439000, ITEM_AMT = " + crore +
                  ", TCGST = 89999999.99, TSGST = 89999999.99, TIGST = 179999999.99, NET_AMT = " + crore);
    books.execute("UPDATE QUOTITM SET QUANTITY = '2439000', AMOUNT = '" + crore +
                  "', CGSTAMT = 89999999.99, SGSTAMT = 89999999.99, IGSTAMT = 179999999.99");
    books.execute("UPDATE CHLN SET NO_OF_ITEM = 2439000, ITEM_AMT = " + crore +
                  ", CHRGS = 99999999.99, DISC_AMT = 99999999.99, NET_AMT = " + crore);
    books.execute("UPDATE CHLNITM SET QUANTITY = 2439000, RATE = 409.99, NET_AMOUNT = " + crore);
    books.execute(
        "UPDATE RPTPAY SET AMOUNT = 99999999.99, NARRATION = 'NEFT REF HDFC00012345 FROM SURAT BRANCH'");
    books.execute("UPDATE ALEDGER SET VOUCH_AMT = IIf(VOUCH_TYPE = 'D', " + crore +
                  ", 99999999.99),"
                  " PARTY_BL = IIf(BOOK_CD = 'SA', 'MT/2026-27/' + FORMAT(VOUCH_NO, '00000'), PARTY_BL),"
                  " NARRATION = IIf(BOOK_CD = 'RC', 'NEFT REF HDFC00012345 FROM SURAT BRANCH', NARRATION)");
    books.execute(
        "UPDATE ACCOUNT SET ACC_NAME = 'SHREE MAHALAXMI ELECTRICAL AND HARDWARE TRADING COMPANY PRIVATE"
        " LIMITED, WHOLESALE DIVISION NO 2', PHONE1 = '9800000001' WHERE ACC_CD = ?",
        {sample::kAsha});
    books.execute("UPDATE ACCOUNT SET STATECD = 26, CITY = 'DADRA AND NAGAR HAVELI AND DAMAN AND DIU',"
                  " GSTINNO = '26BBBBB1111B1Z5' WHERE ACC_CD = ?",
                  {sample::kObrien});
    books.execute("UPDATE ITEM SET HSNCODE = '85444999'");
}

class OnPaper : public support::WindowTest, public Dialogue {
protected:
    OnPaper() {
        sample::addYear(books());
        lengthen(books());
    }

    bool ask(const QString&) override { return answer; }
    void warn(const QString&) override {}

    std::shared_ptr<ReportTable> run(const QString& key) {
        const Request request{support::TestBooks::period(),
                              {},
                              support::TestBooks::period().from,
                              "24ABCDE1234F1Z5",
                              24,
                              "SURAT"};
        return reportOf(key).run(books(), request, *this).table;
    }

    /// Writes the table to a PDF and to paper, and checks both: the words of every number, reference, code
    /// and remark read back whole, and none is set below 6 points.
    void expectWhole(ReportTable& table, const reportout::ReportLayout& columns, const QString& name) {
        SCOPED_TRACE(name.toStdString());
        table.setDates("01/04/2026", "31/03/2027");
        const QString pdf = folder() + '/' + name + ".pdf";
        reportout::writePdfReport(pdf, table, columns, {"ASHA TRADERS", "12 MARKET ROAD, SURAT"});
        const QString paper = folder() + '/' + name + "-printed.pdf";
        reportout::printReport(*desktop::filePrinter(paper), table, columns, {"ASHA TRADERS", ""});

        // Both set their page number at 9 points.
        expectReadsWhole(table, columns, wordsOf(pdf, 0.9), false);
        expectReadsWhole(table, columns, wordsOf(paper, 1.0), true);
    }

    static void expectReadsWhole(const ReportTable& table, const reportout::ReportLayout& columns,
                                 const std::vector<Word>& words, bool printed) {
        ASSERT_FALSE(words.empty());
        const auto smallest = std::ranges::min_element(words, {}, &Word::size);
        EXPECT_GE(smallest->size, 5.99)
            << smallest->text.toStdString() << (printed ? " on paper" : " in the PDF");

        QSet<QString> read;
        for (const Word& word : words)
            read.insert(word.text);
        for (int row = 1; row < table.rowCount(); ++row) {
            for (int column = 0; column < reportout::kMaxColumns; ++column) {
                const reportout::Column& format = columns[column];
                // On paper an amount that fits is set a character at a time.
                if (format.width <= 0 || (printed && (format.numeric || format.summed)))
                    continue;
                for (const QStringView token :
                     table.cellText(row, column).tokenize(u' ', Qt::SkipEmptyParts)) {
                    // On paper a word that the printer's font sets with a ligature does not read back.
                    const bool number = token.contains(QRegularExpression("\\d"));
                    const bool mustRead =
                        ((format.numeric || format.whole || format.wraps) && (number || !printed)) ||
                        (token.size() >= 5 && number && !values::parseDate(token));
                    EXPECT_TRUE(!mustRead || read.contains(token.toString()))
                        << token.toString().toStdString() << " in row " << row << ", column " << column
                        << (printed ? " on paper" : " in the PDF");
                }
            }
        }
    }

    bool answer = false;
};

TEST_F(OnPaper, EveryReportShowsItsNumbersReferencesAndCodesWhole) {
    for (const char* key :
         {"accmastADD", "dept", "priclstprn", "accmastclbl", "GSTR1-RD", "GSTR1-URD", "SALEBILLSUMMARY",
          "slblreg", "QUOTREG", "QUOTREGDTL", "CHLNRPT", "CHLNRPTDTL", "recipt", "ONACRCV"}) {
        for (const bool yes : {false, true}) {
            answer = yes;
            const auto table = run(key);
            ASSERT_TRUE(table) << key;
            expectWhole(*table, table->columns(), QString("%1-%2").arg(key).arg(yes));
        }
    }
}

TEST_F(OnPaper, StatementsShowTheirNumbersAndReferencesWhole) {
    const accounts::StatementRequest request{*accounts::findAccountHeading(books(), sample::kAsha),
                                             support::TestBooks::period(), true,
                                             support::TestBooks::period().from};
    ReportTable ledger = accounts::BuildLedgerStatement(books(), request);
    expectWhole(ledger, ledger.columns(), "ledger");
    expectWhole(ledger, accounts::withoutVoucherNo(ledger.columns()), "ledger-without-numbers");
    ReportTable twoSided = accounts::BuildTLedgerStatement(books(), request);
    expectWhole(twoSided, twoSided.columns(), "t-ledger");
}

} // namespace
} // namespace reports
