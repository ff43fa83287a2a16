/*
 * Fills print jobs from vouchers in a test database and compares cells of their data sheet,
 * addressed by spreadsheet names. The fixture supplies the books and the company, and the add
 * functions write the vouchers that jobOf() then reads for a given design. Designs 1 and 4 print
 * invoices, 7 quotations, and 8 and 9 challans. Further tests take rows away or add too many
 * lines, to see which gaps leave cells empty and which refuse the job.
 */
#include "printing/vouchers.h"

namespace printing::fixtures {
namespace {

using spreadsheet::CellValue;
using Documents = PrintTest;

/// The cells are named as a user who restyles a template reads them.
void expectCells(const PrintJob& job, const std::vector<std::pair<QString, CellValue>>& cells) {
    for (const auto& [name, expected] : cells) {
        int column = 0;
        qsizetype letters = 0;
        // Letters count in base 26 with A as 1, so AG8 is column 1 x 26 + 7 = 33 of row 8. A name
        // needs digits after its letters, as they end the loop.
        for (; name[letters].isLetter(); ++letters)
            column = column * 26 + name[letters].unicode() - 'A' + 1;
        const CellValue found = job.data.at({name.mid(letters).toInt(), column});
        // Only two numbers are compared with a tolerance, since amounts are sums of fractions. A
        // text where a number is expected, or the reverse, fails in the exact comparison.
        if (found.index() == expected.index() && std::holds_alternative<double>(found))
            EXPECT_NEAR(std::get<double>(found), std::get<double>(expected), 1e-6) << qPrintable(name);
        else
            EXPECT_EQ(found, expected) << qPrintable(name);
    }
}

TEST_F(Documents, AnInvoiceFillsItsTables) {
    // A second invoice stands beside the one printed, so that lines taken from the wrong voucher
    // would show.
    addInvoice(books(), 4, {{"NUT"}});
    // The 5 is a tax rate, half of which is CGST: 2.5 for STRAY against 9 for the others. Goods
    // are listed from row 8, while CARTAGE goes to row 508.
    addInvoice(books(), 5, {{"CARTAGE"}, {"BOLT"}, {"STRAY", 5}, {"BOLT"}});
    books().execute("UPDATE COMP_DET SET C_EMAIL = ''");
    books().execute("UPDATE SALE SET SUPPLY_ST = 27 WHERE VOUCH_NO = 5");
    // The tables group the same four lines differently. By item and by HSN code the two BOLT lines
    // merge, so 7318 has a CGST of 2 x 243.12 = 486.24. By rate CARTAGE joins them, which makes 3
    // x 243.12 = 729.36 on a value of 3 x 2,701.35 = 8,104.05.
    const PrintJob job = jobOf(1, 5);

    // 4 x 2,701.35, and CGST and SGST of 3 x 243.12 + 67.53 each: 12,399.18.
    expectCells(job, {{"C1", "TEST TRADERS"},
                      {"A2", "INVOICE"},
                      {"F2", "TWELVE THOUSAND THREE HUNDRED NINTY NINE ONLY"},
                      {"H2", ".."},
                      {"J2", "ONE THOUSAND FIVE HUNDRED NINTY THREE AND SEVENTY EIGHT PAISE ONLY"},
                      {"A3", "12 MARKET ROAD"},
                      {"C3", "9800000001"},
                      {"I4", "GUJARAT"},
                      {"P3", "BANK NAME"},
                      {"S4", "1234567890"},
                      {"T3", "EMAIL"},
                      {"T4", {}},
                      {"X4", "24ABCDE1234F1Z5"},
                      {"AB3", "STATE"},
                      {"AB4", "AHMEDABAD"},
                      {"AC3", "PINCODE"},
                      {"AC4", "380001"},
                      {"AD3", "SUPPLY_ST"},
                      {"AD4", 27.0},
                      {"AO3", "ACC_CD"},
                      {"AO4", "X90002"}});
    // The lines; the one without a category is not lost.
    expectCells(job, {{"A6", "SALE.VOUCH_NO"},
                      {"EC6", "TPHONE2"},
                      {"A7", {}},
                      {"B8", 46370.0},
                      {"AG8", "BOLT"},
                      {"AG9", "STRAY"},
                      {"AG10", "BOLT"},
                      {"AG11", {}},
                      {"AG508", "CARTAGE"},
                      {"AG509", {}}});
    // By item, by HSN code and by rate.
    expectCells(job, {{"B300", "QTY1"},
                      {"A302", "BOLT"},
                      {"B302", 6.0},
                      {"A303", "STRAY"},
                      {"A304", {}},
                      {"A1999", job.data.at({2, 10})},
                      {"C2000", "CAMT"},
                      {"A2003", "7318"},
                      {"C2003", 486.24},
                      {"H2003", 5402.7},
                      {"DP1", "CGSTRT"},
                      {"DP3", 2.5},
                      {"DP4", 9.0},
                      {"DS4", 729.36},
                      {"DV4", 8104.05},
                      {"DP5", {}}});
    EXPECT_EQ(job.hiddenRows, (RowSpan{41, 144}));
    // Rows are hidden only on request; otherwise the job carries no span at all.
    EXPECT_EQ(invoiceJob(books(), company(), {.number = 1, .hideLines = false}, 5).hiddenRows, std::nullopt);
}

TEST_F(Documents, AQuotationFillsItsTablesEvenWithoutCompanyDetails) {
    addQuotation(books(), 12, {{"BOLT"}, {"NUT", 5}, {"BOLT"}});
    // Three lines of 2,701.35 with taxes of 2 x (486.24 + 67.53) come to 9,211.59, which is put
    // into words as whole rupees, 9,212.
    expectCells(jobOf(7, 12), {{"A2", "QUOTATION"},
                               {"F2", "NINE THOUSAND TWO HUNDRED TWELVE ONLY"},
                               {"A4", "TIN1"},
                               {"A5", "CST1"},
                               {"X4", "24ABCDE1234F1Z5"},
                               {"Q9", "NUT"},
                               {"Q11", {}},
                               {"D1000", "CGSTTAX"},
                               {"A1002", 2.5},
                               {"D1003", 486.24},
                               {"A1004", {}}});
    // Without the company's row its headings stay and the values below them are empty, while the
    // quotation's lines are still filled.
    books().execute("DELETE FROM COMP_DET");
    expectCells(jobOf(7, 12), {{"X3", "GSTINNO"}, {"X4", {}}, {"Q8", "BOLT"}});
}

TEST_F(Documents, AChallanTakesTheCompanysRowWithoutItsPassword) {
    addChallan(books(), 5, {{"BOLT"}, {"NUT"}});
    // The heading C_PASS keeps its column, so the columns after it do not shift, but the cell
    // below it must stay empty.
    expectCells(jobOf(8, 5), {{"A2", "DELIVERY CHALLAN"},
                              {"J1", "FIVE THOUSAND NINE HUNDRED FOURTY ONE AND FIFTY PAISE ONLY"},
                              {"A3", "ADDRS"},
                              {"A4", "12 MARKET ROAD"},
                              {"M3", "C_PASS"},
                              {"M4", {}},
                              {"J9", "NUT"}});
    books().execute("DELETE FROM COMP_DET");
    // A missing amount gives an empty cell, unlike zero, whose words are two dots. On a challan
    // the company's headings also vanish with its row, as A3 shows.
    books().execute("UPDATE CHLN SET NET_AMT = NULL");
    expectCells(jobOf(8, 5), {{"A3", {}}, {"M4", {}}, {"J1", {}}, {"J8", "BOLT"}});
}

TEST_F(Documents, AnAddressCardFillsItsBlocks) {
    // The addressee fills the block from A1 and the sending company the one from A12. Beside them,
    // the company's details stand in row 2 and the addressee's in row 4, each below its headings.
    expectCells(addressCardJob(books(), company(), "a00001"), {{"A1", "SHAH STORES"},
                                                               {"A2", "4 RING ROAD"},
                                                               {"A4", {}},
                                                               {"A5", "VAPI"},
                                                               {"A7", "396191"},
                                                               {"A12", "TEST TRADERS"},
                                                               {"A16", "AHMEDABAD"},
                                                               {"A18", "12 MARKET ROAD"},
                                                               {"F1", "ADDress"},
                                                               {"Q2", "24ABCDE1234F1Z5"},
                                                               {"V2", "1234567890"},
                                                               {"W1", "Ex Detail"},
                                                               {"X1", "PINCODE"},
                                                               {"X2", "380001"},
                                                               {"H3", "PANNO"},
                                                               {"H4", "AAAPS1234C"},
                                                               {"I4", 24.0}});
}

TEST_F(Documents, NothingToPrintIsRefused) {
    // No voucher has the number 0, so each kind of document finds nothing.
    for (const int design : {1, 7, 8})
        EXPECT_THAT([&] { jobOf(design, 0); }, FailsWith("Wrong Selection")) << design;
    // The whole string must be compared as an account code. As part of the SQL text it would match
    // every row, and a card would be filled instead of refused.
    EXPECT_THAT([&] { addressCardJob(books(), company(), "' OR '1'='1"); }, FailsWith("No Records"));
    books().execute("DELETE FROM COMP_DET");
    // The number 0 is wrong as well, but the missing company is reported first.
    EXPECT_THAT([&] { jobOf(1, 0); }, FailsWith("Company Details Not Filled Pl. Check"));
    EXPECT_THAT([&] { addressCardJob(books(), company(), kBuyer); }, FailsWith("Company Details Missing"));
}

TEST_F(Documents, LinesThatWouldBeLostAreRefused) {
    for (const auto& [design, most] : {std::pair{4, 40}, {7, 154}, {9, 78}}) {
        // One line more than the design holds is the smallest voucher that must fail.
        add(design, 1, bolts(most + 1));
        // The parentheses around the lambda keep the comma in its capture list from splitting the
        // macro's arguments.
        EXPECT_THAT(([&, design = design] { jobOf(design, 1); }),
                    FailsWith(QString("This document has %1 lines, and design %2 holds %3.")
                                  .arg(most + 1)
                                  .arg(design)
                                  .arg(most)
                                  .toStdString()));
    }
    // A user's design of many pages is still bound by the data sheet.
    books().execute("UPDATE HIDELINESET SET BLPGS = 50");
    // The lines start in row 8 and the table by item in row 300, which leaves 299 - 8 + 1 = 292
    // rows.
    addInvoice(books(), 2, bolts(293));
    EXPECT_THAT([&] { jobOf(1, 2); }, FailsWith("This document has 293 lines, and design 1 holds 292."));
}

} // namespace
} // namespace printing::fixtures
