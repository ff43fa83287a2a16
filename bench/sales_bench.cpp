/*
 * Measures how long an operator waits in the invoice window, which bench::Desk drives by
 * keystrokes. The first benchmark enters, saves and recalls an invoice on each turn, timing named
 * steps and leaving the keys between them untimed. The second works on the large year: it lists
 * and filters the saved invoices, then changes the data to a harder mix and times the search for
 * earlier rates. The keys go wherever the focus stands, so their order has to match the window's.
 */
#include "app/codes.h"
#include "bench/bench.h"
#include "sales/invoice_window.h"

BENCHMARK(invoices) {
    bench::reportKeystrokes([](bench::Year& year, bench::Laps& laps) {
        bench::Desk desk(year);
        for (int turn = 1; turn <= 21; ++turn) {
            laps.time("Invoice: opening the window", [&] { desk.chooseMenu("GST Sales Entry"); });
            laps.time("Invoice: Add", [&] { desk.alt('A'); });
            desk.type("\n" + bench::partyCode(turn));
            laps.time("Invoice: taking the party", [&] { desk.type("\n"); });
            desk.type("\n");
            laps.time("Invoice: the bill number", [&] { desk.type("\n\n"); });
            desk.type("\n\n");
            for (int line = 1; line <= 5; ++line) {
                // Each turn shifts the items by one: turn 1 takes items 2 to 6, turn 2 items 3 to
                // 7.
                desk.type(bench::itemCode(turn + line));
                laps.time("Invoice: taking an item", [&] { desk.type("\n"); });
                desk.type("\n\n3");
                laps.time("Invoice: showing earlier rates", [&] { desk.type("\n"); });
                desk.type("\n\n");
                laps.time("Invoice: storing a line", [&] { desk.type("\n"); });
            }
            // Given before Alt+S, since the dialog comes up while that key is still being handled.
            desk.answer("\t\n");
            laps.time("Invoice: saving five lines, with its dialog", [&] { desk.alt('S'); });
            bench::require(desk.takeMessages().join("").contains("Sale Entry Saved"), "saving an invoice");

            desk.alt('M');
            // Picks vouchers from all over the generated year: of 1,000 invoices, turn 1 recalls
            // number 1000, turn 3 number 333 and turn 21 number 47.
            desk.type(QString::number(year.counts().invoices / turn));
            laps.time("Invoice: recalling five lines", [&] { desk.type("\n"); });
            bench::require(forms::loadedForm<sales::GSTSAPU>()->DataGrid1->rowCount() == 5, "recalling");
            // Leaves the recalled invoice and then the window, so the next turn can open it
            // afresh.
            desk.alt('C');
            desk.type("\x1b");
        }
    });
}

BENCHMARK(invoice_lists) {
    bench::Year year(bench::Size::Large);
    bench::Desk desk(year);
    desk.chooseMenu("GST Sales Entry");
    desk.alt('M');
    bench::report("Invoice: listing all saved invoices", bench::seconds([&] { desk.type("\n"); }));
    // Each key narrows the list of 100,000 at once; the last Backspace shows it whole again.
    for (const auto& step : {std::pair{"the first key", "1"},
                             {"the second key", "2"},
                             {"a Backspace", "\b"},
                             {"the Backspace that empties it", "\b"}}) {
        // The filter reads "1", "12", "1" and then nothing.
        const char* const key = step.second;
        bench::report(QString("Invoice list: ") + step.first, bench::seconds([&] { desk.type(key); }), {},
                      {.limit = 0.05});
    }
    desk.type("\x1b");

    // A shop makes half its sales to one cash account, and sells one item on nearly every bill.
    year.books().execute("UPDATE SALE SET PARTY_CD = ? WHERE VOUCH_NO > ?",
                         {app::account::Cash, year.counts().invoices / 2});
    year.books().execute("UPDATE SALEITM SET ITEM_CD = ? WHERE SR_NO = 1", {bench::itemCode(1)});
    const auto reportRates = [&](const QString& name, const QString& party, const QString& item) {
        bench::report("Earlier rates: " + name,
                      bench::medianSeconds(5, [&] { sales::rateHistory(year.books(), party, item, "NOS"); }),
                      {}, {.limit = 0.05});
    };
    // The first call has both the party and the item in great numbers, the next two only one of
    // them, and the last an item that no line holds.
    reportRates("the staple, for cash", app::account::Cash, bench::itemCode(1));
    reportRates("the staple, to a party", bench::partyCode(7), bench::itemCode(1));
    reportRates("a rare item, for cash", app::account::Cash, bench::itemCode(7));
    reportRates("a new item, for cash", app::account::Cash, "NEW");
}
