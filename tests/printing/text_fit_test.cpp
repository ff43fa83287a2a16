// How a text is fitted to its box, measured by the fonts that the print uses.

#include "printing/text_fit.h"
#include "printing/vouchers.h"
#include "support/pdf_text.h"

#include "platform/spreadsheet/workbook.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace printing {
namespace {

/// The type of the templates' cells: Carlito, and Lohit Devanagari for Devanagari.
Typefaces cellType(bool bold = false) {
    return {{"Carlito", bold}, {"Carlito", bold}, {"Lohit Devanagari", bold}};
}

TEST(TextFit, AValueThatFitsKeepsItsSizeAndOnlyOneThatDoesNotGoesSmallerOrOntoMoreLines) {
    const Face face("Carlito", false);
    // A short value, as it stands, at the box's own size.
    const Fitted ordinary = fitText("BAG", face, 8.5, {40, 18});
    EXPECT_DOUBLE_EQ(ordinary.size, 8.5);
    EXPECT_EQ(ordinary.text, "BAG");
    // A unit of one word of twenty characters in a column of 45 points, broken within the word.
    const Fitted word = fitText("ABCDEFGHIJKLMNOPQRST", face, 8.5, {42, 18});
    EXPECT_GE(word.size, kLeastSize);
    EXPECT_TRUE(word.whole);
    EXPECT_EQ(QString(word.text).remove('\n'), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_TRUE(word.text.contains('\n'));
    // Blanks between words stay as they are on a line.
    EXPECT_EQ(fitText("A  ·  B", face, 8.5, {200, 12}).text, "A  ·  B");
    // Lines that the text breaks itself stay, and each fits across.
    const Fitted stack = fitText("14 RING ROAD\nSURAT 395002", face, 8.5, {50, 40});
    for (const QString& line : stack.text.split('\n'))
        EXPECT_LE(face.width(line, stack.size), 50) << qPrintable(line);
    EXPECT_TRUE(stack.text.startsWith("14 RING"));
    EXPECT_DOUBLE_EQ(stack.lineSpacing, kLineSpacing);
    // Lines of its own that a box of two rows holds at its size only closer together keep their size, as
    // far apart as the box lets them be.
    const QString challan = "Challan no.: 1 \nDestination: VAPI";
    const Room twoRows = roomIn(529, 20);
    const Fitted closer = fitText(challan, face, 7.5, twoRows);
    EXPECT_DOUBLE_EQ(closer.size, 7.5);
    EXPECT_EQ(closer.text, challan);
    EXPECT_GT(closer.lineSpacing, 1.1);
    EXPECT_LT(closer.lineSpacing, kLineSpacing);
    double height = 0;
    for (const QString& line : challan.split('\n'))
        height += face.extent(line, 7.5, 7.5 * closer.lineSpacing).height;
    EXPECT_LE(height, twoRows.height);
    EXPECT_GT(height, twoRows.height - 0.5);
}

TEST(TextFit, WhatTheLeastSizeDoesNotHoldIsCutAtAWord) {
    const Face face("Carlito", true);
    const Fitted cut = fitText(QString("WORD ").repeated(60).trimmed(), face, 9, {100, 16});
    EXPECT_FALSE(cut.whole);
    EXPECT_DOUBLE_EQ(cut.size, kLeastSize);
    EXPECT_EQ(cut.text.count('\n'), 1);
    for (const QString& line : cut.text.split('\n'))
        EXPECT_TRUE(QString(line).remove("WORD").trimmed().isEmpty()) << qPrintable(line);
}

TEST(TextFit, ATextThatFitsNowhereIsSetAtTheLeastSizeAndLeftToTheCellToClip) {
    const Face face(cellType());
    const struct {
        const char* why;
        QString text;
        Room room;
    } cases[] = {
        // The unit of an item row restyled into a column 6 points wide, merged over three rows.
        {"a letter wider than its cell", "NOS", roomIn(6, 3 * 12.8)},
        {"a cell narrower than its margins", "NOS", roomIn(2, 12.8)},
        {"no height for a second line", "BOLT NUT", roomIn(20, 0)},
        {"a box of neither", "कमल नगर", roomIn(0, 0)},
        {"lines of their own in a narrow cell", "A\n\nBC DEF\n", roomIn(6, 30)},
        {"blanks alone", "   ", roomIn(1, 1)},
    };
    for (const auto& [why, text, room] : cases) {
        const Fitted fit = fitText(text, face, 8.5, room);
        EXPECT_DOUBLE_EQ(fit.size, kLeastSize) << why;
        EXPECT_FALSE(fit.whole) << why;
        // What it shows is the text's beginning, broken onto lines, and never nothing.
        EXPECT_FALSE(fit.text.isEmpty()) << why;
        EXPECT_TRUE(QString(text).remove('\n').startsWith(QString(fit.text).remove('\n'))) << why;
    }
    EXPECT_EQ(fitText("", face, 8.5, roomIn(0, 0)).text, "");
}

TEST(TextFit, TellsWhetherATextIsSetWholeAsTheFitDoes) {
    const Face face(cellType());
    const QString remarks =
        QString("PACKED IN WOODEN CRATES, TO BE UNLOADED AT THE REAR GATE. ").repeated(4).left(200);
    const struct {
        QString text;
        double size;
        Room room;
    } cases[] = {
        {"BAG", 8.5, {40, 18}},
        {"ABCDEFGHIJKLMNOPQRST", 8.5, {42, 18}},
        {"Challan no.: 1 \nDestination: VAPI", 7.5, roomIn(529, 20)},
        {"Challan no.: 1 \nDestination: VAPI", 6, roomIn(529, 14)},
        {"NOS", 8.5, roomIn(6, 3 * 12.8)},
        {"क्षत्रिय प्रसाद कमल नगर", 8.5, roomIn(60, 26)},
        {remarks, 8.5, roomIn(529, 10)},
    };
    for (const auto& [text, size, room] : cases) {
        // From too low to hold even one line to well above what it needs, as a box's height is sought.
        for (double height = 0; height <= 60; height += 0.5) {
            const Room tried{room.width, height};
            EXPECT_EQ(fitsWhole(text, face, size, tried), fitText(text, face, size, tried).whole)
                << qPrintable(text) << " at " << height;
        }
    }
}

/// The widths that the spreadsheet engine sets these texts at, in the templates' cells, read off its own
/// PDF of them with pdftotext -bbox-layout.
TEST(TextFit, MeasuresEachScriptInTheCellsFontForItAsTheEngineSetsIt) {
    const struct {
        const char* text;
        double size;
        bool bold;
        double set;
    } cases[] = {
        {"TAMRIN TRADERS PVT LTD", 8.5, false, 91.928},
        {"14 Ring Road, Surat 395002", 10, false, 112.317},
        {"GSTIN 24AAACT1234A1Z5", 8.5, true, 91.401},
        {"Phone 0261 2345678", 10, false, 86.642},
        {"Challan no. / Destination", 7, true, 72.688},
        {"कमल", 10, false, 20.092},
        {"विक्रेता", 8.5, false, 20.288},
        {"खुदरा", 7, true, 14.092},
        {"श्री गणेश ट्रेडर्स", 10, false, 51.800},
        // The comma and the blank after it are set in the Latin font.
        {"गांधी मार्ग, सूरत", 8.5, true, 46.634},
        {"क्षत्रिय प्रसाद", 12, false, 52.314},
    };
    for (const auto& [text, size, bold, set] : cases) {
        const double measured = Face(cellType(bold)).width(text, size);
        // Never narrower than the engine sets it, which would let it be cut, nor so much wider that it broke
        // a line that fits.
        EXPECT_GE(measured, set) << text;
        EXPECT_LE(measured, set * 1.02) << text;
    }
    // From one line to the next in a cell of several: the engine's 8.50 points for Latin at 8.5, 11.31 for
    // Devanagari.
    const Face face(cellType());
    EXPECT_NEAR(face.lineHeight("ABC1", 8.5), 8.50, 0.1);
    EXPECT_NEAR(face.lineHeight("कमल1", 8.5), 11.31, 0.1);
    EXPECT_NEAR(face.lineHeight("A कमल", 8.5), 11.31, 0.1);
}

TEST(TextFit, AHindiNameGoesOntoLinesAsHighAsItsFontAsks) {
    const Face face(cellType(true));
    const QString name = "श्री गणेश ट्रेडर्स एंड कंपनी प्राइवेट लिमिटेड";
    // Two lines of it at 10 points, spaced as Latin's, would fit; at Devanagari's height they do not.
    const Room room = roomIn(120, 30);
    const Fitted fit = fitText(name, face, 10, room);
    ASSERT_TRUE(fit.whole);
    EXPECT_LT(fit.size, 9);
    EXPECT_GE(fit.size, kLeastSize);
    const QStringList lines = fit.text.split('\n');
    ASSERT_EQ(lines.size(), 2);
    double height = 0;
    for (const QString& line : lines) {
        const Face::Extent extent = face.extent(line, fit.size, fit.size * kLineSpacing);
        EXPECT_LE(extent.width, room.width) << qPrintable(line);
        height += extent.height;
    }
    EXPECT_LE(height, room.height);
    EXPECT_EQ(QString(fit.text).replace('\n', ' '), name);
}

TEST(TextFit, BreaksOnlyBetweenWordsAndKeepsAPhoneNumberOnALineWhereALineHoldsIt) {
    const Face face(cellType());
    const QString address = "14 RING ROAD, SURAT, GUJARAT · Phone 0261 2345678";
    // Across as much as the whole line takes, at the box's own size.
    const double whole = face.width(address, 8.5);
    EXPECT_EQ(fitText(address, face, 8.5, {whole, 12}).text, address);
    // A little narrower, on two lines: the number stays whole.
    const Fitted two = fitText(address, face, 8.5, {whole - 8, 30});
    EXPECT_DOUBLE_EQ(two.size, 8.5);
    EXPECT_TRUE(two.text.endsWith("\n0261 2345678") || two.text.endsWith("\nPhone 0261 2345678"))
        << qPrintable(two.text);
    // Where the number alone is wider than a line, it goes on at a blank between its groups.
    const double number = face.width("0261 2345678", kLeastSize);
    EXPECT_EQ(fitText("0261 2345678", face, 8.5, {number - 1, 30}).text, "0261\n2345678");
    // A GSTIN is one word, broken only where no size down to the least keeps it on a line.
    EXPECT_EQ(fitText("GSTIN 24AAACT1234A1Z5", face, 8.5, {face.width("24AAACT1234A1Z5", 7), 30}).text,
              "GSTIN\n24AAACT1234A1Z5");
}

TEST(TextFit, WithNoFontToBeHadATextIsLeftAtItsOwnSize) {
    // In a process of its own, in which fontconfig knows no font at all.
    if (qEnvironmentVariableIsSet("TOLVANE_TEST_NO_FONTS")) {
        const Face face("Calibri", false);
        EXPECT_FALSE(face.measures());
        const QString name = QString("SHREE MAHALAXMI STORES ").repeated(5).trimmed();
        const Fitted fit = fitText(name, face, 8.5, roomIn(40, 12));
        EXPECT_DOUBLE_EQ(fit.size, 8.5);
        EXPECT_EQ(fit.text, name);
        EXPECT_TRUE(fit.whole);
        return;
    }
    QTemporaryDir folder;
    QFile config(folder.filePath("fonts.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    config.close();
    QProcess test;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FONTCONFIG_FILE", config.fileName());
    environment.insert("TOLVANE_TEST_NO_FONTS", "1");
    test.setProcessEnvironment(environment);
    test.start("/proc/self/exe", {"--gtest_filter=TextFit.WithNoFontToBeHadATextIsLeftAtItsOwnSize"});
    ASSERT_TRUE(test.waitForFinished(60'000));
    const QString said = QString::fromUtf8(test.readAllStandardOutput() + test.readAllStandardError());
    EXPECT_EQ(test.exitCode(), 0) << qPrintable(said);
    EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << qPrintable(said);
}

} // namespace

namespace fixtures {
namespace {

using TextFitInPrint = PrintTest;

TEST_F(TextFitInPrint, ATemplateRestyledSoThatAUnitFitsNowherePrintsAndClipsIt) {
    // The user set the first item row's unit in a column 6 points wide, merged over three rows.
    add(1, 1, {{"BOLT"}, {"NUT"}});
    const PrintJob job = jobOf(1, 1);
    const QString plain = path("FORMATS/INVGST1.xls");
    std::optional<spreadsheet::Cell> unit;
    {
        spreadsheet::Application calc;
        spreadsheet::Workbook book = calc.open(plain);
        spreadsheet::Sheet data = book.sheet(job.dataSheet);
        job.data.writeTo(data);
        for (const spreadsheet::ShownText& shown : book.sheet(job.layoutSheet).shownTexts())
            if (shown.text == "NOS" && !unit)
                unit = shown.range.first;
    }
    ASSERT_TRUE(unit);
    {
        spreadsheet::Application calc;
        spreadsheet::Workbook book = calc.open(plain);
        spreadsheet::Sheet layout = book.sheet(job.layoutSheet);
        layout.setColumnPoints(unit->column, 6);
        layout.merge({*unit, {unit->row + 2, unit->column}});
        book.saveAs(plain, spreadsheet::FileFormat::Excel97);
    }
    const QString pdf = exportPdf(job, folder());
    ASSERT_TRUE(isSoundPdf(pdf));
    const QString page = pdfPages(pdf).value(0);
    for (const char* text : {"BOLT", "NUT", "7318"})
        EXPECT_TRUE(page.contains(text)) << text;
}

/// The smallest size, in points, at which each word of the PDF's first page is set, by pdftotext -bbox: a
/// word's box is 1.3 ems high, in Carlito as in Lohit Devanagari. pdftotext splits some Devanagari words at a
/// vowel sign, so two that follow each other are taken as one word too.
std::map<QString, double> sizesOfWords(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    EXPECT_TRUE(pdftotext.waitForFinished());
    static const QRegularExpression kWord(
        R"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    std::map<QString, double> sizes;
    QString before;
    double beforeSize = 0;
    const auto add = [&](const QString& word, double size) {
        sizes[word] = sizes.contains(word) ? std::min(sizes[word], size) : size;
    };
    for (const auto& match : kWord.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput()))) {
        const double size = (match.captured(2).toDouble() - match.captured(1).toDouble()) / 1.3;
        const QString word = match.captured(3).remove(QRegularExpression("[,.]$"));
        add(word, size);
        add(before + word, std::min(beforeSize, size));
        before = word;
        beforeSize = size;
    }
    return sizes;
}

TEST_F(TextFitInPrint, AHindiPartyAndItemAsLongAsTheirMastersTakePrintWholeInEveryDesign) {
    // As many of the words as a master's 100 characters take.
    const auto upTo100 = [](const QString& words) {
        QString text;
        for (const QString& word : words.split(' '))
            if (text.size() + word.size() < 100)
                text += (text.isEmpty() ? "" : " ") + word;
        return text;
    };
    const QString name = upTo100("श्री गणेश ट्रेडर्स एंड कंपनी प्राइवेट लिमिटेड विक्रेता खुदरा एवं थोक व्यापारी सूरत "
                                 "गुजरात भारत राष्ट्र उद्योग");
    const QString street = "१४ रिंग रोड, गांधी नगर के पास";
    books().execute("UPDATE ACCOUNT SET ACC_NAME = ?, ADD1 = ? WHERE ACC_CD = ?", {name, street, kBuyer});
    // And an item's name, and a line's short detail, which goes on a line of its own.
    const QString goods =
        upTo100("तांबे का तार ढाई वर्ग मिलीमीटर नब्बे मीटर बंडल लाल रंग अग्निरोधी कम धुआं भारतीय मानक "
                "चिह्नित घरेलू वायरिंग हेतु");
    support::addItem(books(), {.code = "HINDI", .name = goods, .hsn = "8544"});
    for (int design = 1; design <= 9; ++design) {
        add(design, design, {{"HINDI"}, {"BOLT", 18, "गोल, ठंडा सफेद"}});
        const std::map<QString, double> sizes = sizesOfWords(exportPdf(jobOf(design, design), folder()));
        for (const QString& word : (name + ' ' + street + ' ' + goods + " गोल ठंडा सफेद").split(' ')) {
            const QString bare = QString(word).remove(',');
            ASSERT_TRUE(sizes.contains(bare)) << "design " << design << ": " << qPrintable(bare);
            EXPECT_GE(sizes.at(bare), kLeastSize - 0.05) << "design " << design << ": " << qPrintable(bare);
        }
    }
}

} // namespace
} // namespace fixtures
} // namespace printing
