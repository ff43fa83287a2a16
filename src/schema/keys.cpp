#include "schema/keys.h"

#include "platform/db/catalogue.h"
#include "platform/values/text.h"
#include "schema/attempt.h"

#include <algorithm>

namespace schema {
namespace {

struct Key {
    QString table;
    QStringList columns;
};

const Key kRateKey{"PRTYRATE", {"RT_DT", "ACC_CD", "ITEM_CD", "SIZE_CD"}};
const Key kParameterKey{"SPSFILE", {"VOUCH_NO"}};

const Key kPrimaryKeys[] = {
    {"ACCOUNT", {"ACC_CD"}},
    {"CHLN", {"VOUCH_NO", "BOOK_CD"}},
    {"CHLNITM", {"VOUCH_NO", "BOOK_CD", "SR_NO"}},
    {"DEPTMENT", {"DEPT_CD"}},
    {"DISCHTAX", {"CODE"}},
    {"GRP", {"GROUP_CD"}},
    {"ITEM", {"ITEM_CD"}},
    {"ITEMDTL", {"ITEM_CD", "SIZE_CD"}},
    kRateKey,
    {"QUOT", {"VOUCH_NO"}},
    {"QUOTITM", {"VOUCH_NO", "SRNO"}},
    {"SALE", {"VOUCH_NO", "BOOK_CD"}},
    {"SALEITM", {"VOUCH_NO", "BOOK_CD", "SR_NO"}},
    kParameterKey,
    {"TRANSMAST", {"TRANS_ID"}},
};

const Key kSpeedIndexes[] = {
    // The ledger is written anew at every start and each index slows that down: keep it to these two. The
    // first finds a voucher's rows; the second alone answers an account's balance on any day.
    {"ALEDGER", {"VOUCH_NO", "BOOK_CD"}},
    {"ALEDGER", {"PARTY_CD", "VOUCH_DT", "VOUCH_TYPE", "VOUCH_AMT"}},
    // Vouchers by number, where no key does it.
    {"SALE", {"BL_TYPE", "VOUCH_NO"}},
    {"SALE", {"BL_TYPE", "BILL_NO"}},
    {"CHLN", {"CHLN_TYP", "CHLN_NO"}},
    {"CHLN", {"CHLN_TYP", "VOUCH_NO"}},
    {"RPTPAY", {"VOUCH_NO", "BOOK_CD"}},
    // Vouchers by date, for the registers.
    {"SALE", {"VOUCH_DT"}},
    {"QUOT", {"VOUCH_DT"}},
    {"CHLN", {"VOUCH_DT"}},
    {"RPTPAY", {"VOUCH_DT"}},
    // Vouchers by party.
    {"SALE", {"PARTY_CD", "VOUCH_DT", "VOUCH_NO"}},
    {"QUOT", {"PARTY_CD"}},
    {"CHLN", {"PARTY_CD"}},
    {"RPTPAY", {"PARTY_CD"}},
    // Lines by item.
    {"SALEITM", {"ITEM_CD"}},
    {"QUOTITM", {"ITEM_CD"}},
    {"CHLNITM", {"ITEM_CD"}},
    // The gaps in old quotations, which their window looks for whenever it opens.
    {"QUOT", {"ENTRY_TYP", "VOUCH_NO"}},
    {"QUOT", {"BL_PARTY_CD"}},
    {"QUOTITM", {"ENTRY_TYP", "VOUCH_NO", "SRNO"}},
    {"QUOTITM", {"DEPT_CD"}},
    // The lines of the outstanding list and of the price list by category.
    {"CAL", {"PARTY_CD"}},
    {"ITEM", {"DEPT_CD"}},
    // Masters by name.
    {"ACCOUNT", {"ACC_NAME"}},
    {"ITEM", {"ITEM_NAME"}},
};

const QStringList kNeverEmpty{"BOOK_CD", "PARTY_CD", "ACC_CD"};

bool isKey(const db::Index& index, const Key& key) {
    return index.name == db::kPrimaryKey && values::sameText(index.table, key.table) &&
           std::ranges::equal(index.columns, key.columns, values::sameText);
}

/// Sets a property that only a database tool would look at; a refusal does no harm.
void SetPropertyDAO(db::Catalogue& catalogue, const QString& table, const QString& field, const QString& name,
                    const db::Value& value) {
    attempt([&] { catalogue.setProperty(table, field, name, value); });
}

void setFieldProperties(db::Catalogue& catalogue, const QString& table, const db::Column& column) {
    switch (column.type) {
    case db::ColumnType::Text:
        catalogue.setProperty(table, column.name, db::kAllowZeroLength, !kNeverEmpty.contains(column.name));
        return SetPropertyDAO(catalogue, table, column.name, "UnicodeCompression", true);
    case db::ColumnType::Date:
        return SetPropertyDAO(catalogue, table, column.name, "Format",
                              column.name == "VOUCH_TIME" ? "Short Time" : "Short Date");
    case db::ColumnType::Double:
    case db::ColumnType::Integer: return catalogue.setProperty(table, column.name, db::kDefaultValue, 0);
    }
}

} // namespace

void removeDuplicateRows(db::Connection& books) {
    for (const Key& key : {kRateKey, kParameterKey})
        db::Catalogue(books).removeDuplicates(key.table, key.columns);
}

void DELETEINDEXES(db::Connection& books) {
    for (const db::Index& index : db::Catalogue(books).indexes()) {
        const bool wanted =
            std::ranges::any_of(kPrimaryKeys, [&](const Key& key) { return isKey(index, key); });
        if (!wanted && !(index.name + index.table).contains(']'))
            attempt([&] { books.execute("DROP INDEX [" + index.name + "] ON [" + index.table + ']'); });
    }
}

QStringList PRIMARYKEYSET(db::Connection& books) {
    const std::vector<db::Index> present = db::Catalogue(books).indexes();
    QStringList failed;
    for (const Key& key : kPrimaryKeys) {
        if (std::ranges::any_of(present, [&](const db::Index& index) { return isKey(index, key); }))
            continue;
        const QString sql = " ALTER TABLE " + key.table + " ADD PRIMARY KEY (" + key.columns.join(", ") + ')';
        if (!attempt([&] { books.execute(sql); }))
            failed << key.table;
    }
    return failed;
}

void addSpeedIndexes(db::Connection& books) {
    db::Catalogue catalogue(books);
    for (const Key& index : kSpeedIndexes)
        catalogue.ensureSpeedIndex(index.table, index.columns);
}

void StandardProperties(db::Connection& books) {
    db::Catalogue catalogue(books);
    for (const QString& table : catalogue.tables()) {
        SetPropertyDAO(catalogue, table, {}, "SubdatasheetName", "[None]");
        for (const db::Column& column : catalogue.columns(table))
            setFieldProperties(catalogue, table, column);
    }
}

} // namespace schema
