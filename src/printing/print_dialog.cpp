/*
 * Turns a voucher number or account code into one document, on paper or as a PDF. Opening stores
 * the kind in gPrintKind, Form_Load() looks it up in a table for caption, layout sheet and menus,
 * and the two output buttons set gPrintMode before cmdinv_Click() picks the job builder by kind.
 * Each builder ends in print(), which prepares the job, sends it out and shows a values::Error as
 * a message. Kind and mode are shared globals, set before they are read; unloading clears both and
 * brings back the windows that were hidden.
 */
#include "printing/print_dialog.h"

#include "app/codes.h"
#include "app/lookup_window.h"
#include "platform/desktop/shell.h"
#include "platform/desktop/system_printer.h"
#include "printing/documents.h"

#include <QScopeGuard>

namespace printing {
namespace {

using app::gPrintKind;
using app::HelpKind;
using forms::LabelStyle;

constexpr auto kOnPaper = "PRN";
constexpr auto kAsPdf = "PDF";
constexpr auto kQuotationType = "QUOTATION";

constexpr forms::LabelLayout kLabels[] = {
    {"For ", {120, 120, 1095, 420}, LabelStyle::Filled},
    {"Press Enter To Select Sale Bill Number", {2760, 120, 3855, 420}, LabelStyle::Filled},
    {"", {120, 1800, 3135, 330}, LabelStyle::Filled},
    {"", {3360, 1800, 3255, 330}, LabelStyle::Filled},
    {"", {120, 2190, 6495, 645}, LabelStyle::Filled},
    {"", {120, 2895, 6495, 330}, LabelStyle::Filled}};

/// The outputs that this edition does not offer.
struct Unavailable {
    const char* caption;
    double left;
    double top;
    QRgb colour = forms::colour::Button;
};
constexpr QRgb kMessengerColour = 0xD0F0FF;
constexpr Unavailable kUnavailable[] = {{"&Excel view", 2760, 600},
                                        {"W-App &Msg", 4080, 600, kMessengerColour},
                                        {"&W-App Inv Pdf", 5400, 600, kMessengerColour},
                                        {"&SMS", 120, 1200},
                                        {"E-M&ail", 1440, 1200},
                                        {"E-Way &Bill", 2760, 1200},
                                        {"E-In&voice", 4080, 1200}};

// One size for all buttons: with columns 1320 apart, the one at 120 ends at 1335 and the next
// starts at 1440, a gap of 105.
forms::Rect buttonAt(double left, double top) {
    return {left, top, 1215, 495};
}

// Shared by both invoice lookups, so they list the same bills in the same order. ACCOUNT is joined
// twice, for the party and, as ACC1, for SALE_CD, so account columns need their table name.
constexpr auto kInvoices =
    "(SALE LEFT JOIN ACCOUNT ON SALE.PARTY_CD = ACCOUNT.ACC_CD) LEFT JOIN ACCOUNT AS ACC1 ON "
    "SALE.SALE_CD = ACC1.ACC_CD WHERE SALE.book_cd = 'SA' AND GSTPOST =1 "
    "ORDER BY VOUCH_DT DESC, BILL_NO DESC, VOUCH_NO desc";

app::Lookup invoicesByBillNo() {
    return {
        HelpKind::ThreeFields,
        "VOUCH_NO",
        "BILL_NO",
        "ACCOUNT.ACC_NAME, ACCOUNT.area, ACCOUNT.city, format(vouch_dt, 'dd/MM/yyyy') AS VDT, ACC1.ACC_NAME",
        kInvoices,
        {1000, 1000, 2500, 1400, 1400, 1200, 2000, 1500}};
}

struct Kind {
    const char* name;
    const char* caption;
    const char* voucherSet;
    /// What Enter in the empty number box offers.
    app::Lookup lookup;
    app::ChildWindow::Menus menus = app::ChildWindow::Menus::Untouched;
};

/// Null for a kind that has no print.
const Kind* currentKind() {
    // Static, so that the pointer handed out stays valid after the call.
    static const Kind kinds[] = {
        {kind::Invoice,
         "GST SALES INVOICE PRINT",
         "BILL",
         {HelpKind::ThreeFields,
          "VOUCH_NO",
          "ACCOUNT.ACC_NAME",
          "ACCOUNT.area, ACCOUNT.city, BILL_NO, format(vouch_dt, 'dd/MM/yyyy') AS VDT, ACC1.ACC_NAME, "
          "bl_type, NARRATION, NET_AMT ",
          kInvoices,
          {700, 2400, 1200, 1200, 1000, 1000, 1000, 500, 1400, 900}}},
        {kind::Challan,
         "CHALLAN PRINT",
         "CHLNSA",
         {HelpKind::ThreeFields,
          "VOUCH_NO",
          "ACCOUNT.ACC_NAME",
          "ACCOUNT.area, ACCOUNT.city, CHLN_NO, format(vouch_dt, 'dd/MM/yyyy') AS VDT, CHLN_TYP, NET_AMT ",
          "CHLN LEFT JOIN ACCOUNT ON CHLN.PARTY_CD = ACCOUNT.ACC_CD WHERE CHLN.book_cd = 'CH' ORDER BY "
          "VOUCH_DT DESC, VOUCH_NO desc",
          {700, 2400, 1200, 1200, 1000, 1000, 1200}}},
        {kind::Quotation,
         "QUOTATION PRINT",
         "QUOT",
         {HelpKind::ThreeFields,
          "VOUCH_NO",
          "ACCOUNT.ACC_NAME",
          "ACCOUNT.area, ACCOUNT.city, format(vouch_dt, 'dd/MM/yyyy') AS VDT, NET_AMT ",
          "QUOT LEFT JOIN ACCOUNT ON QUOT.PARTY_CD = ACCOUNT.ACC_CD WHERE QUOT.ENTRY_TYP = 'QUOTATION' ORDER "
          "BY VOUCH_DT DESC, VOUCH_NO desc",
          {700, 2400, 1200, 1200, 1000, 1000}},
         app::ChildWindow::Menus::None},
        {kind::AddressCard,
         "ADDRESS CARD PRINT",
         "MAILLABL",
         {HelpKind::ThreeFields,
          "ACC_CD",
          "ACC_NAME",
          "area, city ",
          "ACCOUNT ORDER BY ACC_NAME ",
          {1000, 2800, 1200, 1200}},
         app::ChildWindow::Menus::None}};
    // A receipt has no row here: the dialog then keeps its first caption and menus, gVoucherSet
    // stays as it was, and Enter offers no lookup.
    const Kind* found = std::ranges::find_if(kinds, [](const Kind& kind) { return gPrintKind == kind.name; });
    return found == std::end(kinds) ? nullptr : found;
}

Company openCompany() {
    using namespace app;
    // Filled by position, so the order must follow the fields of Company.
    return {gCompName,  gCompAddress, gCompPhone1, gCompPhone2, gCompTinNo,
            gCompCstNo, gCompAdd1,    gCompAdd2,   gCompArea,   gCompCity};
}

} // namespace

void openPrintDialog(PrintRequest request) {
    // Set before the window loads, because Form_Load() chooses the caption, layout sheet and menus
    // by it.
    gPrintKind = request.kind;
    app::loadWindow<dlg1>().take(std::move(request));
}

dlg1::dlg1() : ChildWindow("Invoice Print", {6735, 3345}, Menus::Untouched) {
    addLabels(kLabels);
    addBox({Text4, {1320, 120, 1335, 420}});
    cmdpdf = &addButton("P&df view", buttonAt(120, 600), [this] { output(kAsPdf); });
    addButton("&Print", buttonAt(1440, 600), [this] { output(kOnPaper); });
    for (const auto& [caption, left, top, colour] : kUnavailable) {
        forms::Button& button = addButton(caption, buttonAt(left, top), [] {});
        button.setBackground(colour);
        button.setEnabled(false);
    }
    addButton("&Close", buttonAt(5400, 1200), [this] { unload(); });
}

void dlg1::take(PrintRequest request) {
    if (!request.number.isEmpty())
        box(Text4).setText(request.number);
    // Comes after loading, so it replaces the caption that Form_Load() took from the kind's row.
    if (!request.caption.isEmpty())
        setCaption(request.caption);
    // Shown before the opener is hidden, so that the two are not both out of sight in between.
    present();
    // The cast gives null for no opener and for a widget that is not a Form; such a one is neither
    // hidden nor remembered, and its onClose is not kept.
    if (auto* opener = dynamic_cast<forms::Form*>(request.opener)) {
        m_openers.push_back({opener, std::move(request.onClose)});
        opener->conceal();
    }
}

void dlg1::Form_Load() {
    if (const Kind* kind = currentKind()) {
        setCaption(kind->caption);
        gVoucherSet = kind->voucherSet;
        setMenus(kind->menus);
    }
    app::ShowStatus("Press Enter To Proceed");
}

void dlg1::Form_Unload() {
    app::gPrintMode.clear();
    // The list is emptied before the loop starts, so an onClose that leads to another take() adds
    // to a fresh list and not to the one being walked.
    for (const auto& [window, onClose] : std::exchange(m_openers, {})) {
        // An opener destroyed meanwhile reads as null through its QPointer; one that is merely
        // unloaded is passed over too, callback included.
        if (!window || !window->isLoaded())
            continue;
        if (onClose)
            onClose();
        window->present();
    }
    // Cleared last, so each onClose can still read which kind was printed.
    gPrintKind.clear();
}

bool dlg1::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape)
        unload();
    return key == Qt::Key_Escape;
}

bool dlg1::boxKeyDown(int /*box*/, int key) {
    // Every key in the box drops the mode of an earlier output; the buttons set it again.
    app::gPrintMode.clear();
    // Enter goes on to the PDF button once the box has text, and otherwise opens the kind's
    // lookup. F1 lists invoices by bill number, but both keys count as handled even where nothing
    // opens, as with F1 for a challan.
    if (key == Qt::Key_Return && !box(Text4).isEmpty())
        cmdpdf->setFocus();
    else if (const Kind* kind = currentKind(); key == Qt::Key_Return && kind)
        app::openLookup(kind->lookup);
    else if (key == Qt::Key_F1 && gPrintKind == kind::Invoice)
        app::openLookup(invoicesByBillNo());
    return key == Qt::Key_Return || key == Qt::Key_F1;
}

void dlg1::boxGotFocus(int /*box*/) {
    app::ShowStatus("Press Enter For Help");
}

void dlg1::output(const char* mode) {
    app::gPrintMode = mode;
    cmdinv_Click();
}

void dlg1::cmdinv_Click() {
    // print() sets this again only once a job is prepared, so after a failed preparation it does
    // not name the previous document's file.
    app::gPdfPath.clear();
    // Focus moves first, since Qt passes it to some other widget when the focused one is disabled.
    box(Text4).setFocus();
    cmdpdf->setEnabled(false);
    // Runs on every way out, exceptions included. The QPointer covers a dialog that is destroyed
    // while the print is under way.
    const auto done = qScopeGuard([button = QPointer(cmdpdf)] {
        if (button)
            button->setEnabled(true);
    });

    const double number = box(Text4).number();
    // The first three kinds go by number, while an address card takes the box's text as an account
    // code. A receipt matches no branch and prints nothing.
    if (gPrintKind == kind::Invoice)
        GSTINV_PRINTXL(number);
    else if (gPrintKind == kind::Challan)
        PRINT_CHALLAN(number, app::book::Challans);
    else if (gPrintKind == kind::Quotation)
        prin_QUOT_EXCEL(number, kQuotationType);
    else if (gPrintKind == kind::AddressCard)
        VOUCHER_PRINT(box(Text4).text());
}

void dlg1::GSTINV_PRINTXL(double number) {
    // The job is built inside print(), so that an error in building it is reported like one in
    // printing. Capturing `number` by reference holds because print() calls the lambda before it
    // returns.
    print(
        [&] {
            return invoiceJob(app::gConn, openCompany(), {app::gFmtInvoice, app::gHideLines}, number);
        },
        app::title::Message);
}

void dlg1::prin_QUOT_EXCEL(double number, const QString& entryType) {
    print([&] {
        return quotationJob(app::gConn, openCompany(), {app::gFmtQuot, app::gHideLines}, number, entryType);
    });
}

void dlg1::PRINT_CHALLAN(double number, const QString& book) {
    print([&] {
        return challanJob(app::gConn, openCompany(), {app::gFmtChallan, app::gHideLines}, number, book);
    });
}

void dlg1::VOUCHER_PRINT(const QString& accountCode) {
    print([&] { return addressCardJob(app::gConn, openCompany(), accountCode); });
}

void dlg1::print(const std::function<PrintJob()>& prepare, const QString& failureTitle) {
    try {
        // Lives only inside the try block, so it is gone before the handler opens its message.
        const forms::BusyPointer busy;
        const PrintJob job = prepare();
        app::gPdfPath = app::programPath(job.pdfFile);
        // Any mode but PDF prints on paper, an empty one included, which matters to callers of the
        // static methods.
        if (app::gPrintMode == kAsPdf)
            desktop::openFile(exportPdf(job, app::gAppPath));
        else
            printOnPaper(job, app::gAppPath, desktop::defaultPrinterName());
    } catch (const values::Error& error) {
        forms::showMessage(error.message(), failureTitle);
    }
}

} // namespace printing
