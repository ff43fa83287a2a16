// The templates that are shipped, printed through the real LibreOffice and read back from the PDF.

#include "app/codes.h"
#include "platform/spreadsheet/workbook.h"
#include "printing/vouchers.h"
#include "support/pdf_text.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRectF>
#include <QRegularExpression>

#include <ranges>

namespace printing::fixtures {
namespace {

class Templates : public PrintTest {
protected:
    QStringList pagesOf(const PrintJob& job) {
        QStringList pages = pdfPages(exportPdf(job, folder()));
        // Placeholders, fillers and a spreadsheet's complaints.
        static const QRegularExpression kBlemish(R"((^|\s)(\.+|0|0\.00|0%)(?=\s|,|$)|#|Err:)");
        EXPECT_FALSE(pages.join('\n').contains(kBlemish)) << qPrintable(pages.join('\n'));
        return pages;
    }

    static void expectTexts(const QStringList& pages, const QStringList& texts) {
        const QString all = pages.join('\n');
        for (const QString& text : texts)
            EXPECT_TRUE(all.contains(text)) << qPrintable(text) << " is not in\n" << qPrintable(all);
    }
};

struct Pagination {
    int design;
    int linesPerPage;
    int pages;
    /// Of the most lines that the design holds: at 3,187.59 each and rounded, or for a challan at 3,001.50
    /// each less 61.50.
    const char* total;
};

class EveryDesign : public Templates, public testing::WithParamInterface<Pagination> {};

TEST_P(EveryDesign, HasEachLineOnItsPageAndTheTotalsOnceAtTheEnd) {
    const auto [design, linesPerPage, mostPages, total] = GetParam();
    QStringList pages;
    int number = 0;
    for (const auto& [lines, pageCount] :
         {std::pair{1, 1}, {linesPerPage, 1}, {linesPerPage + 1, 2}, {linesPerPage * mostPages, mostPages}}) {
        SCOPED_TRACE(lines);
        add(design, ++number, bolts(lines));
        pages = pagesOf(jobOf(design, number));
        ASSERT_EQ(pages.size(), pageCount);
        EXPECT_EQ(pages.join("").count("LOT"), lines);
        for (int line = 0; line < lines; ++line)
            expectTexts({pages[line / linesPerPage]}, {QString("LOT%1X").arg(line + 1)});
        for (int page = 1; page <= pageCount; ++page) {
            const QString& text = pages[page - 1];
            EXPECT_TRUE(text.section('\n', 0, 2).contains("TEST TRADERS")) << qPrintable(text);
            expectTexts({text}, {QString("Page %1 of %2").arg(page).arg(pageCount), "SHAH STORES"});
            EXPECT_EQ(text.count("Total ₹"), page == pageCount);
            EXPECT_EQ(text.count("signatory"), page == pageCount);
            EXPECT_EQ(text.count(QString("carried to page %1").arg(page + 1)), page < pageCount);
        }
    }
    expectTexts({pages.last()}, {QString("Total ₹ ") + total});
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, EveryDesign,
    testing::Values(Pagination{1, 24, 3, "2,29,506.00"}, Pagination{2, 22, 3, "2,10,381.00"},
                    Pagination{3, 22, 7, "4,90,889.00"}, Pagination{4, 20, 2, "1,27,504.00"},
                    Pagination{5, 22, 3, "2,10,381.00"}, Pagination{6, 22, 7, "4,90,889.00"},
                    Pagination{7, 22, 7, "4,90,889.00"}, Pagination{8, 17, 6, "3,06,091.50"},
                    Pagination{9, 26, 3, "2,34,055.50"}),
    [](const auto& info) { return std::to_string(info.param.design); });

TEST_F(Templates, EveryInvoiceDesignShowsWhatATaxInvoiceMust) {
    addInvoice(books(), 1, {{"CARTAGE"}, {"BOLT"}, {"STRAY", 5}, {"MISC", 18, "TYPED NAME"}}, kBuyer,
               kFarBuyer);
    addInvoice(books(), 2, {{"CARTAGE"}}, kFarBuyer);
    // A sale over the counter, to an account without a state.
    addInvoice(books(), 3, {{"BOLT"}}, app::account::Cash);
    for (int design = 1; design <= 6; ++design) {
        SCOPED_TRACE(design);
        const QStringList local = pagesOf(jobOf(design, 1));
        expectTexts(local, {"TEST TRADERS",
                            "12 MARKET ROAD, AHMEDABAD 380001",
                            "GSTIN 24ABCDE1234F1Z5",
                            "Invoice no. B/1",
                            "Date 14/12/2026",
                            "SHAH STORES",
                            "4 RING ROAD",
                            "VAPI 396191",
                            "GSTIN 24AAAPS1234C1Z9 · State: Gujarat (24)",
                            "=1+1",
                            "GSTIN 07AAAPD9999D1Z2 · State: Delhi (07)",
                            "Place of supply Gujarat (24)",
                            "Reverse charge No",
                            "1 BOLT 7318 3 NOS 1,000.50 10%",
                            "2 STRAY 8471",
                            "3 TYPED NAME 8471",
                            "4 CARTAGE 3 NOS",
                            "Taxable value 10,805.40",
                            "CGST 796.89",
                            "SGST 796.89",
                            "IGST –",
                            "Round off -0.18",
                            "Total ₹ 12,399.00",
                            "RUPEES TWELVE THOUSAND THREE HUNDRED NINTY NINE ONLY",
                            "Bank: TEST BANK, MAIN BRANCH",
                            "A/c no. 1234567890 · IFSC TEST0000001",
                            "Authorised signatory"});
        EXPECT_TRUE(local[0].contains(QRegularExpression("STRAY .* (5% 2,701.35|2,701.35 5%)")));
        // Each tax's rate and amount.
        expectTexts(local, {design == 4 ? "8471 2,701.35 2.5% 67.53 2.5% 67.53 – 135.06"
                                        : "18% 8,104.05 9% 729.36 9% 729.36 –"});

        // With MISC lines alone, the header comes from their table.
        expectTexts(pagesOf(jobOf(design, 2)),
                    {"Invoice no. B/2", "Place of supply Delhi (07)", "1 CARTAGE", "CGST –", "IGST 486.24",
                     "Round off 0.41", "Total ₹ 3,188.00",
                     design == 4 ? "2,701.35 – – 18% 486.24 486.24" : "18% 2,701.35 – – 18% 486.24"});

        // 100 less 10%, three times, at 18%: 2,701.35 and 243.12 of each tax.
        expectTexts(pagesOf(jobOf(design, 3)), {"CASH A/C", "Place of supply Gujarat (24)", "CGST 243.12",
                                                "SGST 243.12", "IGST –", "Total ₹ 3,188.00"});
    }

    // An invoice keeps the place of supply under which it was taxed, though its buyer's master now names
    // another state.
    books().execute("UPDATE SALE SET SUPPLY_ST = 27 WHERE VOUCH_NO = 1");
    for (int design = 1; design <= 6; ++design)
        expectTexts(pagesOf(jobOf(design, 1)),
                    {"Place of supply Maharashtra (27)", "GSTIN 24AAAPS1234C1Z9 · State: Gujarat (24)"});
}

TEST_F(Templates, TheCompanysCityAndPinAreShownOnceThoughItsAddressEndsWithThem) {
    books().execute("UPDATE COMP_DET SET ADDRS = '12 MARKET ROAD, AHMEDABAD 380001'");
    Company printedBy = company();
    printedBy.address = "12 MARKET ROAD, AHMEDABAD 380001";
    for (const int design : {1, 7, 8}) {
        SCOPED_TRACE(design);
        add(design, 1, {{"BOLT"}});
        const QString text = pagesOf(jobOf(design, 1, printedBy)).join('\n');
        EXPECT_EQ(text.count("12 MARKET ROAD, AHMEDABAD 380001"), 1) << qPrintable(text);
        EXPECT_FALSE(text.contains("380001 380001")) << qPrintable(text);
    }
    EXPECT_EQ(pagesOf(addressCardJob(books(), printedBy, kBuyer)).join('\n').count("380001"), 1);
}

/// A word of a PDF's first page, its box, and the size of its type.
struct Word : PdfWord {
    // A word's box is as high as the font's ascent and descent, 1.3 ems of Carlito.
    double points() const { return box.height() / 1.3; }
};

/// Whether two words stand over each other by more than the leading of two lines that follow closely.
bool overprint(const Word& one, const Word& other) {
    const QRectF common = one.box.intersected(other.box);
    return common.width() > 0.5 && common.height() > 0.3 * std::min(one.box.height(), other.box.height());
}

void expectClearOfTheOthers(const Word& word, const std::vector<Word>& words) {
    for (const Word& other : words)
        EXPECT_TRUE(&other == &word || !overprint(word, other))
            << qPrintable(word.text) << " and " << qPrintable(other.text);
}

std::vector<Word> wordsOf(const QString& pdf) {
    std::vector<Word> words;
    for (PdfWord& word : pdfWords(pdf))
        words.push_back({std::move(word)});
    return words;
}

const Word* wordNamed(const std::vector<Word>& words, const QString& text) {
    const auto found = std::ranges::find(words, text, &Word::text);
    return found == words.end() ? nullptr : &*found;
}

/// Words that say where they come from and how far into the text they stand: "NAME1 NAME2 ...".
QString wordsUpTo(const QString& stem, int size) {
    QString text;
    for (int i = 1; text.size() + stem.size() + 3 <= size; ++i)
        text += QString("%1%2 ").arg(stem).arg(i);
    return text.trimmed();
}

/// The numbers of the words of each stem that a PDF's first page shows; every word is checked to be legible
/// and clear of the others.
std::map<QString, std::set<int>> wordsShown(const QString& pdf, const QStringList& stems) {
    const std::vector<Word> words = wordsOf(pdf);
    std::map<QString, std::set<int>> shown;
    for (const Word& word : words) {
        // No word is set below 6 points.
        EXPECT_GE(word.box.height(), 7.8) << qPrintable(word.text);
        for (const QString& stem : stems) {
            if (!word.text.startsWith(stem))
                continue;
            bool whole = false;
            shown[stem].insert(word.text.mid(stem.size()).remove(',').toInt(&whole));
            EXPECT_TRUE(whole) << qPrintable(word.text);
            expectClearOfTheOthers(word, words);
        }
    }
    return shown;
}

TEST_F(Templates, APartyAtEveryLimitOfItsMasterIsPrintedWholeAndLegibly) {
    // The buyer, and another account as the consignee, with every text as long as the master takes it.
    const auto addLongParty = [&](const QString& code, const QString& prefix) {
        support::addParty(books(), {.code = code, .name = wordsUpTo(prefix + "NAME", 100), .stateCode = 26},
                          {{"ADD1", wordsUpTo(prefix + "STREET", 100)},
                           {"ADD2", wordsUpTo(prefix + "LANE", 100)},
                           {"AREA", wordsUpTo(prefix + "TOWN", 100)},
                           {"CITY", wordsUpTo(prefix + "REGION", 100)},
                           {"PINCODE", wordsUpTo(prefix + "PIN", 100)},
                           {"PHONE1", wordsUpTo(prefix + "PHONE", 100)},
                           {"GSTINNO", "26AAAPL1234C1Z1"}});
    };
    addLongParty("A00003", "");
    addLongParty("A00004", "Q");
    books().execute("DELETE FROM ACCOUNT WHERE ACC_CD = ?", {kBuyer});
    addLongParty(kBuyer, "");
    // Units as long as the item's window takes them, and HSN codes of eight digits and a SAC.
    const QStringList units{"BUNDLES OF 20 PIECES", "DRUM OF 100 M LENGTH"};
    const QStringList codes{"85444999", "998729", "8536", "8536"};
    support::addItem(books(),
                     {.code = "LONG", .name = wordsUpTo("ITEM", 100), .unit = units[0], .hsn = codes[0]});
    const QStringList fields{"NAME", "STREET", "LANE", "TOWN", "REGION", "PIN", "PHONE"};
    QStringList consignee;
    for (const QString& field : fields)
        consignee << "Q" + field;

    // An item's name and its line's detail as long as their columns take them (a challan's line takes
    // less), and names of plain words, which the spreadsheet measures otherwise than numbered ones.
    std::vector<Line> lines{{"LONG", 18, wordsUpTo("NOTE", 250), units[0]}};
    for (const char* words : {"WIRING HANDBOOK ", "LED PANEL LIGHT 18 W – ROUND, ", "MODULAR SOCKET 16 A "}) {
        const QString code = QString("PLAIN%1").arg(lines.size());
        support::addItem(books(), {.code = code,
                                   .name = QString(words).repeated(10).left(100).trimmed(),
                                   .unit = units[lines.size() % 2],
                                   .hsn = codes[lines.size()]});
        lines.push_back(
            {code, 18, QString("COOL WHITE ").repeated(25).left(250).trimmed(), units[lines.size() % 2]});
    }
    addInvoice(books(), 1, lines, "A00003", "A00004");
    add(7, 2, lines);
    lines.front().detail = wordsUpTo("NOTE", 100);
    for (Line& line : lines | std::views::drop(1))
        line.detail = line.detail.left(100);
    add(8, 3, lines);
    // And a company whose name is as long as its list takes it, above and beside the signature.
    Company printedBy = company();
    printedBy.name = wordsUpTo("FIRM", 100);
    for (int design = 1; design <= 9; ++design) {
        SCOPED_TRACE(design);
        const int number = design <= 6 ? 1 : design == 7 ? 2 : 3;
        const QString pdf = exportPdf(jobOf(design, number, printedBy), folder());
        const std::map<QString, std::set<int>> shown =
            wordsShown(pdf, fields + consignee + QStringList{"ITEM", "NOTE", "FIRM"});
        // Each of the party's texts is shown whole, as is the consignee's on an invoice.
        for (const QString& stem : (design <= 6 ? fields + consignee : fields) + QStringList{"FIRM"}) {
            std::set<int> all;
            for (int word = 1; word <= wordsUpTo(stem, 100).count(' ') + 1; ++word)
                all.insert(word);
            EXPECT_EQ(shown.contains(stem) ? shown.at(stem) : std::set<int>{}, all) << qPrintable(stem);
        }
        // An item's texts in whole words from their first on.
        for (const QString stem : {"ITEM", "NOTE"}) {
            const std::set<int>& numbers = shown.at(stem);
            ASSERT_GE(numbers.size(), 4U) << qPrintable(stem);
            EXPECT_EQ(*numbers.begin(), 1) << qPrintable(stem);
            EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size())) << qPrintable(stem);
        }
        // Each line's unit and HSN code whole, and each code again in the summary by HSN.
        const std::vector<Word> words = wordsOf(pdf);
        for (const auto& [whole, times] : {std::pair{QString("BUNDLES"), 2},
                                           {"PIECES", 2},
                                           {"DRUM", 2},
                                           {"LENGTH", 2},
                                           {codes[0], design == 4 ? 2 : 1},
                                           {codes[1], design == 4 ? 2 : 1}}) {
            for (const Word& word :
                 words | std::views::filter([&](const Word& w) { return w.text == whole; }))
                expectClearOfTheOthers(word, words);
            EXPECT_EQ(std::ranges::count(words, whole, &Word::text), times) << qPrintable(whole);
        }
        // What follows the quotation's party, grown for it, stands a line of the party's type below it.
        if (design == 7) {
            const Word* subject = wordNamed(words, "Subject:");
            const Word* gstin = wordNamed(words, "GSTIN");
            ASSERT_TRUE(subject && gstin);
            double last = 0;
            for (const Word& word : words)
                if (word.box.top() < subject->box.top() && word.box.left() < 300 &&
                    word.box.top() > gstin->box.top() - 1)
                    last = std::max(last, word.box.bottom());
            EXPECT_GE(subject->box.top() - last, 8);
        }
        // The state by its code, in the place of supply and beside each GSTIN.
        const QString text = pdfPages(pdf).join('\n');
        EXPECT_EQ(text.count("26AAAPL1234C1Z1"), design <= 6 ? 2 : 1) << qPrintable(text);
        EXPECT_GE(text.count("(26)"), design <= 6 ? 3 : 1) << qPrintable(text);
    }
}

/// The words of a PDF's first page that stand on the line of `word`, from left to right.
std::vector<Word> lineOfWord(const std::vector<Word>& words, const QString& word) {
    const auto found = std::ranges::find(words, word, &Word::text);
    if (found == words.end())
        return {};
    std::vector<Word> line;
    std::ranges::copy_if(words, std::back_inserter(line), [&](const Word& other) {
        return std::abs(other.box.center().y() - found->box.center().y()) < 2;
    });
    std::ranges::sort(line, {}, [](const Word& w) { return w.box.left(); });
    return line;
}

TEST_F(Templates, AnOrdinaryDocumentIsPrintedAtItsDesignsOwnSizes) {
    // A party of three lines and three lines of goods, such as most invoices are.
    books().execute("DELETE FROM ACCOUNT WHERE ACC_CD = ?", {kBuyer});
    support::addParty(
        books(), {.code = kBuyer, .name = "PATEL TRADERS", .gstin = "24AAGFP1234C1Z5", .city = "GUJARAT"},
        {{"ADD1", "14 RING ROAD"}, {"AREA", "SURAT"}, {"PINCODE", "395002"}, {"PHONE1", "0261 2345678"}});
    support::addItem(
        books(),
        {.code = "CEMENT", .name = "CEMENT OPC 53 GRADE", .taxRate = 28, .unit = "BAG", .hsn = "2523"});
    support::addItem(books(), {.code = "TMT", .name = "TMT BAR 12MM", .unit = "KG", .hsn = "7214"});
    support::addItem(books(), {.code = "PVC", .name = "PVC PIPE 4 INCH", .unit = "NOS", .hsn = "3917"});
    const std::vector<Line> lines{
        {"CEMENT", 28, "", "BAG", 50, 380}, {"TMT", 18, "", "KG", 250, 62}, {"PVC", 18, "", "NOS", 12, 450}};
    for (const int number : {1, 7, 8})
        add(number, number, lines);
    // With the buyer's order, which is shown under the party.
    books().execute("UPDATE SALE SET ORDER_NO = ?, CR_DAYS = ? WHERE VOUCH_NO = ?", {"118", 30, 1});
    for (int design = 1; design <= 9; ++design) {
        SCOPED_TRACE(design);
        const int number = design <= 6 ? 1 : design == 7 ? 7 : 8;
        const QString pdf = exportPdf(jobOf(design, number), folder());
        const std::vector<Word> words = wordsOf(pdf);
        // The goods' description, unit and HSN code at the height of their quantity.
        const std::vector<Word> cement = lineOfWord(words, "CEMENT");
        const auto sizeOf = [&](const QString& text) {
            const auto found = std::ranges::find(cement, text, &Word::text);
            return found == cement.end() ? 0.0 : found->points();
        };
        const double quantity = sizeOf("50");
        ASSERT_GT(quantity, 6);
        for (const QString text : {"CEMENT", "GRADE", "BAG", "2523"})
            EXPECT_NEAR(sizeOf(text), quantity, 0.15) << qPrintable(text);

        // The party at its design's size, its lines apart by more than their type, and what follows close
        // below them.
        const Word* street = wordNamed(words, "RING");
        const Word* town = wordNamed(words, "SURAT");
        const Word* gstin = wordNamed(words, "24AAGFP1234C1Z5");
        ASSERT_TRUE(street && town && gstin);
        EXPECT_NEAR(street->points(), design == 6 ? 7.5 : design == 8 ? 9.5 : 8.5, 0.1);
        for (const auto& [upper, lower] : {std::pair{street, town}, {town, gstin}})
            EXPECT_GE(lower->box.top() - upper->box.top(), 1.15 * upper->points()) << qPrintable(lower->text);
        double below = 1e9;
        for (const Word& word : words)
            if (word.box.top() > gstin->box.bottom() && word.box.right() > street->box.left() &&
                word.box.left() < street->box.left() + 150)
                below = std::min(below, word.box.top() - gstin->box.bottom());
        EXPECT_LE(below, 30);
    }
}

TEST_F(Templates, ARestyledTemplateKeepsItsOwnSizeForWhatFits) {
    // The user set the item lines of design 1 in larger type.
    const QString plain = path("FORMATS/INVGST1.xls");
    const PrintLayout layout = LoadPrintLayout(books(), layout_key::Invoice, 1);
    const int first = static_cast<int>(layout.hdLines) + 1;
    {
        spreadsheet::Application calc;
        spreadsheet::Workbook book = calc.open(plain);
        book.sheet("BILL").setStyle({{first, 1}, {first + layout.invLines - 1, 40}}, {.fontSize = 10});
        book.saveAs(plain, spreadsheet::FileFormat::Excel97);
    }
    support::addItem(books(), {.code = "LONG", .name = wordsUpTo("ITEM", 100)});
    // A page full of the long item, whose rows have no room to give each other.
    std::vector<Line> lines(layout.invLines, {"LONG"});
    lines.front() = {"BOLT"};
    add(1, 1, lines);
    const std::vector<Word> words = wordsOf(exportPdf(jobOf(1, 1), folder()));
    // What fits keeps the user's size, and only what does not is set smaller.
    for (const QString text : {"BOLT", "7318", "NOS"})
        EXPECT_NEAR(wordNamed(words, text)->points(), 10, 0.1) << qPrintable(text);
    const Word* item = wordNamed(words, "ITEM1");
    ASSERT_TRUE(item);
    EXPECT_LT(item->points(), 9.9);
    EXPECT_GE(item->points(), 6);
}

TEST_F(Templates, AnItemsDetailIsSetAtItsLinesSizeAndSpacedWhereItsPageHasRoom) {
    // A short detail goes on a line of its own under the item's name, which its row was too low for.
    const Line detailed{"BOLT", 18, "ROUND, COOL WHITE"};
    for (int design = 1; design <= 9; ++design) {
        SCOPED_TRACE(design);
        add(design, design, {detailed, {"NUT"}});
        const std::vector<Word> words = wordsOf(exportPdf(jobOf(design, design), folder()));
        const Word* nut = wordNamed(words, "NUT");
        const Word* bolt = wordNamed(words, "BOLT");
        const Word* white = wordNamed(words, "WHITE");
        ASSERT_TRUE(nut && bolt && white);
        for (const Word* word : {bolt, white})
            EXPECT_NEAR(word->points(), nut->points(), 0.05) << qPrintable(word->text);
        // Its lines as far apart as the design's other texts of several lines, not solid.
        EXPECT_GE(white->box.top() - bolt->box.top(), 1.15 * bolt->points());
    }

    // A page full of such lines has no row to spare: each is set closer or smaller, and whole, and the
    // pages break where they would without the details.
    const int perPage = LoadPrintLayout(books(), layout_key::Invoice, 1).invLines;
    add(1, 20, std::vector<Line>(perPage + 1, detailed));
    add(1, 21, std::vector<Line>(perPage + 1, {"BOLT"}));
    const QString crowded = exportPdf(jobOf(1, 20), folder());
    EXPECT_EQ(pdfPages(crowded).size(), pdfPages(exportPdf(jobOf(1, 21), folder())).size());
    const std::vector<Word> words = wordsOf(crowded);
    const auto whites = std::ranges::count_if(words, [](const Word& word) {
        EXPECT_TRUE(word.text != "WHITE" || word.points() >= 5.95);
        return word.text == "WHITE";
    });
    EXPECT_EQ(whites, perPage);
}

TEST_F(Templates, ADesignsBoxesAreKeptBesideItForThatVersionOfItAlone) {
    const QString plain = path("FORMATS/INVGST1.xls");
    const QString kept = path("FORMATS/INVGST1.boxes");
    const auto digestOf = [](const QString& file) {
        QFile read(file);
        EXPECT_TRUE(read.open(QIODevice::ReadOnly));
        return QString(QCryptographicHash::hash(read.readAll(), QCryptographicHash::Sha256).toHex());
    };
    const auto boxFile = [&] {
        QFile read(kept);
        return read.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(read.readAll()).object()
                                              : QJsonObject{};
    };
    const auto rewrite = [&](const QJsonObject& file) {
        QFile write(kept);
        ASSERT_TRUE(write.open(QIODevice::WriteOnly | QIODevice::Truncate));
        write.write(QJsonDocument(file).toJson());
    };
    const auto sizeOfTheBuyer = [&] {
        const std::vector<Word> words = wordsOf(exportPdf(jobOf(1, 1), folder()));
        const Word* name = wordNamed(words, "SHAH");
        return name ? name->points() : 0;
    };
    add(1, 1, {{"BOLT"}});
    QFile::remove(kept);
    const double size = sizeOfTheBuyer();
    EXPECT_GT(size, 8);
    const QJsonObject first = boxFile();
    EXPECT_EQ(first["template"].toString(), digestOf(plain));
    EXPECT_GE(first["boxes"].toArray().size(), 50);

    // The print takes the boxes from the file: there the party's name, set in bold at 10 points, is in a box
    // too narrow for it.
    QJsonObject narrow = first;
    QJsonArray boxes;
    for (const QJsonValue box : first["boxes"].toArray()) {
        QJsonArray entry = box.toArray();
        if (entry[4].toDouble() == 10 && entry[5].toBool())
            entry[entry.size() - 3] = 40; // its width, before its height and indent
        boxes.append(entry);
    }
    narrow["boxes"] = boxes;
    rewrite(narrow);
    EXPECT_LT(sizeOfTheBuyer(), size - 1);

    // Once the template is restyled, that file is another version's, and its boxes are read afresh.
    {
        spreadsheet::Application calc;
        spreadsheet::Workbook book = calc.open(plain);
        book.sheet("BILL").setStyle({{1, 60}, {1, 60}}, {.fontSize = 10});
        book.saveAs(plain, spreadsheet::FileFormat::Excel97);
    }
    ASSERT_NE(digestOf(plain), first["template"].toString());
    EXPECT_NEAR(sizeOfTheBuyer(), size, 0.05);
    EXPECT_EQ(boxFile()["template"].toString(), digestOf(plain));
    // A file that cannot be read is made again.
    rewrite(
        {{"template", digestOf(plain)}, {"sheet", "BILL"}, {"boxes", QJsonArray{QJsonArray{0, 0, "wrong"}}}});
    EXPECT_NEAR(sizeOfTheBuyer(), size, 0.05);
    EXPECT_GE(boxFile()["boxes"].toArray().size(), 50);
}

TEST_F(Templates, TermsRemarksAndAUnitOfOneLongWordArePrintedWholeAtTheirLongest) {
    // A unit of one word as long as the item's window takes it, and remarks as long as the invoice's.
    const QString unit = "ABCDEFGHIJKLMNOPQRST";
    const std::vector<Line> lines{{"BOLT", 18, "", unit}};
    add(1, 1, lines);
    add(7, 7, lines);
    add(8, 8, lines);
    books().execute("UPDATE SALE SET NARRATION = ? WHERE VOUCH_NO = ?", {wordsUpTo("REMARK", 200), 1});
    books().execute("UPDATE CHLN SET NARRATION = ?", {wordsUpTo("REMARK", 200)});
    // And each of a quotation's eight terms as long as its box takes it.
    QStringList terms;
    for (int term = 1; term <= 8; ++term) {
        terms << QString("TERM%1X").arg(QChar('A' + term - 1));
        books().execute(QString("UPDATE QUOT SET DESC%1 = ?").arg(term), {wordsUpTo(terms.back(), 150)});
    }
    for (int design = 1; design <= 9; ++design) {
        SCOPED_TRACE(design);
        const int number = design <= 6 ? 1 : design == 7 ? 7 : 8;
        const QString pdf = exportPdf(jobOf(design, number), folder());
        const QStringList stems = design == 7 ? terms : QStringList{"REMARK"};
        const std::map<QString, std::set<int>> shown = wordsShown(pdf, stems);
        for (const QString& stem : stems) {
            std::set<int> all;
            for (int word = 1; word <= wordsUpTo(stem, design == 7 ? 150 : 200).count(' ') + 1; ++word)
                all.insert(word);
            EXPECT_EQ(shown.contains(stem) ? shown.at(stem) : std::set<int>{}, all) << qPrintable(stem);
        }
        // Remarks that make their box higher keep clear of the certificate under them, as an ordinary remark
        // does; the compact design has none.
        if (design <= 5) {
            const std::vector<Word> words = wordsOf(pdf);
            const Word* certified = wordNamed(words, "Certified");
            double last = 0;
            for (const Word& word : words)
                if (word.text.startsWith("REMARK"))
                    last = std::max(last, word.box.bottom());
            ASSERT_TRUE(certified);
            EXPECT_GE(certified->box.top() - last, 6);
        }
        // The unit in pieces of whole letters, from top to bottom.
        std::vector<Word> pieces = wordsOf(pdf);
        const auto first =
            std::ranges::find_if(pieces, [](const Word& word) { return word.text.startsWith("ABC"); });
        ASSERT_NE(first, pieces.end());
        // In the unit's column, below one another.
        const QRectF column = first->box;
        std::erase_if(pieces, [&](const Word& word) {
            return word.box.right() < column.left() || word.box.left() > column.right() ||
                   !unit.contains(word.text);
        });
        std::ranges::sort(pieces, {}, [](const Word& word) { return word.box.top(); });
        QString joined;
        for (const Word& piece : pieces) {
            EXPECT_GE(piece.box.height(), 7.8) << qPrintable(piece.text);
            joined += piece.text;
        }
        EXPECT_EQ(joined, unit);
    }
}

TEST_F(Templates, ATaxSummaryGathersTheGroupsThatItHasNoRowsFor) {
    std::vector<Line> lines;
    for (int rate = 1; rate <= 10; ++rate)
        lines.push_back({"BOLT", static_cast<double>(rate)});
    addInvoice(books(), 1, lines, kFarBuyer);
    // 5% to 10% of 2,701.35: 135.07, 162.08, 189.09, 216.11, 243.12 and 270.14.
    expectTexts(pagesOf(jobOf(1, 1)), {"4% 2,701.35 – – 4% 108.05", "Others 16,208.10 – – 1,215.61"});
    expectTexts(pagesOf(jobOf(4, 1)),
                {"7318 2,701.35 – – 7% 189.09 189.09", "Others 8,104.05 – – 729.37 729.37"});
}

TEST_F(Templates, AQuotationShowsTaxableValuesApartFromAmounts) {
    addQuotation(books(), 12, {{"BOLT"}, {"MISC", 0}});
    books().execute("UPDATE QUOT SET NET_AMT = 5800");
    expectTexts(pagesOf(jobOf(7, 12)), {"Quotation no. 12", "Kind attention: MR SHAH", "Subject: FASTENERS",
                                        "1 BOLT 7318 3 NOS 1,000.50 10% 2,701.35 18% 3,187.59",
                                        "2 TYPED NAME 3 NOS 1,000.50 10% 2,701.35 Nil 2,701.35",
                                        "Taxable value 5,402.70", "CGST 243.12", "Adjustment -88.94",
                                        "Total ₹ 5,800.00", "Validity: 30 DAYS", "Subject to: SURAT"});
    books().execute("DELETE FROM COMP_DET");
    expectTexts(pagesOf(jobOf(7, 12)), {"TEST TRADERS", "Total ₹ 5,800.00"});
}

TEST_F(Templates, AChallanShowsBothPartiesAndTheTransport) {
    addChallan(books(), 5, {{"BOLT"}, {"MISC"}});
    for (const int design : {8, 9})
        expectTexts(pagesOf(jobOf(design, 5)),
                    {"DELIVERY CHALLAN", "AHMEDABAD 380001", "24ABCDE1234F1Z5", "SHAH STORES",
                     "24AAAPS1234C1Z9", "Challan no.: 505", "Date: 14/12/2026", "Transport: ROAD CARRIERS",
                     "LR no.: LR9", "1 BOLT 7318 3 NOS 1,000.50 3,001.50", "2 TYPED NAME",
                     "Value of goods 6,003.00", "Less discount 101.50", "Charges 40.00", "Total ₹ 5,941.50",
                     "Receiver's signature"});
}

TEST_F(Templates, AnAddressCardHasNoEmptyLines) {
    EXPECT_EQ(pagesOf(addressCardJob(books(), company(), kBuyer)),
              QStringList{"TO\nSHAH STORES\n4 RING ROAD\nVAPI 396191\nGUJARAT\n"
                          "FROM\nTEST TRADERS\n12 MARKET ROAD, AHMEDABAD 380001, GUJARAT\nPhone 9800000001"});
}

} // namespace
} // namespace printing::fixtures
