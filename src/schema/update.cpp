/*
 * Runs the repair in a fixed order inside one transaction, so an error on the way leaves before
 * the commit. The structure comes first, then the rows that depend on its columns, and the keys
 * last, once the rows can satisfy them.
 */
#include "schema/update.h"

#include "platform/db/catalogue.h"
#include "schema/blank_values.h"
#include "schema/keys.h"
#include "schema/print_queries.h"
#include "schema/structure.h"

namespace schema {
namespace {

using namespace std::chrono_literals;

void replaceCompanyRow(db::Connection& books, const Update& update) {
    // Leaves one row for the open company, or none when the file belongs to no company.
    books.execute("DELETE * FROM  COMPNY ");
    if (update.companyId.isEmpty())
        return;
    books.insert("COMPNY", update.stamps.onRow({{"COMP_ID", update.companyId},
                                                {"COMP_NAME", update.companyName},
                                                {"FROMYR", update.fromYear},
                                                {"TOYR", update.toYear}}));
}

QStringList RepairKeys(db::Connection& books, const Update& update) {
    removeDuplicateRows(books);
    if (update.pause)
        update.pause(100ms);
    // Duplicates are gone by now, as they would block a key. A wrong primary key must also be
    // dropped before the right one is set, since a table can have only one.
    DELETEINDEXES(books);
    const QStringList withoutKey = PRIMARYKEYSET(books);
    addSpeedIndexes(books);
    if (update.pause)
        update.pause(500ms);
    StandardProperties(books);
    return withoutKey;
}

} // namespace

QStringList updateDatabase(db::Connection& books, const Update& update) {
    // The update reads only some of the pages, and must not rewrite a file of which any is damaged.
    db::Catalogue(books).checkPages();
    db::Transaction whole(books);
    CreateStructTab(books);
    if (!TableExists(books, "DROPLIST"))
        CreateDropList(books);
    CreateQueryDefX(books);
    FillStructTab(books);
    FillStructTabTemp(books);
    ApplyStructTab(books);
    DropColumns(books);
    // Called without a test, unlike the pause, so the caller must supply it.
    update.seedPrintLayouts(books);
    // Needs the columns that ApplyStructTab added, and must precede the keys, because a primary
    // key accepts no Null.
    FILLBLANKDATATAB(books, {update.companyState, update.periodStart, update.stamps.time});
    replaceCompanyRow(books, update);
    const QStringList withoutKey = RepairKeys(books, update);
    // A table left without its key does not undo the update; its name is only returned.
    whole.commit();
    return withoutKey;
}

} // namespace schema
