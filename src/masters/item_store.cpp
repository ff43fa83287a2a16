/*
 * Checks, saves and deletes categories and items, together with the units in which an item is
 * sold. Saving an item is the longest path: the item, its category, rates and units are checked,
 * units that were dropped are looked for in the vouchers, and only then are the item's row and its
 * unit rows written, all in one transaction. The unit rows pass through the work table
 * TEMP_ITMDTL, which is emptied before and after. The checks for a single unit can also be called
 * on their own, before a whole item is saved.
 */
#include "masters/item_store.h"

#include "platform/values/text.h"

namespace masters {
namespace {

using app::dotIfEmpty;

const MasterTable kCategories{"Category", "DEPTMENT", "DEPT_CD", "E", 3};
const MasterTable kItems{"Item", "ITEM", "ITEM_CD", "I0", 6};

constexpr Use kCategoryUses[] = {{"an item", "ITEM WHERE DEPT_CD = ?"}};
constexpr Use kItemUses[] = {{"a sales invoice", "SALEITM WHERE ITEM_CD = ?"},
                             {"a quotation", "QUOTITM WHERE ITEM_CD = ?"},
                             {"a delivery challan", "CHLNITM WHERE ITEM_CD = ?"}};
// Two placeholders, the item first and the unit second; checkUnitIsUnused() passes its values in
// that order.
constexpr Use kUnitUses[] = {{"a sales invoice", "SALEITM WHERE ITEM_CD = ? AND SIZE_CD = ?"},
                             {"a quotation", "QUOTITM WHERE ITEM_CD = ? AND SIZE_CD = ?"},
                             {"a delivery challan", "CHLNITM WHERE ITEM_CD = ? AND SIZE_CD = ?"}};

void checkRates(double taxRate, double cessRate) {
    checkPercentage(taxRate, TaxRate, "GST Rate");
    checkPercentage(cessRate, CessRate, "Cess Rate");
}

void checkUnits(const std::vector<ItemUnit>& units) {
    if (units.empty())
        throw Refusal(Unit, "Unit must be filled in: an item needs at least one.");
    for (int position = 0; position < std::ssize(units); ++position)
        checkUnit(units[position], units, position);
}

/// The units pass through the work table. A unit that stays keeps the columns that no window shows.
void replaceUnits(db::Connection& books, const Item& item, const app::Stamps& stamps) {
    // Rows left in the work table would be taken for units of this item, since the statements
    // below do not all ask for the item code.
    books.execute("DELETE * FROM TEMP_ITMDTL");
    for (const ItemUnit& unit : item.units) {
        books.insert("TEMP_ITMDTL", stamps.onRow({{"ITEM_CD", item.code},
                                                  {"SIZE_CD", unit.unit},
                                                  {"SALE_RATE1", unit.saleRate},
                                                  {"SALE_DISC", unit.discount},
                                                  {"PUR_RATE", unit.purchaseRate},
                                                  {"OP_STK", unit.openingStock}}));
    }
    // Removes the units that are no longer in the item. saveItem() has already made sure that no
    // voucher uses them.
    books.execute(
        "DELETE * FROM ITEMDTL WHERE ITEM_CD = ? AND SIZE_CD NOT IN (SELECT SIZE_CD FROM TEMP_ITMDTL)",
        {item.code});
    // Adds the units that the item did not have, with little more than their keys; the update that
    // follows brings in the rates and the opening stock.
    books.execute("INSERT INTO ITEMDTL SELECT ITEM_CD, SIZE_CD, '.' AS DESC1 FROM TEMP_ITMDTL "
                  "WHERE SIZE_CD NOT IN (SELECT SIZE_CD FROM ITEMDTL WHERE ITEM_CD = ?)",
                  {item.code});
    // The closing stock moves by as much as the opening stock does, whatever was bought or sold
    // since. With a stored opening of 10, a stored closing of 25 and a new opening of 14, it
    // becomes 25 - 10 + 14 = 29.
    books.execute("UPDATE ITEMDTL, TEMP_ITMDTL AS T SET ITEMDTL.SALE_RATE1 = T.SALE_RATE1, "
                  "ITEMDTL.SALE_DISC = T.SALE_DISC, ITEMDTL.PUR_RATE = T.PUR_RATE, "
                  "ITEMDTL.CL_STK = ITEMDTL.CL_STK - ITEMDTL.OP_STK + T.OP_STK, ITEMDTL.OP_STK = T.OP_STK, "
                  "ITEMDTL.MOBNOCO = T.MOBNOCO, ITEMDTL.DATANM = T.DATANM, ITEMDTL.DATASENT = T.DATASENT "
                  "WHERE ITEMDTL.ITEM_CD = T.ITEM_CD AND ITEMDTL.SIZE_CD = T.SIZE_CD");
    books.execute("DELETE * FROM TEMP_ITMDTL");
}

} // namespace

QString nextCategoryCode(db::Connection& books) {
    return kCategories.nextCode(books);
}

// Never returns an empty category: a code that is not found is thrown as a Refusal on the category
// field, so callers need no test of their own.
Category existingCategory(db::Connection& books, const QString& code) {
    if (std::optional<Category> category = LookupDept(books, code))
        return *category;
    throw Refusal(CategoryCode,
                  "Category must be one of the list. Press F1 to choose one, or Ctrl+D to add one.");
}

void saveCategory(db::Connection& books, Saving saving, const Category& category, const app::Stamps& stamps) {
    db::Transaction save(books);
    kCategories.check(books, saving, category.code, category.name);
    checkRates(category.taxRate, category.cessRate);
    kCategories.write(books, saving, category.code,
                      stamps.onRow({{"DEPT_NAME", category.name.trimmed()},
                                    {"HSNCODE", dotIfEmpty(category.hsn)},
                                    {"ITEMDESC", dotIfEmpty(category.description)},
                                    {"RATEOFTAX", category.taxRate},
                                    {"RATEOFCESS", category.cessRate}}),
                      {{"GROUPING", "."}, {"NOCOUNT_STK", "N"}});
    save.commit();
}

void deleteCategory(db::Connection& books, const QString& code) {
    kCategories.erase(books, code, kCategoryUses);
}

QString nextItemCode(db::Connection& books) {
    return kItems.nextCode(books);
}

// `position` is the unit's own place in the list, which is skipped so that the unit is not taken
// for its own duplicate: at position 1 of three, it is compared with 0 and 2. The unit is passed
// apart from the list, so its values need not be those the list holds at that place.
void checkUnit(const ItemUnit& unit, const std::vector<ItemUnit>& units, int position) {
    if (unit.unit.isEmpty())
        throw Refusal(Unit, "Unit must be filled in.");
    for (int other = 0; other < std::ssize(units); ++other) {
        if (other != position && values::sameText(units[other].unit, unit.unit))
            throw Refusal(Unit, "Unit " + unit.unit + " is in the list already.");
    }
    checkPercentage(unit.discount, Discount, "Discount");
}

void checkUnitIsUnused(db::Connection& books, const QString& itemCode, const QString& unit) {
    refuseWhileUsed(books, kUnitUses, {itemCode, unit}, Unit, "Unit " + unit + " cannot be removed");
}

void saveItem(db::Connection& books, Saving saving, const Item& item, const app::Stamps& stamps) {
    db::Transaction save(books);
    kItems.check(books, saving, item.code, item.name);
    const Category category = existingCategory(books, item.category);
    // An item without a tax rate of its own is checked, and stored below, with a rate of 0.
    checkRates(item.taxRate.value_or(0), item.cessRate);
    checkUnits(item.units);
    // A new item has no stored record, and the empty one used in its place has no units to look
    // for.
    const Item before = LookupItem(books, item.code).value_or(Item());
    // Must run before replaceUnits(), which deletes dropped units without asking. If PCS and BOX
    // were stored and the item now has PCS and DOZ, BOX is looked for in the vouchers here; later
    // its row is deleted, DOZ is added and PCS is updated in place.
    for (const ItemUnit& former : before.units) {
        if (!item.findUnit(former.unit))
            checkUnitIsUnused(books, item.code, former.unit);
    }

    // The first unit in the list becomes the item's UOM, so the order of the units matters.
    // front() relies on checkUnits() having refused an empty list.
    kItems.write(books, saving, item.code,
                 stamps.onHeader({{"ITEM_NAME", item.name.trimmed()},
                                  {"ITEM_SNAME", dotIfEmpty(item.shortName)},
                                  {"DEPT_CD", category.code},
                                  {"UOM", item.units.front().unit},
                                  {"HSNCODE", dotIfEmpty(item.hsn)},
                                  {"RATEOFTAX", item.taxRate.value_or(0)},
                                  {"RATEOFCESS", item.cessRate}}),
                 {{"ITEM_LNAME", "."}});
    replaceUnits(books, item, stamps);
    save.commit();
}

// The unit rows go only after the item itself could be erased, so an item that is refused because
// a voucher uses it keeps its units. One transaction covers both deletions.
void deleteItem(db::Connection& books, const QString& code) {
    db::Transaction erasing(books);
    kItems.erase(books, code, kItemUses);
    books.execute("DELETE * FROM ITEMDTL WHERE ITEM_CD = ?", {code});
    erasing.commit();
}

} // namespace masters
