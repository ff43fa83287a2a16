/*
 * Creates the company list's tables in one transaction, and leaves the tables of blank books to
 * the schema update.
 */
#include "company/blank_files.h"

#include "company/defaults.h"
#include "schema/update.h"

namespace company {

void buildCompanyList(db::Connection& list) {
    db::Transaction build(list);
    list.execute(
        "CREATE TABLE compny (comp_id TEXT(10), comp_name TEXT(100), fromyr TEXT(10), toyr TEXT(10), "
        "MOBNOCO TEXT(20), DATANM TEXT(20), DATASENT TEXT(2))");
    // The pair lets a company have a row for each year, but not two for the same first year.
    list.execute("ALTER TABLE compny ADD PRIMARY KEY (comp_id, fromyr)");
    list.execute("CREATE TABLE USER1 (USER_NAME TEXT(50), LOGGEDON TEXT(1))");
    build.commit();
}

void buildBlankBooks(db::Connection& books) {
    schema::updateDatabase(books, {.seedPrintLayouts = SeedPrintLayouts});
}

} // namespace company
