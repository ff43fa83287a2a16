/*
 * Lets an operator add, change and delete an item together with its units, within the add, edit
 * and delete cycle that MasterWindow runs. The item's own boxes are read when it is saved, while a
 * unit goes from its boxes through storeUnit into m_units, and only saveItem passes that list on
 * to the books. Whatever changes m_units must be followed by showUnits, or the grid and the unit
 * boxes keep showing the old lines. A Refusal thrown while a key or Save is handled ends in
 * MasterWindow::attempt, which takes the focus to the box at fault.
 */
#include "masters/item_window.h"

#include "app/lookup_window.h"
#include "masters/category_window.h"
#include "masters/item_store.h"
#include "platform/values/number.h"

namespace masters {
namespace {

using forms::BoxUse;
using forms::KeyFilter;

// HSNCODE and RATEOFTAX carry the table's name because DEPTMENT has columns of the same names,
// which the join would make ambiguous. The left join keeps an item whose category has no row. The
// six widths belong to the code, the name and the four further columns.
const app::Lookup kItems{app::HelpKind::ThreeFields,
                         "ITEM_CD",
                         "ITEM_NAME",
                         "DEPT_NAME, ITEM.HSNCODE, ITEM.RATEOFTAX, UOM",
                         "ITEM LEFT JOIN DEPTMENT ON ITEM.DEPT_CD = DEPTMENT.DEPT_CD ORDER BY ITEM_NAME",
                         {1300, 4300, 2400, 1400, 1100, 1000}};

/// The vouchers' item boxes take no more.
constexpr int kLongestCode = 8;

// The order must match the entries after "Unit" in kUnitEntries, since the grid's columns are made
// from those: showUnits reads column 2 at index 1, which is Discount.
const std::pair<Field, double ItemUnit::*> kUnitFigures[] = {{SaleRate, &ItemUnit::saleRate},
                                                             {Discount, &ItemUnit::discount},
                                                             {PurchaseRate, &ItemUnit::purchaseRate},
                                                             {OpeningStock, &ItemUnit::openingStock}};

constexpr forms::BoxLayout figureBox(Field field, double left) {
    return {field, {left, 2970, 1500, 375}, KeyFilter::Number, 12, BoxUse::Entry, Qt::AlignRight};
}

} // namespace

FRMITEM1::FRMITEM1() : MasterWindow({"Item Master", {8400, 6000}, "item"}, ITMTRNMODE, kItems) {
    static constexpr Entry kEntries[] = {
        {"Code", {Code, {1500, 270, 1500, 375}, KeyFilter::Code, kLongestCode}},
        {"Name", {Name, {1500, 720, 6600, 375}, KeyFilter::Code, 100}, "Type The Name Of The Item"},
        {"Short Name", {ShortName, {1500, 1170, 6600, 375}, KeyFilter::Code, 100}},
        {"Category",
         {CategoryCode, {1500, 1620, 1500, 375}, KeyFilter::Code, 4},
         "Press Enter To Select Category Or Ctrl + D To Add One"},
        {"", {NameOfChoice, {3090, 1620, 5010, 375}, KeyFilter::None, 0, BoxUse::Display}},
        {"HSN Code", {Hsn, {1500, 2070, 1500, 375}, KeyFilter::Code, 250}},
        {"GST Rate %",
         {TaxRate, {4500, 2070, 1050, 375}, KeyFilter::Number, 6},
         "The Whole Rate, Such As 18"},
        {"Cess Rate %", {CessRate, {7050, 2070, 1050, 375}, KeyFilter::Number, 6}}};
    static constexpr Entry kUnitEntries[] = {
        {"Unit",
         {Unit, {300, 2970, 1560, 375}, KeyFilter::Code, 20},
         "Up / Down To Step, F10 To Remove, Enter On Empty To Finish"},
        {"Sale Rate", figureBox(SaleRate, 1920)},
        {"Discount %", figureBox(Discount, 3480)},
        {"Purchase Rate", figureBox(PurchaseRate, 5040)},
        {"Opening Stock", figureBox(OpeningStock, 6600), "Press Enter To Store The Unit"}};
    addEntries(kEntries, 1320);
    addEntries(kUnitEntries, 0);

    std::vector<forms::GridColumn> columns;
    for (const Entry& entry : kUnitEntries)
        columns.push_back({entry.caption, entry.box.rect.width, entry.box.alignment});
    DataGrid1 = &addGrid({300, 3420, 7800, 1800});
    DataGrid1->setColumns(std::move(columns), forms::Grid::Widths::Fitted);
    DataGrid1->setFocusPolicy(Qt::NoFocus);
    // A click loads the line into the unit boxes, over anything typed there and not yet stored.
    connect(DataGrid1, &forms::Grid::clicked, this, [this](const QModelIndex& cell) {
        m_units.moveTo(cell.row());
        showUnits();
        box(Unit).setFocus();
    });
}

QString FRMITEM1::nextCode() {
    return nextItemCode(app::gConn);
}

void FRMITEM1::clearRecord() {
    MasterWindow::clearRecord();
    m_units.reset();
    showUnits();
}

// Counts on boxes that are already empty, as recall leaves them. A Null tax rate does not touch
// its box, and an empty box is what lets acceptCategory fill in the category's rate: an item
// without a rate, in a category of 18 percent, gets 18 when it is saved.
bool FRMITEM1::showRecord(const QString& code) {
    const std::optional<Item> item = LookupItem(app::gConn, code);
    if (!item)
        return false;
    showText(Code, item->code);
    showText(Name, item->name);
    showText(ShortName, item->shortName);
    showText(CategoryCode, item->category);
    showText(NameOfChoice, LookupDept(app::gConn, item->category).value_or(Category()).name);
    showText(Hsn, item->hsn);
    // A rate of 0 is shown, or the category would fill in its own.
    if (item->taxRate)
        box(TaxRate).setNumber(*item->taxRate);
    box(CessRate).setNumber(item->cessRate);
    m_units.reset(item->units);
    showUnits();
    app::gLastItemCode = item->code;
    return true;
}

// Both steps must come before the boxes are read for saveItem, since they fill in empty boxes and
// add to m_units. An unknown category or an unfit unit throws here, before anything is written.
void FRMITEM1::saveRecord(Saving saving) {
    // What Enter would have done in the boxes that the mouse has passed by.
    if (!text(CategoryCode).isEmpty())
        acceptCategory();
    if (!text(Unit).isEmpty())
        storeUnit();
    saveItem(app::gConn, saving,
             {text(Code), text(Name), text(ShortName), text(CategoryCode), text(Hsn), number(TaxRate),
              number(CessRate), m_units.lines()},
             app::Stamps::current());
    app::gLastItemCode = text(Code);
}

void FRMITEM1::deleteRecord(const QString& code) {
    deleteItem(app::gConn, code);
}

// The empty category box is dealt with first, so that Enter opens the list there instead of
// looking up an empty code. After acceptCategory the key still goes on to the base class, which
// moves the focus; a refused category throws before that, and the focus stays.
bool FRMITEM1::fieldKeyDown(Field field, int key) {
    const bool enter = key == Qt::Key_Return;
    if (field == CategoryCode && (key == Qt::Key_F1 || (enter && text(CategoryCode).isEmpty()))) {
        app::openLookup(categoryList());
        return true;
    }
    if (field == OpeningStock && enter) {
        storeUnit();
        box(Unit).setFocus();
        return true;
    }
    if (field == CategoryCode && enter)
        acceptCategory();
    return (field == Unit && unitKeyDown(key)) || MasterWindow::fieldKeyDown(field, key);
}

// Only empty boxes are filled, so the item's own values win over the category's. A category rate
// of 0 leaves its box empty, because showNumber blanks a zero.
void FRMITEM1::acceptCategory() {
    const Category category = existingCategory(app::gConn, text(CategoryCode));
    showText(NameOfChoice, category.name);
    if (text(Hsn).isEmpty())
        showText(Hsn, category.hsn);
    if (text(TaxRate).isEmpty())
        showNumber(TaxRate, category.taxRate);
    if (text(CessRate).isEmpty())
        showNumber(CessRate, category.cessRate);
}

// A result of false hands the key to MasterWindow::fieldKeyDown, so Enter in a filled unit box
// moves on to the figures.
bool FRMITEM1::unitKeyDown(int key) {
    if (key == Qt::Key_PageDown || (key == Qt::Key_Return && text(Unit).isEmpty())) {
        offerSave();
        return true;
    }
    switch (key) {
    case Qt::Key_Up: m_units.movePrevious(); break;
    case Qt::Key_Down: m_units.moveNext(); break;
    case Qt::Key_F10: removeUnit(); break;
    default: return false;
    }
    showUnits();
    box(Unit).selectAll();
    return true;
}

void FRMITEM1::storeUnit() {
    ItemUnit unit{text(Unit)};
    for (const auto& [field, member] : kUnitFigures)
        unit.*member = number(field);
    // The check comes before the store, so a refused unit leaves m_units as it was.
    checkUnit(unit, m_units.lines(), m_units.position());
    m_units.store(unit);
    showUnits();
}

// A unit in use throws before the removal and so stays in the list. The caller must call showUnits
// afterwards.
void FRMITEM1::removeUnit() {
    if (const ItemUnit* unit = m_units.current())
        checkUnitIsUnused(app::gConn, text(Code), unit->unit);
    m_units.remove();
}

void FRMITEM1::showUnits() {
    // The lambda holds its own copy of the lines, so later changes to m_units do not reach the
    // grid until the next call.
    DataGrid1->setRows(m_units.count(), [units = m_units.lines()](int row, int column) {
        return column == 0 ? units[row].unit
                           : values::plainNumber(units[row].*kUnitFigures[column - 1].second);
    });
    DataGrid1->setCurrentRow(m_units.position());

    // Without a current line the default ItemUnit empties all five boxes, ready for a new unit.
    const ItemUnit shown = m_units.current() ? *m_units.current() : ItemUnit();
    box(Unit).setText(shown.unit);
    for (const auto& [field, member] : kUnitFigures)
        showNumber(field, shown.*member);
}

} // namespace masters
