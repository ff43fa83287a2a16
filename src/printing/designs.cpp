/*
 * Writes the chosen design numbers to the books in one transaction, and looks up the layout row of
 * a design.
 */
#include "printing/designs.h"

namespace printing {

void storeDesignNumbers(db::Connection& books, const DesignNumbers& numbers) {
    db::Transaction store(books);
    for (size_t kind = 0; kind < numbers.size(); ++kind)
        books.execute("UPDATE SPSFILE SET VOUCH_QTY = ? WHERE VOUCH_NO = ?",
                      {numbers[kind], kDesignRanges[kind].parameterRow});
    store.commit();
}

db::Row FindPrintFormatRow(db::Connection& books, int design) {
    db::Recordset layouts = books.query("SELECT HIDELINESET.* FROM HIDELINESET ORDER BY SRNO");
    if (layouts.isEmpty())
        throw values::Error("No Record To Display");
    // Looked up in the full set, so that an empty table and an unknown design get different
    // messages.
    if (!layouts.find({{"SRNO", design}}))
        throw values::Error("ENTRY NOT FOUND");
    return layouts.current();
}

} // namespace printing
