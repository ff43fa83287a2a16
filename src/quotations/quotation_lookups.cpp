#include "quotations/quotation_lookups.h"

#include "app/codes.h"
#include "quotations/quotation.h"

namespace quotations::lookup {
namespace {

using app::Lookup;
using enum app::HelpKind;

Lookup quotationsBy(const char* searched, const char* others,
                    const app::HelpWidths& widths = {500, 1300, 2000, 1500, 1500, 1200, 1200, 1200}) {
    const QString from = "QUOT left join ACCOUNT on QUOT.party_cd = ACCOUNT.ACC_CD where entry_typ = " +
                         db::quoted(kEntryType) + " ORDER BY vouch_dt desc, VOUCH_NO DESC";
    return {ThreeFields, "vouch_no", searched, others, from, widths, Lookup::Search::ByName};
}

Lookup valuesOf(const char* column, const QString& from, int width = 2500) {
    return {.kind = OneField, .field1 = column, .from = from, .widths = {width}};
}

constexpr auto kAccounts = "ACCOUNT where group_cd > 74 ORDER BY ACC_NAME";

} // namespace

const Lookup kQuotationsByParty = quotationsBy("acc_name", "to_name, AREA, CITY, VOUCH_DT, NET_AMT",
                                               {500, 2500, 2000, 1500, 1500, 1200, 1200});
const Lookup kQuotationsByArea = quotationsBy("area", "acc_name, phone1, to_name, CITY, VOUCH_DT, NET_AMT");
const Lookup kQuotationsByCity = quotationsBy("city", "acc_name, phone1, to_name, area, VOUCH_DT, NET_AMT");
const Lookup kQuotationsByAmount =
    quotationsBy("trim(str(NET_AMT)) as netamt", "acc_name, to_name, AREA, CITY, VOUCH_DT, phone1");

const Lookup kParties{ThreeFields,
                      "ACC_CD",
                      "ACC_NAME",
                      "AREA, CITY, PERSON_NM, FORMAT(cl_bal,'0.00') AS CLBAL",
                      "ACCOUNT where group_cd in(85,88,86,135) ORDER BY ACC_NAME",
                      {1500, 3000, 2000, 2000, 1500, 1500}};
const Lookup kAccountsByName{ThreeFields,           "acc_cd",  "ACC_NAME",
                             "phone1, AREA, EMAIL", kAccounts, {1000, 2500, 1300, 1500, 2000}};
const Lookup kAccountsByArea{
    ThreeFields, "acc_cd", "area", "ACC_NAME, phone1, EMAIL", kAccounts, {1000, 1400, 2500, 1500, 2000}};

const Lookup kItems{ThreeFields,
                    "ITEM_CD",
                    "ITEM_NAME",
                    "dept_name",
                    "item inner join deptment on item.dept_cd = deptment.dept_cd order by ITEM_NAME",
                    {1200, 4000, 3000}};
const Lookup kItemNames = valuesOf("ITEM_NAME", "item order by ITEM_NAME", 3500);

const Lookup kFreeItemNames =
    valuesOf("ITEM_NAME", "QUOTITM where LEN(ITEM_NAME) > 0 and ITEM_CD = " + db::quoted(app::kFreeItem));
const Lookup kDetails = valuesOf("ITEM_DESC", "QUOTITM");
const Lookup kAttentions = valuesOf("TO_NAME", "QUOT");
const Lookup kSubjects = valuesOf("SUB_DESC", "QUOT");

Lookup unitsOf(const QString& itemCode) {
    return valuesOf("SIZE_CD", "ITEMDTL where ITEM_CD = " + db::quoted(itemCode));
}

Lookup detailsOf(const QString& itemCode) {
    return {ThreeFields,
            "ITEM_DESC",
            "VOUCH_DT",
            "QUANTITY, RATE, AMOUNT, DISC",
            "QUOTITM where ITEM_CD = " + db::quoted(itemCode) + " order by ITEM_DESC, VOUCH_DT",
            {4000, 1200, 1200, 1200, 1200},
            Lookup::Search::ByCode};
}

} // namespace quotations::lookup
