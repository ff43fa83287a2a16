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
            laps.time("Invoice: proposing and checking the bill number", [&] { desk.type("\n\n"); });
            desk.type("\n\n");
            for (int line = 1; line <= 5; ++line) {
                desk.type(bench::itemCode(turn + line));
                laps.time("Invoice: taking an item", [&] { desk.type("\n"); });
                desk.type("\n\n3");
                laps.time("Invoice: showing earlier rates", [&] { desk.type("\n"); });
                desk.type("\n\n");
                laps.time("Invoice: storing a line", [&] { desk.type("\n"); });
            }
            desk.answer("\t\n");
            laps.time("Invoice: saving five lines, with its dialog", [&] { desk.alt('S'); });
            bench::require(desk.takeMessages().join("").contains("Sale Entry Saved"), "saving an invoice");

            desk.alt('M');
            desk.type(QString::number(year.counts().invoices / turn));
            laps.time("Invoice: recalling five lines", [&] { desk.type("\n"); });
            bench::require(forms::loadedForm<sales::GSTSAPU>()->DataGrid1->rowCount() == 5, "recalling");
            desk.alt('C');
            desk.type("\x1b");
        }
    });
}
