/*
 * Times what an operator waits for while entering, saving and recalling delivery challans, on the
 * small and the large year. Each of the 21 turns enters a challan of five lines through the
 * keyboard and recalls an older one, and leaves the window closed for the next turn.
 */
#include "bench/bench.h"

BENCHMARK(challans) {
    bench::reportKeystrokes([](bench::Year& year, bench::Laps& laps) {
        bench::Desk desk(year);
        for (int turn = 1; turn <= 21; ++turn) {
            laps.time("Challan: opening the window", [&] { desk.chooseMenu("Delivery Challan"); });
            laps.time("Challan: Add", [&] { desk.alt('A'); });
            desk.type("\n" + bench::partyCode(turn) + "\n\nSALE");
            laps.time("Challan: proposing and checking its number", [&] { desk.type("\n\n"); });
            for (int line = 1; line <= 5; ++line) {
                // Turn 1 takes items 2 to 6 and turn 2 items 3 to 7, so most items come back in
                // later turns. The two laps of a line gather 21 * 5 = 105 times, the others 21.
                desk.type(bench::itemCode(turn + line) + "\n\n\n3");
                laps.time("Challan: showing earlier rates", [&] { desk.type("\n"); });
                desk.type("\n");
                laps.time("Challan: storing a line", [&] { desk.type("\n"); });
            }
            desk.press(Qt::Key_PageDown);
            desk.type("\n\n\n\n\n\n\n");
            // Given before the Enter that brings up the dialog, as that key is timed together with
            // it.
            desk.answer("\t\n");
            laps.time("Challan: saving, with its dialog", [&] { desk.type("\n"); });
            bench::require(desk.takeMessages().join("").contains("Saved"), "saving a challan");

            desk.alt('M');
            desk.type(QString::number(year.counts().challans / turn));
            laps.time("Challan: recalling", [&] { desk.type("\n"); });
            bench::require(desk.takeMessages().isEmpty(), "recalling a challan");
            desk.alt('C'); // Cancel
            desk.alt('C'); // Close
        }
    });
}
