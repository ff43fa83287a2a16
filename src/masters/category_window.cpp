/*
 * Lays out the entry window for categories and carries each record between its boxes and a
 * Category. The base class calls the overridden methods, which look records up directly but leave
 * checking, writing and deleting to the item store. The list it offers comes from a function, so
 * that the item master can show the same one.
 */
#include "masters/category_window.h"

#include "masters/item_store.h"

namespace masters {

using forms::KeyFilter;

app::Lookup categoryList() {
    return {app::HelpKind::ThreeFields,
            "DEPT_CD",
            "DEPT_NAME",
            "HSNCODE, RATEOFTAX, RATEOFCESS",
            "DEPTMENT ORDER BY DEPT_NAME",
            {1200, 4500, 2000, 1500, 1500}};
}

frmtaxmast::frmtaxmast()
    : MasterWindow({"Category Master", {7200, 3210}, "category"}, TXTRNMODE, categoryList()) {
    static constexpr Entry kEntries[] = {
        {"Code", {Code, {1500, 270, 1200, 375}, KeyFilter::Code, 4}},
        {"Name", {Name, {1500, 720, 5400, 375}, KeyFilter::Code, 50}, "Type The Name Of The Category"},
        {"HSN Code", {Hsn, {1500, 1170, 2460, 375}, KeyFilter::Code, 250}},
        {"Description", {Description, {1500, 1620, 5400, 375}, KeyFilter::Code, 250}},
        {"GST Rate %",
         {TaxRate, {1500, 2070, 1200, 375}, KeyFilter::Number, 6},
         "The Whole Rate, Such As 18"},
        {"Cess Rate %", {CessRate, {4200, 2070, 1200, 375}, KeyFilter::Number, 6}}};
    addEntries(kEntries, 1320);
}

// Clears the shared kind of master, so that it does not outlast this window.
void frmtaxmast::Form_Unload() {
    app::gMasterKind.clear();
}

QString frmtaxmast::nextCode() {
    return nextCategoryCode(app::gConn);
}

// An unknown code returns false with the boxes untouched.
bool frmtaxmast::showRecord(const QString& code) {
    const std::optional<Category> category = LookupDept(app::gConn, code);
    if (!category)
        return false;
    showText(Code, category->code);
    showText(Name, category->name);
    showText(Hsn, category->hsn);
    showText(Description, category->description);
    showNumber(TaxRate, category->taxRate);
    showNumber(CessRate, category->cessRate);
    return true;
}

void frmtaxmast::saveRecord(Saving saving) {
    // The values fill the Category by position, so they must keep the order of its members: two
    // texts or two rates that changed places would still compile and be saved in the wrong
    // columns.
    saveCategory(app::gConn, saving,
                 {text(Code), text(Name), text(Hsn), text(Description), number(TaxRate), number(CessRate)},
                 app::Stamps::current());
}

void frmtaxmast::deleteRecord(const QString& code) {
    deleteCategory(app::gConn, code);
}

} // namespace masters
