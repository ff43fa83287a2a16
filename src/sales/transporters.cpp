/*
 * Looks up carriers by trimmed name and adds those not yet known, so that an invoice's transport
 * text leads to a code. SaveTransport() searches first and opens a transaction only when a row may
 * have to be added.
 */
#include "sales/transporters.h"

#include "app/stamps.h"

namespace sales {
namespace {

constexpr auto kFirstTransporter = "LOCAL";

void addTransporter(db::Connection& books, const QString& name) {
    const double highest = books.scalar("SELECT MAX(TRANS_ID) FROM TRANSMAST").number();
    db::Fields row{{"TRANS_ID", highest + 1}, {"TRANSNAME", name}};
    for (const char* column : {"TADD1", "TADD2", "TAREA", "TCITY", "TPHONE1", "TPHONE2", "TRANS_GOV_ID"})
        row.push_back({column, "."});
    books.insert("TRANSMAST", row);
}

} // namespace

std::optional<Transporter> findTransporter(db::Connection& books, const QString& name) {
    // Where several rows bear the name, the lowest code wins.
    const auto row =
        books.firstRow("SELECT TRANS_ID, TRANS_GOV_ID FROM TRANSMAST WHERE TRANSNAME = ? ORDER BY TRANS_ID",
                       {name.trimmed()});
    if (!row)
        return std::nullopt;
    const db::Value& id = (*row)[1];
    // An empty id is handed on as Null, which is how Transporter marks a missing one.
    return Transporter{(*row)[0].number(), id.text().isEmpty() ? db::Value() : id};
}

Transporter SaveTransport(db::Connection& books, const QString& name) {
    // The database check turns an invoice's blank transport into a dot.
    if (app::emptyIfDot(name.trimmed()).isEmpty())
        return {};
    if (const auto known = findTransporter(books, name))
        return *known;

    db::Transaction adding(books);
    if (!books.firstRow("SELECT TRANS_ID FROM TRANSMAST"))
        addTransporter(books, kFirstTransporter);
    // Searched again because the name may be the very one that was just added as the first row.
    if (!findTransporter(books, name))
        addTransporter(books, name.trimmed());
    adding.commit();
    return findTransporter(books, name).value_or(Transporter{});
}

} // namespace sales
