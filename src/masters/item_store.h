#pragma once

#include "app/stamps.h"
#include "masters/lookups.h"
#include "masters/master_table.h"

/// Items, and the categories that they belong to.
namespace masters {

QString nextCategoryCode(db::Connection& books);
/// Throws a Refusal when no category has the code.
Category existingCategory(db::Connection& books, const QString& code);
void saveCategory(db::Connection& books, Saving saving, const Category& category, const app::Stamps& stamps);
void deleteCategory(db::Connection& books, const QString& code);

QString nextItemCode(db::Connection& books);
/// Refuses a unit that is no fit for the place `position` among `units`.
void checkUnit(const ItemUnit& unit, const std::vector<ItemUnit>& units, int position);
/// Refuses to let go of a unit in which a voucher has the item.
void checkUnitIsUnused(db::Connection& books, const QString& itemCode, const QString& unit);
void saveItem(db::Connection& books, Saving saving, const Item& item, const app::Stamps& stamps);
void deleteItem(db::Connection& books, const QString& code);

} // namespace masters
