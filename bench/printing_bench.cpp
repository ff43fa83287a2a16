/*
 * Times the printing of documents to PDF through the print dialog. For invoices it goes through
 * six designs on a small and a large year, and sets each beside LibreOffice's own conversion of
 * the design's workbook, its first print beside later ones, and long remarks beside none. Two
 * invoices are saved beforehand and serve all the designs. The opened PDFs are read back or
 * counted, so that a print that failed is not taken for a fast one.
 */
#include "app/state.h"
#include "app/wiring.h"
#include "bench/bench.h"
#include "platform/spreadsheet/workbook.h"
#include "printing/print_request.h"
#include "sales/invoice_store.h"
#include "support/pdf_text.h"
#include "support/templates.h"
#include "support/test_books.h"

#include <QProcess>
#include <QUrl>

namespace {

// Part of the total that requirePrinted looks for: 20 lines * 3 * 125.5 = 7,530, and with 9 and 9
// per cent tax 8,885.40, which the invoice shows as 8,885.00. A change to the lines, quantity,
// rate or taxes needs a new figure there.
constexpr int kLines = 20;

/// Remarks as long as an invoice takes them.
const QString kLongRemarks =
    QString("PACKED IN WOODEN CRATES, TO BE UNLOADED AT THE REAR GATE. ").repeated(4).left(200);

/// Saves an invoice of twenty lines with `remarks`, and returns its number.
QString saveLongInvoice(const bench::Year& year, const QString& billNo, const QString& remarks = {}) {
    sales::Invoice invoice{.number = sales::nextVoucherNo(year.books()),
                           .date = support::TestBooks::period().to,
                           .party = bench::partyCode(1),
                           .billType = "TAX",
                           .billNo = billNo,
                           .narration = remarks};
    for (int item = 1; item <= kLines; ++item)
        invoice.lines.push_back(sales::withTaxes({.itemCode = bench::itemCode(item),
                                                  .unit = "NOS",
                                                  .quantity = 3,
                                                  .rate = 125.5,
                                                  .taxRates = {9, 9, 0}}));
    sales::saveInvoice(year.books(), invoice, support::TestBooks::period(), support::TestBooks::stamps());
    return QString::number(invoice.number);
}

/// With settings of its own, so that a LibreOffice which the user has open does not do the work.
void convertToPdf(const QString& workbook, const QString& folder) {
    QProcess program;
    program.start("soffice", {"-env:UserInstallation=" + QUrl::fromLocalFile(folder + "/settings").toString(),
                              "--convert-to", "pdf", "--outdir", folder, workbook});
    bench::require(program.waitForFinished(-1) && program.exitCode() == 0, "soffice --convert-to pdf");
}

/// The PDF of the last print, which the program opened, has the invoice's total, and no message came.
void requirePrinted(bench::Desk& desk) {
    // Only the latest of the opened PDFs is read, so after a race its last print stands for the
    // others. The messages cover all the prints since they were last taken.
    bench::require(desk.takeMessages().isEmpty() &&
                       pdfPages(desk.takeOpened().last()).join("").contains("8,885.00"),
                   "the print");
}

void measurePrints(bench::Size size, const QString& name) {
    const bench::Year year(size);
    support::installTemplates(year.folder());
    bench::Desk desk(year);
    // Both invoices have the same lines and so the same total; they differ in the bill number and
    // the remarks. That lets one check serve for either.
    const QString ordinary = saveLongInvoice(year, "LONG");
    const QString remarked = saveLongInvoice(year, "REMARKED", kLongRemarks);
    {
        // As the program has it ready by the operator's first print, once the company has opened.
        app::gWiring.startSpreadsheetEngine();
        const spreadsheet::Application started;
    }

    // The loop counts with the program's own setting, so each pass prints in another design. It is
    // left at 7 afterwards, and code added below the loop would have to set it again.
    for (app::gFmtInvoice = 1; app::gFmtInvoice <= 6; ++app::gFmtInvoice) {
        const QString design = QString("design %1, %2 year").arg(app::gFmtInvoice).arg(name);
        const QString workbook = QString("%1/FORMATS/INVGST%2.xls").arg(year.folder()).arg(app::gFmtInvoice);
        printing::openPrintDialog({.kind = printing::kind::Invoice, .number = ordinary});
        // Must come before the race, whose prints would otherwise make this no longer the design's
        // first. The dialog is opened outside the timing.
        const double first = bench::seconds([&] { desk.alt('D'); });
        requirePrinted(desk);
        // The first round makes the yardstick's settings.
        const auto [ours, theirs] =
            bench::race([&] { desk.alt('D'); }, [&] { convertToPdf(workbook, year.folder()); }, 6);
        requirePrinted(desk);
        // If the conversion takes 2 s, the print may take 0.3 s.
        bench::report("Invoice of 20 lines to PDF, " + design, ours, {"soffice --convert-to", theirs},
                      {.ratio = 0.15});
        bench::report("The design's first print in a run, " + design, first, {"a later print", ours},
                      {.ratio = 1.8});

        // The two invoices take turns, so each print must open the dialog anew for its number.
        // That time is part of both sides and so does not favour either. The number is copied into
        // the returned work, which outlives this call.
        const auto printOf = [&](const QString& number) {
            return [&desk, number] {
                printing::openPrintDialog({.kind = printing::kind::Invoice, .number = number});
                desk.alt('D');
            };
        };
        // The invoice without remarks is printed last, so the check below reads that one.
        const auto [withRemarks, without] = bench::race(printOf(remarked), printOf(ordinary), 8);
        requirePrinted(desk);
        bench::report("With 200 characters of remarks, " + design, withRemarks, {"without", without},
                      {.ratio = 1.2});
    }
}

} // namespace

BENCHMARK(small_year) {
    measurePrints(bench::Size::Small, "small");
}

BENCHMARK(large_year) {
    measurePrints(bench::Size::Large, "large");
}

BENCHMARK(other_documents) {
    const bench::Year year(bench::Size::Large);
    support::installTemplates(year.folder());
    bench::Desk desk(year);
    for (const auto& [name, kind] :
         {std::pair{"Quotation", printing::kind::Quotation}, {"Challan", printing::kind::Challan}}) {
        // The large year must hold a quotation and a challan of this number.
        printing::openPrintDialog({.kind = kind, .number = "5000"});
        bench::report(QString(name) + " to PDF", bench::medianSeconds(5, [&] { desk.alt('D'); }));
        // One PDF for each of the five timed prints; fewer means that some of the times measured
        // nothing. These lines have no target and are only printed.
        bench::require(desk.takeOpened().size() == 5, "the print");
        // Leaves this dialog before the one for the next kind is opened.
        desk.alt('C');
    }
    // Without a number the field is empty, and the timed Enter brings up the list.
    printing::openPrintDialog({.kind = printing::kind::Invoice});
    bench::report("Print dialog: opening the list of all invoices", bench::seconds([&] { desk.type("\n"); }));
}
