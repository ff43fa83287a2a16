/*
 * Holds the main menu and the tool bar as tables of captions and actions. Most actions come from
 * small factories that store a word in a program-wide string and then open a window, so that one
 * window can serve several entries. Nothing is stored or opened while the tables are built; that
 * waits for the operator's choice.
 */
#include "app/main_menus.h"

#include "app/window.h"

namespace app {
namespace {

using Action = std::function<void()>;

/// Tells a window what it is to be, and opens it.
Action opens(WindowId window, QString& kind, const char* value) {
    // The string is held by reference and the word by pointer, so both must outlive the tables:
    // pass a program-wide string and a literal. The word is stored before the window opens, so
    // that the window can read it while loading.
    return [window, &kind, value] {
        kind = value;
        openWindow(window);
    };
}

// The empty default matters: after Category Master has stored "catg", Account Master must
// overwrite it, or it would open with that word still set.
Action master(WindowId window, const char* kind = "") {
    return opens(window, gMasterKind, kind);
}

Action entry(WindowId window, const char* type) {
    return opens(window, gEntryType, type);
}

// The key tells the reports apart, as most of them share the one Reports window.
Action report(const char* key, WindowId window = WindowId::Reports) {
    return opens(window, gPrintKind, key);
}

Action utility(WindowId window, const char* type) {
    // Sets both strings: the master kind is emptied, so that none is left from an earlier choice,
    // and the entry type is stored by the inner action just before the window opens.
    return [open = entry(window, type)] {
        gMasterKind.clear();
        open();
    };
}

Action webPages(const QStringList& addresses) {
    // Keeps its own copy of the list and opens the pages in order: Training Book Pdf opens
    // "catalogue" and then "training_book".
    return [addresses] {
        for (const QString& address : addresses)
            openWebAddress(address);
    };
}

void offerFullPackage() {
    gEntryType.clear();
    // Only the answer No opens the page; any other just closes the question.
    if (forms::askYesNo(
            "This Module Is Provided In Tamrin Accounting Package\r\nClick No Button To Visit Website ",
            title::Information) == forms::Answer::No)
        openWebAddress("catalogue");
}

} // namespace

const std::vector<Menu>& mainMenus() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. An entry is a caption, an action and, where it has one, a shortcut; Receipts has
    // none.
    static const std::vector<Menu> menus{
        {"&MASTERS",
         true,
         {{"&Account Master", master(WindowId::AccountMaster), "Ctrl+M"},
          {"&Category Master", master(WindowId::CategoryMaster, "catg"), "Ctrl+D"},
          {"&Item Master", master(WindowId::ItemMaster), "Ctrl+I"}}},
        {"E&NTRY",
         false,
         {{"GST Sales Entry", entry(WindowId::Sales, "SALE"), "Ctrl+G"},
          {"Quotation", entry(WindowId::Quotation, "QUOTATION"), "Ctrl+Q"},
          {"Delivery Challan", entry(WindowId::Challan, "CH"), "Ctrl+J"},
          {"Receipts", entry(WindowId::Receipts, "RECEIPT")},
          {"Purchase", offerFullPackage},
          {"Payments", offerFullPackage}}},
        {" &LISTS ",
         false,
         {{"Party List Print", report("accmastADD")},
          {"Address Card Print", report("adcard", WindowId::PrintDialog)},
          {"Category List", report("dept")},
          {"Product List Print", report("priclstprn")},
          {"Closing Balance List", report("accmastclbl")}}},
        {" &REPORTS ",
         false,
         {{"GSTR-1 RD Sales Register", report("GSTR1-RD")},
          {"GSTR-1 URD Sales Register", report("GSTR1-URD")},
          {"Sales Bill Register", report("SALEBILLSUMMARY")},
          {"Sale Bill Detailed Register", report("slblreg")},
          {"Quotation Register", report("QUOTREG")},
          {"Quotation Detail Register", report("QUOTREGDTL")},
          {"Challan Register", report("CHLNRPT")},
          {"Challan Detail Register", report("CHLNRPTDTL")},
          {"Receipt Register", report("recipt")},
          {"Partty Ledger", report("LEDGERS", WindowId::Statements)},
          {"T-Ledger", report("TLEDGERS", WindowId::Statements)},
          {"Outstanding LIst", report("ONACRCV")}}},
        {" &UTILITIES ",
         true,
         {{"Posting", master(WindowId::Posting)},
          {"Company Details Set", utility(WindowId::CompanyDetails, "acc_set")},
          {"Voucher Format Set", utility(WindowId::InvoiceDesign, "HIDELINEEXL"), "Shift+F6"},
          {"Year End", [] {}},
          {"Video Training", webPages({"training_video"})},
          {"Training Book Pdf", webPages({"catalogue", "training_book"})},
          {"Update Software", webPages({"catalogue", "update_package"})},
          {"Database Check", [] { openWindow(WindowId::DatabaseCheck); }}}}};
    return menus;
}

const std::vector<ToolButton>& toolButtons() {
    // These repeat words from the menus, such as "SALE" and "slblreg", so a change to one there is
    // needed here too. Video Training differs on purpose of its action: the menu opens
    // "training_video", this button "video_channel".
    static const std::vector<ToolButton> buttons{
        {"A/C Master", Picture::Party, master(WindowId::AccountMaster), "Party Master"},
        {"Item Master", Picture::Item, master(WindowId::ItemMaster), "Stock Items Entry"},
        {"GST Sales", Picture::Invoice, entry(WindowId::Sales, "SALE"), "Sale Bill Entry"},
        {"Quotation", Picture::Quotation, entry(WindowId::Quotation, "QUOTATION")},
        {"Challan", Picture::Lorry, entry(WindowId::Challan, "CH")},
        {"Sales Register", Picture::Chart, report("SALEBILLSUMMARY")},
        {"Sales Detail Reg", Picture::Table, report("slblreg")},
        {"Adrs Card", Picture::Envelope, report("adcard", WindowId::PrintDialog)},
        {"Video Training", Picture::Video, webPages({"video_channel"})}};
    return buttons;
}

} // namespace app
