/*
 * Connects the program's windows and start-up work to the main window's code by filling one
 * app::Wiring with callables. Nothing is opened or cleaned while it is being filled; each callable
 * acts when it is invoked. Most window ids map straight to app::showWindow for a class, and a
 * lambda stands where opening needs an argument.
 */
#include "wiring.h"

#include "accounts/posting_window.h"
#include "accounts/receipt_window.h"
#include "accounts/statement_window.h"
#include "app/main_window.h"
#include "app/window.h"
#include "challans/challan_window.h"
#include "company/company_window.h"
#include "company/defaults.h"
#include "company/details_window.h"
#include "masters/account_window.h"
#include "masters/category_window.h"
#include "masters/item_window.h"
#include "platform/desktop/paths.h"
#include "platform/spreadsheet/workbook.h"
#include "printing/design_window.h"
#include "printing/documents.h"
#include "printing/print_request.h"
#include "printing/template_print.h"
#include "quotations/quotation_window.h"
#include "reports/report_window.h"
#include "sales/invoice_window.h"
#include "schema/struct_window.h"

using app::WindowId;

// The lambdas capture nothing and read the app globals at the time of the call. The result can
// therefore outlive this function, and a later change of company or design is followed without
// building it again.
app::Wiring programWiring() {
    app::Wiring wiring;
    // What a print or an export that was killed left behind goes before the next one begins.
    wiring.removeLeftovers = [] { printing::removeLeftovers(app::gAppPath); };
    // With the company's design of invoice, its most printed document.
    wiring.startSpreadsheetEngine = [] {
        // The template's path is worked out here and not earlier, so the application path and the
        // invoice format must be set before this hook runs.
        spreadsheet::warmUp(
            {desktop::resolvePath(app::gAppPath, printing::invoiceTemplate(app::gFmtInvoice))});
    };
    wiring.windows[WindowId::Companies] = app::showWindow<company::FRMCOMP>;
    wiring.windows[WindowId::Main] = app::frmmain::open;
    // The dialog takes its kind from app::gPrintKind at the moment of opening, so whoever opens it
    // through this id must set that global first.
    wiring.windows[WindowId::PrintDialog] = [] { printing::openPrintDialog({.kind = app::gPrintKind}); };
    wiring.windows[WindowId::InvoiceDesign] = app::showWindow<printing::VSETFRM>;
    wiring.windows[WindowId::AccountMaster] = app::showWindow<masters::frmacc>;
    wiring.windows[WindowId::CategoryMaster] = app::showWindow<masters::frmtaxmast>;
    wiring.windows[WindowId::ItemMaster] = app::showWindow<masters::FRMITEM1>;
    wiring.windows[WindowId::CompanyDetails] = app::showWindow<company::stngs>;
    // The check needs its seeder before it is shown, which plain showWindow has no way to pass.
    // Handing it over here also keeps the schema window from having to include the company code.
    wiring.windows[WindowId::DatabaseCheck] = [] {
        schema::StructWindow::showWith(company::SeedPrintLayouts);
    };
    wiring.windows[WindowId::Quotation] = app::showWindow<quotations::FRMQUOT>;
    wiring.windows[WindowId::Challan] = app::showWindow<challans::FRMCHLN>;
    wiring.windows[WindowId::Sales] = app::showWindow<sales::GSTSAPU>;
    wiring.windows[WindowId::Receipts] = app::showWindow<accounts::bwrcpy>;
    wiring.windows[WindowId::Statements] = app::showWindow<accounts::regdlg1>;
    wiring.windows[WindowId::Posting] = app::showWindow<accounts::FRMPOST>;
    wiring.windows[WindowId::Reports] = app::showWindow<reports::frmreport>;
    return wiring;
}
