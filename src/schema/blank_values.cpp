/*
 * Deletes unusable rows from the company-year's tables and fills blank columns with set values.
 * repairs() lists, table by table, which rows go and which columns take which value;
 * FILLBLANKDATATAB() works through that list. For each table present, the list is turned into SQL
 * pieces by column type, one query finds the columns that have blanks, and one UPDATE fills just
 * those.
 */
#include "schema/blank_values.h"

#include "app/codes.h"
#include "platform/db/catalogue.h"
#include "platform/values/number.h"
#include "platform/values/text.h"

#include <algorithm>

namespace schema {
namespace {

// OrDot also counts a lone dot as blank, for a column in which the dot that serves elsewhere as a
// filler must itself be replaced.
enum class Blank { NullOrEmpty, OrDot };

/// Stands, as a fill value, for the row's own date.
const db::Value kVoucherDate = "VOUCH_DT";

struct Fill {
    // May be a number even for a text column; columnFill() turns it into text where the column
    // needs it.
    db::Value value;
    /// Parted by blanks.
    QString columns;
    Blank blank = Blank::NullOrEmpty;
};

struct Repair {
    // Has to be spelled as the database knows it, since it goes into the statements as it stands.
    QString table;
    /// The rows to delete, as a condition.
    QString unusable;
    // Must not be empty: withBlanks() builds its SELECT list from these columns, and an empty list
    // would be no valid statement.
    std::vector<Fill> fills;
};

/// DYBK and ITEMLINK are not in the schema; they are repaired only where they could not be dropped.
std::vector<Repair> repairs(const Fillers& fillers) {
    // Accounts without a state code are given the number of the company's own state.
    const double stateNumber = values::leadingNumber(fillers.companyState);
    // clang-format off
    return {
        {"ACCOUNT", "", {
            {0, "GROUP_CD PHONE1 OP_BAL CL_BAL CREDIT_DAY"},
            {".", "ACC_CD ACC_NAME PERSON_NM ADD1 ADD2 AREA CITY PINCODE GSTINNO EMAIL GSTREGTYP"},
            {app::kSalesman, "ANOTHER_CD"},
            {stateNumber, "STATECD"},
        }},
        {"CHLN",
         "ISDATE(VOUCH_DT) = FALSE OR VOUCH_NO IS NULL OR LEN(BOOK_CD) <> 2", {
            {0, "CHLN_NO ORDER_NO ITEM_AMT NO_OF_ITEM PAY_TOPAY NET_AMT DISC_PERC DISC_AMT CHRGS TAX_CD1 "
                "TAX_AMT1 TAX_CD2 TAX_AMT2"},
            {".", "VEHI_NO NARRATION NARRATION1 GR_NO TRANSPORT FREIGHT DESTI CHLN_TYP"},
            {app::account::Cash, "PARTY_CD"},
            {app::kSalesman, "SMAN_CD"},
            {fillers.periodStart, "GR_DATE"},
            {1, "GWDN"},
        }},
        {"CHLNITM",
         "ISDATE(VOUCH_DT) = FALSE OR VOUCH_NO IS NULL OR LEN(BOOK_CD) <> 2", {
            {".", "LOT_NO DESC1 ITEM_DESC"},
            {0, "QUANTITY RATE SALE_DISC AMOUNT NET_AMOUNT NOS SR_NO ORDER_NO BOXNO BOXWT TCNO"},
            {"E001", "DEPT_CD"},
        }},
        {"COMP_DET", "", {
            {".", "ADDRS PH1 PH2 AD1 AD2 AREA CITY C_BANK_NAME C_BRNCH C_IFSC C_AC_NO C_EMAIL C_PASS C_SMTP "
                  "GSTINNO STATE STATECD CPIN COMPNM"},
            {0, "C_PORT TERMS"},
        }},
        {"COMPNY", "", {
            {"M001", "COMP_ID"},
            {".", "COMP_NAME FROMYR TOYR"},
        }},
        {"DEPTMENT", "", {
            {".", "DEPT_CD DEPT_NAME GROUPING HSNCODE ITEMDESC"},
            {"N", "NOCOUNT_STK"},
            {0, "RATEOFTAX RATEOFCESS"},
        }},
        {"DISCHTAX", "", {
            {0, "CODE RATE"},
            {".", "NAME"},
            {"N", "FORM_PRINT"},
            {app::account::Cgst, "TAX_ACC"},
        }},
        {"DYBK",
         "LEN(BOOK_CD) <> 2 OR ISDATE(VOUCH_DT) = FALSE", {
            {0, "V_NO SRNO DAMT CAMT"},
            {app::account::Cash, "CSHBNK_CD"},
            {"A00001", "PARTY_CD"},
            {".", "VOUCH_TYPE CHEQUE NARRATION"},
        }},
        {"ITEM",
         "LEN(ITEM_CD) = 0 OR ITEM_CD IS NULL OR LEN(ITEM_NAME) = 0 OR ITEM_NAME IS NULL", {
            {".", "ITEM_SNAME ITEM_LNAME UOM HSNCODE"},
            {"E001", "DEPT_CD"},
            {1, "TAX_CD"},
            {0, "RATEOFTAX RATEOFCESS"},
        }},
        {"ITEMDTL",
         "LEN(ITEM_CD) = 0 OR ITEM_CD IS NULL OR LEN(SIZE_CD) = 0 OR SIZE_CD IS NULL", {
            {0, "PUR_RATE SALE_RATE1 SALE_RATE2 SALE_DISC OP_STK CL_STK"},
            {1, "DESC1"},
        }},
        {"ITEMLINK",
         "LEN(ITEM_CD) = 0 OR ITEM_CD IS NULL OR LEN(SIZE_CD) = 0 OR SIZE_CD IS NULL OR LEN(RAW_CD) = 0 OR "
         "RAW_CD IS NULL OR LEN(RAW_SIZE) = 0 OR RAW_SIZE IS NULL", {
            {0, "PER_QTY QUANTITY LABOUR_RT LABOUR_AMT RATE AMOUNT SR_NO"},
        }},
        {"PRTYRATE",
         "ISDATE(RT_DT) = FALSE OR LEN(ITEM_CD) = 0 OR ITEM_CD IS NULL OR LEN(ACC_CD) = 0 OR ACC_CD IS NULL", {
            {0, "SALE_RATE1 PUR_RATE SALE_DISC SALE_DISC1 PURC_DISC PURC_DISC1 DANIER"},
            {".", "QUALITY"},
        }},
        {"QUOT",
         "ISDATE(VOUCH_DT) = FALSE OR VOUCH_NO IS NULL", {
            {0, "PI_CH_NO ITEM_AMT TOTQTY DISC_PERC DISC_AMT CHRG_PERC CHRG_AMT TAX_PERC TAX_AMT ATAX_PERC "
                "ATAX_AMT NET_AMT TCGST TSGST TIGST TCSTRT TCSTAMT"},
            {"A00001", "PARTY_CD BL_PARTY_CD"},
            {".", "TO_NAME SUB_DESC YOUR_REF_NO DESC1 DESC2 DESC3 DESC4 DESC5 DESC6 DESC7 DESC8 REF_NO"},
        }},
        {"QUOTITM",
         "ISDATE(VOUCH_DT) = FALSE OR VOUCH_NO IS NULL OR LEN(ITEM_CD) = 0 OR ITEM_CD IS NULL", {
            {0, "SRNO QUANTITY RATE AMOUNT T_NO DISC DISC2 TNO DTL1 CGSTRT SGSTRT IGSTRT CGSTAMT SGSTAMT "
                "IGSTAMT TCSAMT ASSIVAL"},
            {"E001", "DEPT_CD"},
            {".", "ITEM_NAME ITEM_SNAME ITEM_DESC DESC1"},
            {"QUOT", "ENTRY_TYP"},
        }},
        {"SALE",
         "ISDATE(VOUCH_DT) = FALSE OR VOUCH_NO IS NULL OR LEN(BOOK_CD) <> 2", {
            {".", "BL_TYPE NARRATION NARRATION1 NARRATION2 PARCLE AGNT_DOC GR_NO TRANSPORT FREIGHT DESTI "
                  "C_EX_REGNO PLA_NO TRANS_GOV_ID CMOBNO CNAME CADRS EINVNO IRNNO"},
            {fillers.timeOfDay, "VOUCH_TIME BL_TIME TIME_GOODS"},
            {"0", "BILL_NO ORDER_NO PAY_MODE PRV_BNO"},
            {0, "CHLN_NO CASH_AMT ITEM_DISC TAXABLE NONTAXABLE ITEM_AMT TOT_TAX TOT_VAT DISC_CD1 DISC_PERC1 "
                "DISC_AMT1 DISC_CD2 DISC_PERC2 DISC_AMT2 DISC_CD3 DISC_PERC3 DISC_AMT3 CHRG_AMT1 CHRG_AMT2 "
                "CHRG_AMT3 SER_AMT ROUND_OFF NET_AMT NO_OF_ITEM CR_DAYS PAY_TOPAY TAX_CD1 TAX_AMT1 TAX_CD2 "
                "TAX_AMT2 CHRG_PERC1 CHRG_PERC2 CHRG_AMT4 ATAX_CD ATAX_AMT EXCISE_PERC EXCISE_AMT CESS_PERC "
                "CESS_AMT HCESS_PERC HCESS_AMT COMMPERC COMMAMT TRANS_CD DIST_KM TCGSTRT TSGSTRT TIGSTRT "
                "GSTPOST TDSPERC TDSAMT CUR_TOTAMT GWT NWT"},
            {"A00001", "PARTY_CD"},
            {app::account::Sales, "SALE_CD"},
            {app::account::Cash, "CASH_CD"},
            {app::kSalesman, "SMAN_CD"},
            {kVoucherDate, "GR_DATE DT_GOODS ORDER_DT CHLN_DT PRV_BDT ACK_DT"},
            {"N", "FORM_ISSUE"},
            {1, "GWDN"},
            {app::account::Sales, "DESPATCH_FROM", Blank::OrDot},
        }},
        {"SALEITM",
         "ISDATE(VOUCH_DT) = FALSE OR VOUCH_NO IS NULL OR LEN(BOOK_CD) <> 2 OR LEN(ITEM_CD) = 0 OR ITEM_CD "
         "IS NULL", {
            {fillers.timeOfDay, "VOUCH_TIME"},
            {0, "SR_NO QUANTITY RATE SALE_DISC AMOUNT TAX_CD TAX_RT TAX_AMT VAT_AMT BRKRG NET_AMOUNT "
                "ORDER_NO CGSTRT SGSTRT IGSTRT CGSTAMT SGSTAMT IGSTAMT GSTPOST SALE_DISC1 CUR_NM CUR_RT "
                "CUR_ITM_RT CUR_AMT DISC3 DISC4 CESS_PERC1 CESS_AMT1"},
            {".", "DESC1 ITEM_DESC MFG_DT EXP_DT YOUR_REF"},
            {kVoucherDate, "CHLN_DT"},
        }},
        {"SPSFILE",
         "VOUCH_NO = 0 OR VOUCH_NO IS NULL", {
            {fillers.periodStart, "VOUCH_DT"},
            {".", "VOUCH_CD VOUCH_NM"},
            {0, "VOUCH_QTY VOUCH_AMT VOUCH_FLAG"},
        }},
        {"TRANSMAST",
         "TRANS_ID IS NULL", {
            {".", "TRANSNAME TADD1 TADD2 TAREA TCITY TPHONE1 TPHONE2 TRANS_GOV_ID"},
        }},
    };
    // clang-format on
}

/// One column's share in its table's statements.
struct ColumnFill {
    QString column;
    // A condition in parentheses, used in three places: the count, the IIF of the assignment and
    // the WHERE.
    QString isBlank;
    /// An expression, and the values of its marks.
    QString filler;
    // Holds one value when the filler is a question mark and none when it is an expression on the
    // row itself.
    db::Params params;
};

// Builds the test and the filler for one column. A text column CITY with the fill "." gives the
// test (CITY IS NULL OR CITY = ''), the filler ? and the one parameter ".". A number column RATE
// with the fill 0 gives (RATE IS NULL), the filler ? and the parameter 0.
ColumnFill columnFill(const QString& column, bool isText, const Fill& fill) {
    QString isBlank = column + " IS NULL";
    // Only text columns are compared with an empty string; on a number or date column the
    // comparison would be a type mismatch.
    if (isText)
        isBlank += " OR " + column + " = ''";
    if (fill.blank == Blank::OrDot)
        isBlank += " OR " + column + " = '.'";
    isBlank = '(' + isBlank + ')';

    // The marker is recognised by its value, so no ordinary fill may use the same text. The date
    // is taken from the row by an expression, hence no parameter. A text column gets it written
    // out, such as 05/Apr/2024; a date column gets the date itself.
    if (fill.value == kVoucherDate)
        return {column, isBlank, isText ? "FORMAT(VOUCH_DT, 'dd/MMM/yyyy')" : "VOUCH_DT", {}};
    return {column, isBlank, "?", {isText ? fill.value.text() : fill.value}};
}

// Takes the types from the table as it is in this file, so one list of names may mix text and
// other columns. Each listed name gets an entry whether or not it is among `present`, so the lists
// must name columns that the table has.
std::vector<ColumnFill> columnFills(const Repair& repair, const std::vector<db::Column>& present) {
    std::vector<ColumnFill> fills;
    for (const Fill& fill : repair.fills) {
        // split() keeps empty parts, so the names must be parted by exactly one blank. Where a
        // list runs over several literals, each but the last has to end in a blank, or two names
        // would merge into one.
        for (const QString& name : fill.columns.split(' ')) {
            const bool isText = std::ranges::any_of(present, [&](const db::Column& column) {
                return column.type == db::ColumnType::Text && values::sameText(column.name, name);
            });
            fills.push_back(columnFill(name, isText, fill));
        }
    }
    return fills;
}

QString anyBlank(const std::vector<ColumnFill>& fills) {
    QStringList tests;
    for (const ColumnFill& fill : fills)
        tests << fill.isBlank;
    // True for a row with at least one blank among these columns. It contains no parameter marks,
    // so it can follow the assignments without disturbing the order of their values.
    return tests.join(" OR ");
}

/// Those of the columns that have a blank in some row, found in one reading of the table.
std::vector<ColumnFill> withBlanks(db::Connection& books, const QString& table,
                                   const std::vector<ColumnFill>& fills) {
    QStringList counts;
    // Each sum counts the rows in which that column is blank. Sums of 0, 4 and 1 for three columns
    // mean that only the second and third are returned.
    for (const ColumnFill& fill : fills)
        counts << "SUM(IIF(" + fill.isBlank + ", 1, 0))";
    // An aggregate without GROUP BY yields one row even when no row matches, so row 0 can be read
    // without a check. Its sums are then Null, which is not above 0, and no column is returned.
    const db::Recordset found =
        books.query("SELECT " + counts.join(", ") + " FROM " + table + " WHERE " + anyBlank(fills));

    std::vector<ColumnFill> needed;
    for (int i = 0; i < counts.size(); ++i) {
        // The sums stand in the order of `fills`, so one index serves both.
        if (found.at(0)[i].number() > 0)
            needed.push_back(fills[i]);
    }
    return needed;
}

/// Fills all the columns in one statement, so that no row is written more than once.
void BLANKREPL(db::Connection& books, const QString& table, const std::vector<ColumnFill>& fills) {
    // Without this the statement would have an empty SET list. It is the usual end for a table
    // that has no blanks.
    if (fills.empty())
        return;
    QStringList assignments;
    db::Params params;
    for (const ColumnFill& fill : fills) {
        // The WHERE picks rows with a blank in any of the columns, so each column needs its own
        // test to keep the values it has. For CITY this gives CITY = IIF((CITY IS NULL OR CITY =
        // ''), ?, CITY): a row chosen for another blank keeps its city.
        assignments << QString("%1 = IIF(%2, %3, %1)").arg(fill.column, fill.isBlank, fill.filler);
        // Parameters are matched to the marks by position, so they must be added in the same order
        // as the assignments.
        params.insert(params.end(), fill.params.begin(), fill.params.end());
    }
    books.execute("UPDATE " + table + " SET " + assignments.join(", ") + " WHERE " + anyBlank(fills), params);
}

} // namespace

// Opens no transaction of its own: if a statement throws, the tables already done stay changed
// unless the caller holds one.
void FILLBLANKDATATAB(db::Connection& books, const Fillers& fillers) {
    // Read once for the whole run, which is enough because the repairs change rows and not the
    // structure.
    const db::Catalogue catalogue(books);
    for (const Repair& repair : repairs(fillers)) {
        if (!catalogue.contains(repair.table))
            continue;
        // The deletion comes first, so that the rows left to fill have a valid VOUCH_DT in the
        // tables that copy it into other columns. An empty condition means that no row is deleted.
        if (!repair.unusable.isEmpty())
            books.execute("DELETE * FROM " + repair.table + " WHERE " + repair.unusable);
        const std::vector<ColumnFill> fills = columnFills(repair, catalogue.columns(repair.table));
        BLANKREPL(books, repair.table, withBlanks(books, repair.table, fills));
    }
}

} // namespace schema
