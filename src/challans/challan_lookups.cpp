/*
 * Describes the challan window's pick lists as data: the columns to show, where they come from and
 * how wide they are. The fixed lists are constants to which the key table of the window points,
 * while the list of units is built for one item. Each source string carries its joins, filter and
 * order along with the table.
 */
#include "challans/challan_lookups.h"

#include "app/codes.h"

namespace challans::lookup {
namespace {

using app::Lookup;
using enum app::HelpKind;

// The widths follow the columns one by one: number, searched column, then the others, eight in
// all. A list that puts the party's name second needs its own widths.
Lookup challansBy(const char* searched, const char* others,
                  const app::HelpWidths& widths = {500, 1000, 3500, 1500, 1500, 800, 800, 1000}) {
    // The inner join leaves out challans whose party has no account. The highest entry number
    // comes first.
    const QString from = "CHLN INNER JOIN ACCOUNT ON CHLN.PARTY_CD = ACCOUNT.ACC_CD where CHLN.BOOK_CD = " +
                         db::quoted(app::book::Challans) + " order by vouch_no desc";
    return {ThreeFields, "CHLN.VOUCH_NO", searched, others, from, widths};
}

} // namespace

const Lookup kChallansByParty = challansBy(
    "ACC_NAME",
    "CHLN.vouch_dt, ACCOUNT.CITY, ACCOUNT.AREA, CHLN.CHLN_TYP, CHLN.chln_no, CHLN.ORDER_NO AS REF_NO",
    {500, 3000, 1500, 1500, 1500, 800, 800, 1000});
const Lookup kChallansByChallanNo =
    challansBy("CHLN.chln_no",
               "ACC_NAME, CHLN.vouch_dt, ACCOUNT.CITY, ACCOUNT.AREA, CHLN.CHLN_TYP, CHLN.ORDER_NO AS REF_NO");
const Lookup kChallansByOrderNo =
    challansBy("CHLN.ORDER_NO AS REF_NO",
               "ACC_NAME, CHLN.vouch_dt, ACCOUNT.CITY, ACCOUNT.AREA, CHLN.CHLN_TYP, CHLN.chln_no");

const Lookup kParties{ThreeFields,
                      "ACC_CD",
                      "ACC_NAME",
                      "area, city",
                      "ACCOUNT where group_cd = 85 OR group_cd = 87 OR group_cd = 88 ORDER BY ACC_NAME",
                      {1500, 3000, 2000, 2000}};
const Lookup kItems{SalesItem,
                    "ITEM_CD",
                    "ITEM_NAME",
                    "dept_name",
                    "ITEM inner join deptment on item.dept_cd = deptment.dept_cd order by ITEM_cd",
                    {1000, 6000, 3000}};

const Lookup kTypes{.kind = OneField, .field1 = "CHLN_TYP", .from = "CHLN", .widths = {1500}};
const Lookup kDescriptions{.kind = OneField, .field1 = "DESC1", .from = "CHLNITM", .widths = {2500}};

// The item code becomes part of the source text, so it has to be quoted.
Lookup unitsOf(const QString& itemCode) {
    return {.kind = TwoFields,
            .field1 = "SIZE_CD",
            .field2 = "cl_stk, SALE_rate1, pur_rate, desc1 as exp_dt, ITEM_CD",
            .from = "ITEMDTL where item_cd = " + db::quoted(itemCode) + " order by ITEM_CD, SIZE_CD",
            .widths = {1500, 1200, 1200, 1200, 1200, 1200},
            .search = Lookup::Search::ByCode};
}

} // namespace challans::lookup
