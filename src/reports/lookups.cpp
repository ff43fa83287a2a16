/*
 * Describes, for a report's filter box, which table, columns and widths make up its pick list, as
 * a value that the caller opens.
 */
#include "reports/lookups.h"

namespace reports {

std::optional<app::Lookup> lookupOf(Field field, Kind kind, const QString& category) {
    using enum app::HelpKind;
    using app::Lookup;
    switch (field) {
    case Party:
        return Lookup{ThreeFields,
                      "ACC_CD",
                      "ACC_NAME",
                      "area, city, FORMAT(cl_bal,'0.00') AS CLBAL",
                      "ACCOUNT order by acc_name",
                      {1000, 5000, 1500, 1500, 1200}};
    case Area: return Lookup{OneField, "AREA", "", "", "ACCOUNT", {2500}};
    case City: return Lookup{OneField, "CITY", "", "", "ACCOUNT", {2500}};
    case Item:
        // Left joins keep an item in the list when it has no department or no stock row. With
        // category 12 only the items whose dept_cd is 12 remain; with an empty one no condition is
        // added.
        return Lookup{ThreeFields,
                      "item.ITEM_CD",
                      "ITEM_NAME",
                      "dept_naME, itemdtl.cl_stk",
                      "(ITEM left join deptment on item.dept_cd = deptment.dept_cd)"
                      " left join itemdtl on item.item_cd = itemdtl.item_cd" +
                          (category.isEmpty() ? QString() : " where item.dept_cd = " + db::quoted(category)) +
                          " order by ITEM_NAME",
                      {1500, 3600, 3000, 1200}};
    case Category:
        // In reports of this kind the field holds an account group, so it picks from GRP and not
        // from the departments.
        if (kind == Kind::Accounts)
            return Lookup{TwoFields, "GROUP_CD", "GROUP_NAME", "", "GRP order by GROUP_NAME", {1500, 3000}};
        return Lookup{TwoFields, "DEPT_CD", "DEPT_NAME", "", "DEPTMENT order by DEPT_name", {1500, 3000}};
    // Salesman ends here: it has no list, and F1 then opens nothing.
    default: return std::nullopt;
    }
}

} // namespace reports
