#include "accounts/statement.h"
#include "platform/desktop/system_printer.h"
#include "platform/values/date.h"
#include "reportout/pdf_report.h"
#include "reportout/printed_report.h"
#include "reports/report.h"
#include "reports/sample_year.h"
#include "sales/invoice_store.h"
#include "support/window_test.h"

#include <QProcess>
#include <QRegularExpression>

namespace reports {
namespace {

using reportout::ReportTable;

/// A word as poppler reads it back, with the size of its font: its box is `ratio` times as tall as that.
/// Lengths are in points from the page's top left corner.
struct Word {
    QString text;
    double size;
    int page;
    double left;
    double right;
    double top;
    double bottom;
};

/// The words of a PDF in the order in which poppler reads them, page by page, and the width of its pages.
struct ReadBack {
    std::vector<Word> words;
    double pageWidth = 0;

    std::vector<Word> onPage(int page) const {
        std::vector<Word> found;
        std::ranges::copy_if(words, std::back_inserter(found),
                             [&](const Word& word) { return word.page == page; });
        return found;
    }
    int pageCount() const { return words.empty() ? 0 : words.back().page + 1; }
};

ReadBack readBack(const QString& path, double ratio) {
    QProcess reader;
    reader.start("pdftotext", {"-bbox", path, "-"});
    reader.waitForFinished();
    static const QRegularExpression item(
        R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<)re");
    ReadBack read;
    int page = -1;
    for (const QRegularExpressionMatch& match :
         item.globalMatch(QString::fromUtf8(reader.readAllStandardOutput()))) {
        if (!match.captured(1).isEmpty()) {
            read.pageWidth = match.captured(1).toDouble();
            ++page;
            continue;
        }
        QString text = match.captured(6);
        text.replace("&apos;", "'").replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">");
        const double top = match.captured(3).toDouble();
        const double bottom = match.captured(5).toDouble();
        read.words.push_back({text.replace("&amp;", "&").replace(u'\u2019', u'\''), (bottom - top) / ratio,
                              page, match.captured(2).toDouble(), match.captured(4).toDouble(), top, bottom});
    }
    return read;
}

/// The year of the sample, with invoice numbers as long as a tax invoice may carry, amounts in crores that
/// differ from row to row, a remark that holds a bank's reference, a party of the state with the longest
/// name, and names at their master's limit.
void lengthen(db::Connection& books) {
    // A voucher's amounts grow with its number, and a line's with its voucher's number and its own.
    books.execute("UPDATE SALE SET BILL_NO = 'MT/2026-27/' + FORMAT(VOUCH_NO, '00000'),"
                  " ITEM_AMT = 847457620.11 + VOUCH_NO, TCGSTRT = 76271180.44 + VOUCH_NO,"
                  " TSGSTRT = 76271180.44 + VOUCH_NO, TIGSTRT = 152542370.88 + VOUCH_NO,"
                  " NET_AMT = 999999990.99 + VOUCH_NO");
    const QString line = "(VOUCH_NO * 10 + SR_NO)";
    books.execute(
        QString("UPDATE SALEITM SET QUANTITY = 2439000 + %1, RATE = 99999900.99 + %1,"
                " SALE_DISC = 99999800.99 + %1, AMOUNT = 999999800.99 + %1, NET_AMOUNT = 999999900.99 + %1,"
                " IGSTAMT = 179999900.99 + %1, CGSTAMT = 89999900.99 + %1, SGSTAMT = 89999900.99 + %1")
            .arg(line));
    books.execute(
        "UPDATE QUOT SET TOTQTY = 2439000 + VOUCH_NO, ITEM_AMT = 999999980.99 + VOUCH_NO,"
        " TCGST = 89999990.99 + VOUCH_NO, TSGST = 89999990.99 + VOUCH_NO, TIGST = 179999990.99 + VOUCH_NO,"
        " NET_AMT = 999999990.99 + VOUCH_NO");
    books.execute("UPDATE QUOTITM SET QUANTITY = FORMAT(2439000 + VOUCH_NO * 10 + TNO, '0'),"
                  " AMOUNT = FORMAT(999999900.99 + VOUCH_NO * 10 + TNO, '0.00'),"
                  " CGSTAMT = 89999900.99 + VOUCH_NO * 10 + TNO, SGSTAMT = 89999900.99 + VOUCH_NO * 10 + TNO,"
                  " IGSTAMT = 179999900.99 + VOUCH_NO * 10 + TNO");
    books.execute("UPDATE CHLN SET NO_OF_ITEM = 2439000 + VOUCH_NO, ITEM_AMT = 999999980.99 + VOUCH_NO,"
                  " CHRGS = 99999990.99 + VOUCH_NO, DISC_AMT = 99999980.99 + VOUCH_NO,"
                  " NET_AMT = 999999990.99 + VOUCH_NO");
    books.execute(
        QString(
            "UPDATE CHLNITM SET QUANTITY = 2439000 + %1, RATE = 400.99 + %1, NET_AMOUNT = 999999900.99 + %1")
            .arg(line));
    books.execute("UPDATE RPTPAY SET AMOUNT = 99999990.99 + VOUCH_NO,"
                  " NARRATION = 'NEFT REF HDFC00012345 FROM SURAT BRANCH'");
    books.execute(
        "UPDATE ALEDGER SET VOUCH_AMT = IIf(VOUCH_TYPE = 'D', 999999990.99, 99999990.99) + VOUCH_NO,"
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

/// Every report of the reports window that goes to paper.
constexpr const char* kEveryReport[] = {
    "accmastADD", "dept",    "priclstprn", "accmastclbl", "GSTR1-RD",   "GSTR1-URD", "SALEBILLSUMMARY",
    "slblreg",    "QUOTREG", "QUOTREGDTL", "CHLNRPT",     "CHLNRPTDTL", "recipt",    "ONACRCV"};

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

    /// The table as its PDF and as its print read back.
    struct Outputs {
        ReadBack pdf;
        ReadBack paper;
    };

    Outputs write(ReportTable& table, const reportout::ReportLayout& columns, const QString& name,
                  const reportout::Letterhead& company = {"ASHA TRADERS", "12 MARKET ROAD, SURAT"}) {
        table.setDates("01/04/2026", "31/03/2027");
        const QString pdf = folder() + '/' + name + ".pdf";
        reportout::writePdfReport(pdf, table, columns, company);
        const QString paper = folder() + '/' + name + "-printed.pdf";
        reportout::printReport(*desktop::filePrinter(paper), table, columns, company);
        // Both set their page number at 9 points.
        return {readBack(pdf, 0.9), readBack(paper, 1.0)};
    }

    /// Writes the table to a PDF and to paper, and checks both: the words of every number, reference, code
    /// and remark read back whole, and none is set below 6 points.
    void expectWhole(ReportTable& table, const reportout::ReportLayout& columns, const QString& name) {
        SCOPED_TRACE(name.toStdString());
        const Outputs outputs = write(table, columns, name, {"ASHA TRADERS", ""});
        expectReadsWhole(table, columns, outputs.pdf, false);
        expectReadsWhole(table, columns, outputs.paper, true);
    }

    accounts::StatementRequest statementOf(const char* party) {
        return {*accounts::findAccountHeading(books(), party), support::TestBooks::period(), true,
                support::TestBooks::period().from};
    }

    /// Each word that must read whole is looked for where it should stand: in the PDF within its column, and
    /// on the page and the lines of its row, which begin below the row before it and end where the next row
    /// that has such a word begins.
    static void expectReadsWhole(const ReportTable& table, const reportout::ReportLayout& columns,
                                 const ReadBack& read, bool printed) {
        ASSERT_FALSE(read.words.empty());
        const auto smallest = std::ranges::min_element(read.words, {}, &Word::size);
        EXPECT_GE(smallest->size, 5.99)
            << smallest->text.toStdString() << (printed ? " on paper" : " in the PDF");

        // The PDF centres the table on the page and rules each column 1 point left of its edge; on paper the
        // table stands where the printer's margins put it.
        const double left = std::round((read.pageWidth - reportout::widthOf(columns) / 20) / 2) - 1;
        const auto inColumn = [&](const Word& word, int column) {
            return printed || (word.left >= left + reportout::widthOf(columns, column) / 20 - 0.5 &&
                               word.right <= left + reportout::widthOf(columns, column + 1) / 20 + 0.5);
        };
        // Words of one line may differ in their tops by their sizes.
        constexpr double kLineSlack = 3;
        const auto below = [](const Word& word, const Word* above) {
            return !above || word.page > above->page ||
                   (word.page == above->page && word.top > above->top + kLineSlack);
        };

        // The rows begin below the headings, which are the lowest line of each page's top.
        std::vector<double> headingsTop(read.pageCount(), 0);
        for (int column = 0; column < reportout::kMaxColumns; ++column) {
            for (const QStringView heading : table.cellText(0, column).tokenize(u' ', Qt::SkipEmptyParts)) {
                for (int page = 0; page < read.pageCount(); ++page) {
                    const std::vector<Word> words = read.onPage(page);
                    const auto first = std::ranges::min_element(
                        words, {}, [&](const Word& word) { return word.text == heading ? word.top : 1e9; });
                    if (first != words.end() && first->text == heading)
                        headingsTop[page] = std::max(headingsTop[page], first->top);
                }
            }
        }
        const auto inBody = [&](const Word& word) { return word.top > headingsTop[word.page] + kLineSlack; };

        struct Token {
            QString text;
            int column;
        };
        std::vector<std::vector<Token>> tokens(table.rowCount());
        std::vector<const Word*> starts(table.rowCount(), nullptr);
        const Word* previous = nullptr;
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
                    if (mustRead)
                        tokens[row].push_back({token.toString(), column});
                }
            }
            if (tokens[row].empty())
                continue;
            // The row begins where the first of its words stands nearest below the row before.
            const Token& first = tokens[row].front();
            const Word* start = nullptr;
            for (const Word& word : read.words) {
                if (word.text == first.text && inBody(word) && inColumn(word, first.column) &&
                    below(word, previous) &&
                    (!start || word.page < start->page ||
                     (word.page == start->page && word.top < start->top)))
                    start = &word;
            }
            EXPECT_TRUE(start) << first.text.toStdString() << " in row " << row << ", column " << first.column
                               << (printed ? " on paper" : " in the PDF");
            if (start)
                previous = starts[row] = start;
        }

        for (int row = 1; row < table.rowCount(); ++row) {
            const Word* start = starts[row];
            if (!start)
                continue;
            const auto next =
                std::find_if(starts.begin() + row + 1, starts.end(), [](const Word* word) { return word; });
            const Word* end = next == starts.end() ? nullptr : *next;
            for (const Token& token : tokens[row]) {
                const bool found = std::ranges::any_of(read.words, [&](const Word& word) {
                    return word.text == token.text && inBody(word) && inColumn(word, token.column) &&
                           word.page == start->page && word.top > start->top - kLineSlack &&
                           (!end || word.page < end->page || word.top < end->top - kLineSlack);
                });
                EXPECT_TRUE(found) << token.text.toStdString() << " in row " << row << ", column "
                                   << token.column << (printed ? " on paper" : " in the PDF");
            }
        }
    }

    bool answer = false;
};

TEST_F(OnPaper, EveryReportShowsItsNumbersReferencesAndCodesWhole) {
    for (const char* key : kEveryReport) {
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

/// Where a line's words are read back on the first page, in their order: where the line is not read back
/// whole, its first word is said to have been found at -1.
std::vector<Word> lineOnFirstPage(const ReadBack& read, QStringView line) {
    const std::vector<Word> page = read.onPage(0);
    const QList<QStringView> tokens = line.tokenize(u' ', Qt::SkipEmptyParts).toContainer();
    for (size_t start = 0; start + tokens.size() <= page.size(); ++start) {
        if (std::ranges::equal(tokens, std::span(page).subspan(start, tokens.size()), {}, {}, &Word::text))
            return {page.begin() + static_cast<std::ptrdiff_t>(start),
                    page.begin() + static_cast<std::ptrdiff_t>(start + tokens.size())};
    }
    return {};
}

/// A party whose name and address lines are as long as the master takes, of a company whose name is too.
constexpr auto kLongName =
    "SHREE MAHALAXMI ELECTRICAL AND HARDWARE TRADING COMPANY PRIVATE LIMITED WHOLESALE DIVISION NUMBER 21";
const reportout::Letterhead kLongCompany{
    "SHREE GANESH ELECTRICALS AND HARDWARE SUPPLIERS OF SURAT PRIVATE LIMITED COMPANY, WHOLESALE & RETAIL",
    "PLOT 214 TO 219 SECOND FLOOR SHANTINATH TEXTILE MARKET BUILDING NEAR RAILWAY GOODS SHED, GATE NO 412"};

TEST_F(OnPaper, StatementTopsReadWholeOnThePageAndCentredOnIt) {
    books().execute(
        "UPDATE ACCOUNT SET ACC_NAME = ?, ADD1 = ?, ADD2 = ?, AREA = ?, CITY = ? WHERE ACC_CD = ?",
        {kLongName, kLongCompany.address,
         "GUJARAT INDUSTRIAL DEVELOPMENT CORPORATION ESTATE PHASE FOUR SACHIN ROAD BEHIND THE NEW BUS "
         "TERMINUS",
         "UDHNA MAGDALLA ROAD ALTHAN BHIMRAD CANAL ROAD VESU PIPLOD GAVIER DUMAS ROAD ICHCHHAPORE HAZIRA "
         "ROADS",
         "SURAT CITY AND DISTRICT OF THE STATE OF GUJARAT INDIA WITHIN THE SOUTH GUJARAT REGION OF WEST "
         "INDIA.",
         sample::kAsha});
    const std::pair<const char*, std::shared_ptr<ReportTable>> tables[] = {
        {"long-top",
         std::make_shared<ReportTable>(accounts::BuildLedgerStatement(books(), statementOf(sample::kAsha)))},
        {"long-top-two-sided",
         std::make_shared<ReportTable>(accounts::BuildTLedgerStatement(books(), statementOf(sample::kAsha)))},
        // A landscape page heads its table with the company's address too.
        {"long-top-landscape", run("slblreg")}};
    // The window gives a report its caption.
    tables[2].second->setCaption("SALE Bill Detailed Register");
    ASSERT_GT(tables[1].second->caption().size(), 400);
    for (const auto& [name, table] : tables) {
        SCOPED_TRACE(name);
        const Outputs outputs = write(*table, table->columns(), name, kLongCompany);
        for (const ReadBack* read : {&outputs.pdf, &outputs.paper}) {
            QStringList lines{kLongCompany.name, table->caption(),
                              reportout::periodLine("01/04/2026", "31/03/2027")};
            if (read == &outputs.pdf && read->pageWidth > 600)
                lines << kLongCompany.address;
            for (const QString& line : lines) {
                const std::vector<Word> words = lineOnFirstPage(*read, line);
                ASSERT_FALSE(words.empty())
                    << line.toStdString() << (read == &outputs.pdf ? " in the PDF" : " on paper");
                for (const Word& word : words) {
                    EXPECT_GE(word.left, 0) << word.text.toStdString();
                    EXPECT_LE(word.right, read->pageWidth) << word.text.toStdString();
                    EXPECT_GE(word.size, 5.99) << word.text.toStdString();
                }
            }
        }
    }

    // An ordinary title stands as it did, at its size, and on the page's middle.
    ReportTable ordinary = accounts::BuildLedgerStatement(books(), statementOf(sample::kMehta));
    const Outputs outputs = write(ordinary, ordinary.columns(), "ordinary-top");
    for (const ReadBack* read : {&outputs.pdf, &outputs.paper}) {
        const std::vector<Word> title = lineOnFirstPage(*read, ordinary.caption());
        ASSERT_FALSE(title.empty());
        EXPECT_NEAR((title.front().left + title.back().right) / 2, read->pageWidth / 2, 1);
        EXPECT_NEAR(title.front().size, 9, 0.3);
    }
}

/// Whether two words on one line of a page share any of their width. The digits of an amount that the printer
/// sets a character at a time may share the 0.07 points by which a digit is wider than their pitch.
bool overlap(const Word& one, const Word& other) {
    const double shared = std::min(one.bottom, other.bottom) - std::max(one.top, other.top);
    return one.page == other.page && shared > std::min(one.bottom - one.top, other.bottom - other.top) / 2 &&
           std::min(one.right, other.right) - std::max(one.left, other.left) > 0.1;
}

TEST_F(OnPaper, HeadingsReadApartWithinTheirColumns) {
    std::vector<std::pair<QString, std::shared_ptr<ReportTable>>> tables;
    for (const char* key : kEveryReport) {
        for (const bool yes : {false, true}) {
            answer = yes;
            tables.emplace_back(QString("%1-%2").arg(key).arg(yes), run(key));
        }
    }
    tables.emplace_back("ledger", std::make_shared<ReportTable>(
                                      accounts::BuildLedgerStatement(books(), statementOf(sample::kAsha))));
    tables.emplace_back("t-ledger", std::make_shared<ReportTable>(accounts::BuildTLedgerStatement(
                                        books(), statementOf(sample::kAsha))));

    for (auto& [name, table] : tables) {
        SCOPED_TRACE(name.toStdString());
        const reportout::ReportLayout& columns = table->columns();
        const Outputs outputs = write(*table, columns, name);
        for (const ReadBack* read : {&outputs.pdf, &outputs.paper}) {
            const bool printed = read == &outputs.paper;
            // Both centre the table on the page, the PDF to a whole point, and rule each column 1 point left
            // of its edge.
            const double centred = (read->pageWidth - reportout::widthOf(columns) / 20) / 2;
            const double left = (printed ? centred : std::round(centred)) - 1;
            const std::vector<Word> page = read->onPage(0);
            for (int column = 0; column < reportout::kMaxColumns; ++column) {
                if (columns[column].width <= 0)
                    continue;
                const double from = left + reportout::widthOf(columns, column) / 20;
                const double to = left + reportout::widthOf(columns, column + 1) / 20;
                for (const QStringView token : columns[column].heading.tokenize(u' ', Qt::SkipEmptyParts)) {
                    // The printer's font sets "ti", "tt" and an "f" with its neighbour as one glyph, which
                    // does not read back.
                    static const QRegularExpression ligature("f|t[it]");
                    if (printed && token.contains(ligature))
                        continue;
                    const auto found = std::ranges::find_if(page, [&](const Word& word) {
                        return word.text == token && word.left >= from && word.right <= to;
                    });
                    EXPECT_NE(found, page.end()) << token.toString().toStdString() << " in column " << column
                                                 << (printed ? " on paper" : " in the PDF");
                    if (found != page.end()) {
                        EXPECT_GE(found->size, 5.99) << token.toString().toStdString();
                    }
                }
            }
            QStringList overlapping;
            for (auto word = read->words.begin(); word != read->words.end(); ++word) {
                for (auto other = std::next(word); other != read->words.end() && other->page == word->page;
                     ++other) {
                    if (overlap(*word, *other))
                        overlapping << word->text + " and " + other->text;
                }
            }
            EXPECT_TRUE(overlapping.empty())
                << overlapping.join(", ").toStdString() << (printed ? " on paper" : " in the PDF");
        }
    }
}

TEST_F(OnPaper, NoPageOfADetailedRegisterBeginsWithAnInvoicesTotal) {
    // Seventy invoices, of one line and of two by turns, fall across the pages at every place of a group.
    for (int number = 6; number <= 70; ++number) {
        sales::InvoiceLines lines{sales::withTaxes({"I0000001", "NOS", 1, 100, 0, {9, 9}})};
        if (number % 2 == 0)
            lines.push_back(sales::withTaxes({"I0000002", "KG", 2, 40, 0, {2.5, 2.5}}));
        sales::saveInvoice(books(),
                           {static_cast<double>(number), QDate(2026, 6, 1), sample::kMehta, "TAX",
                            QString::number(number), lines},
                           support::TestBooks::period(), support::TestBooks::stamps());
    }
    const auto table = run("slblreg");
    const Outputs outputs = write(*table, table->columns(), "seventy");
    for (const ReadBack* read : {&outputs.pdf, &outputs.paper}) {
        ASSERT_GE(read->pageCount(), 5);
        for (int number = 0; number < read->pageCount(); ++number) {
            const std::vector<Word> page = read->onPage(number);
            const auto headings = std::ranges::find(page, QString("AMOUNT"), &Word::text);
            ASSERT_NE(headings, page.end());
            // The first row is the one nearest below the headings.
            double firstRow = 1e9;
            for (const Word& word : page) {
                if (word.top > headings->bottom)
                    firstRow = std::min(firstRow, word.top);
            }
            for (const Word& word : page) {
                EXPECT_FALSE(std::abs(word.top - firstRow) < 2 && word.text == "Total")
                    << "page " << number + 1 << (read == &outputs.paper ? " on paper" : " in the PDF");
            }
        }
    }
}

/// For each page after the first, the first line of its body, and whether a word of it stands in one of
/// `heads`, the columns in which an entry's first row has its number or its name, and is neither a date nor
/// a total; or whether it is the group's first row again, marked as continued.
QStringList pagesBegunInsideAGroup(const ReportTable& table, const ReadBack& read, bool printed,
                                   std::initializer_list<int> heads, int& continued) {
    const reportout::ReportLayout& columns = table.columns();
    const double centred = (read.pageWidth - reportout::widthOf(columns) / 20) / 2;
    const double left = (printed ? centred : std::round(centred)) - 1;
    constexpr double kLineSlack = 3;
    QStringList faults;
    for (int number = 1; number < read.pageCount(); ++number) {
        const std::vector<Word> page = read.onPage(number);
        // The headings are the lowest line of the top: each heading's word where it first stands.
        double headings = 0;
        for (int column = 0; column < reportout::kMaxColumns; ++column) {
            for (const QStringView token : table.cellText(0, column).tokenize(u' ', Qt::SkipEmptyParts)) {
                const auto first = std::ranges::min_element(
                    page, {}, [&](const Word& word) { return word.text == token ? word.top : 1e9; });
                if (first != page.end() && first->text == token)
                    headings = std::max(headings, first->top);
            }
        }
        double firstRow = 1e9;
        for (const Word& word : page) {
            if (word.top > headings + kLineSlack && !word.text.startsWith("Pg") &&
                !word.text.startsWith("Page"))
                firstRow = std::min(firstRow, word.top);
        }
        QStringList line;
        bool begins = false;
        for (const Word& word : page) {
            if (std::abs(word.top - firstRow) >= kLineSlack)
                continue;
            line << word.text;
            if (word.text == "(Contd.)") {
                begins = true;
                ++continued;
            }
            for (const int column : heads) {
                const double from = left + reportout::widthOf(columns, column) / 20;
                const double to = left + reportout::widthOf(columns, column + 1) / 20;
                if (word.left >= from && word.left < to && !values::parseDate(word.text) &&
                    !word.text.startsWith("Total"))
                    begins = true;
            }
        }
        if (!begins)
            faults << QString("page %1 begins with \"%2\"").arg(number + 1).arg(line.join(' '));
    }
    return faults;
}

TEST_F(OnPaper, NoPageBeginsWithTheLinesOfAnInvoiceAPartyOrAnEntryThatBeganOnThePageBefore) {
    // Eighty invoices of one to four lines, seventy of them to one party with a narration of two lines and a
    // transport line each, so that this party's bills are more than a page of the outstanding list.
    const sales::InvoiceLine goods[] = {{"I0000001", "NOS", 1, 100, 0, {9, 9}},
                                        {"I0000002", "KG", 2, 40, 0, {2.5, 2.5}}};
    for (int number = 6; number < 86; ++number) {
        sales::InvoiceLines lines;
        for (int line = 0; line <= number % 4; ++line)
            lines.push_back(sales::withTaxes(goods[line % 2]));
        sales::Invoice invoice{static_cast<double>(number),
                               QDate(2026, 6, 1).addDays(number),
                               sample::kMehta,
                               "TAX",
                               QString::number(number),
                               lines};
        if (number % 8 == 0)
            invoice.party = sample::kObrien;
        invoice.narration = "GOODS SENT BY ROAD TO THE GODOWN AT NARODA";
        invoice.transport = "VRL LOGISTICS";
        invoice.lrNo = QString::number(4000 + number);
        invoice.parcels = "4";
        sales::saveInvoice(books(), invoice, support::TestBooks::period(), support::TestBooks::stamps());
    }
    const auto mehta = statementOf(sample::kMehta);
    answer = true;
    const struct {
        const char* name;
        std::shared_ptr<ReportTable> table;
        std::initializer_list<int> heads;
        bool continues;
    } reports[] = {
        {"register", run("slblreg"), {0}, false},
        {"outstanding", run("ONACRCV"), {0}, true},
        {"statement",
         std::make_shared<ReportTable>(accounts::BuildLedgerStatement(books(), mehta)),
         {0},
         false},
        {"t-ledger",
         std::make_shared<ReportTable>(accounts::BuildTLedgerStatement(books(), mehta)),
         {0, 5},
         false},
    };
    for (const auto& [name, table, heads, continues] : reports) {
        const Outputs outputs = write(*table, table->columns(), name);
        for (const ReadBack* read : {&outputs.pdf, &outputs.paper}) {
            const bool printed = read == &outputs.paper;
            SCOPED_TRACE(QString("%1 %2").arg(name, printed ? "on paper" : "in the PDF").toStdString());
            EXPECT_GE(read->pageCount(), 2);
            int continued = 0;
            EXPECT_THAT(pagesBegunInsideAGroup(*table, *read, printed, heads, continued), testing::IsEmpty());
            // Only the party of seventy bills is longer than a page.
            EXPECT_EQ(continued > 0, continues);
        }
    }
}

} // namespace
} // namespace reports
