/*
 * Times the keys of entering, saving and recalling quotations, on the small and the large year.
 * Each of the 21 turns goes through the whole window, from the menu to closing it, so that the
 * next one can time the opening again.
 */
#include "bench/bench.h"

BENCHMARK(quotations) {
    bench::reportKeystrokes([](bench::Year& year, bench::Laps& laps) {
        bench::Desk desk(year);
        for (int turn = 1; turn <= 21; ++turn) {
            laps.time("Quotation: opening the window", [&] { desk.chooseMenu("Quotation"); });
            laps.time("Quotation: Add", [&] { desk.alt('A'); });
            desk.type("\n" + bench::partyCode(turn));
            laps.time("Quotation: accepting the party", [&] { desk.type("\n"); });
            desk.type("\n\n\n\n");
            for (int line = 1; line <= 5; ++line) {
                // Stops one Enter short of storing the line, which is then timed alone. The items
                // move on by one each turn: 2 to 6, then 3 to 7.
                desk.type(bench::itemCode(turn + line) + "\n\n\n3\n\n\n");
                laps.time("Quotation: storing a line", [&] { desk.type("\n"); });
            }
            desk.press(Qt::Key_PageDown);
            desk.type("\n\n\n\n\n\n\n\n");
            desk.answer("\t\n");
            laps.time("Quotation: saving, with its dialog", [&] { desk.type("\n"); });
            bench::require(desk.takeMessages().join("").contains("Saved"), "saving a quotation");

            desk.alt('M');
            // Divides the year's count by the turn, so the recalls reach from the last quotation
            // back to a twenty-first of the way in.
            desk.type(QString::number(year.counts().quotations / turn));
            laps.time("Quotation: recalling", [&] { desk.type("\n"); });
            bench::require(desk.takeMessages().isEmpty(), "recalling a quotation");
            desk.alt('C'); // Cancel
            desk.alt('C'); // Close
        }
    });
}
