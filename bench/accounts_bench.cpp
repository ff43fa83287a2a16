/*
 * Measures the posting of the ledger, the two ledger statements, the receipts window and the
 * scrolling of the ledger window. The first two call the program's own functions on a generated
 * year's books and race them against bare SQL on the same file, and the re-post is raced against
 * the ledger tool as well. The last two go through a Desk, so that their times take in the key
 * handling and the painting. Where a step that did nothing would look fast, a bench::require
 * outside or inside the timed work checks its result.
 */
#include "accounts/repost.h"
#include "accounts/statement_window.h"
#include "app/codes.h"
#include "app/state.h"
#include "bench/bench.h"
#include "bench/journal.h"

namespace {

/// The re-post's work, statement for statement.
constexpr auto kPlainRepost = R"(
BEGIN;
DELETE FROM ALEDGER;
INSERT INTO ALEDGER (VOUCH_NO, VOUCH_DT, BOOK_CD, VOUCH_TYPE, PARTY_CD, PARTY_TCD, VOUCH_AMT, PARTY_BL, NARRATION,
                     BW_AB, SUB_DESC, NARR1, CHQ_NO, CHQ_CLG_DT, SRNO)
  SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, 'D', CSHBNK_CD, PARTY_CD, AMOUNT, REF_NO, NARRATION, RPTPAY_DTL, '.',
         NARRATION1, CHQ_NO, CHQ_CLG_DT, VOUCH_NO FROM RPTPAY WHERE BOOK_CD = 'RC'
  UNION ALL SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, 'C', PARTY_CD, CSHBNK_CD, AMOUNT, REF_NO, NARRATION, RPTPAY_DTL, '.',
         NARRATION1, CHQ_NO, CHQ_CLG_DT, VOUCH_NO FROM RPTPAY WHERE BOOK_CD = 'RC';
INSERT INTO ALEDGER (VOUCH_NO, VOUCH_DT, BOOK_CD, VOUCH_TYPE, PARTY_CD, PARTY_TCD, VOUCH_AMT, PARTY_BL, NARRATION,
                     BW_AB, SUB_DESC)
  SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, 'D', PARTY_CD, SALE_CD, NET_AMT, BILL_NO,
         NARRATION || ' ' || GR_NO || ' ' || DESTI, 'A', CAST(CR_DAYS AS INTEGER)
    FROM SALE WHERE BOOK_CD = 'SA' AND GSTPOST = 1
  UNION ALL SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, 'C', SALE_CD, PARTY_CD, ITEM_AMT, BILL_NO,
         NARRATION || ' ' || GR_NO, 'A', CAST(CR_DAYS AS INTEGER) FROM SALE WHERE BOOK_CD = 'SA' AND GSTPOST = 1
  UNION ALL SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, 'C', 'X90061', PARTY_CD, TCGSTRT, NULL, NARRATION, 'A', NULL
    FROM SALE WHERE BOOK_CD = 'SA' AND GSTPOST = 1 AND TCGSTRT <> 0
  UNION ALL SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, 'C', 'X90062', PARTY_CD, TSGSTRT, NULL, NARRATION, 'A', NULL
    FROM SALE WHERE BOOK_CD = 'SA' AND GSTPOST = 1 AND TSGSTRT <> 0
  UNION ALL SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, 'C', 'X90063', PARTY_CD, TIGSTRT, NULL, NARRATION, 'A', NULL
    FROM SALE WHERE BOOK_CD = 'SA' AND GSTPOST = 1 AND TIGSTRT <> 0
  UNION ALL SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, CASE WHEN ROUND_OFF < 0 THEN 'D' ELSE 'C' END, 'X90015', PARTY_CD,
         abs(ROUND_OFF), BILL_NO, NARRATION, 'A', NULL
    FROM SALE WHERE BOOK_CD = 'SA' AND GSTPOST = 1 AND ROUND_OFF <> 0
  UNION ALL SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, 'D', PARTY_CD, 'X90002', NET_AMT, ' ' || CHLN_NO,
         NARRATION || ' ' || GR_NO || ' ' || DESTI, 'A', '0' FROM CHLN WHERE BOOK_CD = 'CH'
  UNION ALL SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, 'C', 'X90002', PARTY_CD, NET_AMT, ' ' || CHLN_NO,
         NARRATION || ' ' || GR_NO || ' ' || DESTI, 'A', '0' FROM CHLN WHERE BOOK_CD = 'CH';
UPDATE ACCOUNT SET CL_BAL = OP_BAL + (SELECT total(CASE VOUCH_TYPE WHEN 'D' THEN VOUCH_AMT ELSE -VOUCH_AMT END)
                                        FROM ALEDGER WHERE PARTY_CD = ACC_CD);
COMMIT;)";

} // namespace

// The memory is read after one re-post and before the SQL connection with its own page cache
// exists. The peak is a high-water mark that does not fall by itself, so anything heavier that ran
// earlier would be counted as the re-post's.
BENCHMARK(repost) {
    const bench::Year year(bench::Size::Large);
    const auto repost = [&] { accounts::repost(year.books(), accounts::ZeroRows::Keep); };
    repost();
    bench::reportMemory("Full re-post, peak memory", bench::peakMiB(), 250);

    bench::PlainSql plain(year);
    // Both sides empty and refill the same ledger, one after the other, so each round starts from
    // the same vouchers and a full ledger. With a ratio of 1.25, SQL that takes 2 s allows the
    // re-post 2.5 s.
    const auto [ours, theirs] = bench::race(repost, [&] { plain.run(kPlainRepost); });
    bench::report("Full re-post with balances", ours, {"plain SQL", theirs}, {.ratio = 1.25});

    // Written outside the race, so that only reading and summing the journal is timed. Its rows
    // are those that the SQL posted, as the yardstick has the last turn in a race.
    const QString journal = bench::writeJournal(year);
    const auto [again, journalled] = bench::race(
        repost, [&] { bench::balanceJournal(journal); }, 2);
    bench::report("Full re-post with balances", again, {"ledger bal", journalled}, {.ratio = 1});
}

BENCHMARK(statements) {
    const bench::Year year(bench::Size::Large);
    bench::PlainSql plain(year);
    for (const auto& [name, build] : {std::pair{QString("Ledger"), &accounts::BuildLedgerStatement},
                                      std::pair{QString("T-ledger"), &accounts::BuildTLedgerStatement}}) {
        // Hands back the number of rows, by which the race below can tell that a whole statement
        // was built. The period is the same for both kinds of statement.
        const auto show = [&, build = build](const QString& code, bool withNarration) {
            return build(year.books(), {{code}, app::accountingPeriod(), withNarration, app::gPeriodFrom})
                .rowCount();
        };
        // Starts at 0 for each kind of statement, so both are timed on the same parties: 200, 400
        // and so on up to 21 * 200 = 4200. Another party each time keeps one unusually long or
        // short ledger from deciding the median.
        int party = 0;
        bench::report(name + " of a party, with narration",
                      bench::medianSeconds(21, [&] { show(bench::partyCode(++party * 200), true); }), {},
                      {.limit = 0.05});

        const auto [ours, theirs] = bench::race(
            [&] {
                // A builder that stopped early would win the race, so the statement must have more
                // rows than the year has invoices. The check costs one comparison and may stand
                // inside the timed work.
                bench::require(show(app::account::Sales, false) > year.counts().invoices, "the statement");
            },
            [&] {
                // The literal account must be the one that app::account::Sales names, or the two
                // sides read different rows. The LEFT JOIN keeps a row whose opposite account is
                // not in ACCOUNT, and the descending VOUCH_TYPE puts 'D' before 'C' within a day.
                plain.fetch(
                    "SELECT VOUCH_NO, VOUCH_DT, BOOK_CD, PARTY_BL, ACC_NAME, VOUCH_TYPE, VOUCH_AMT, CHQ_NO"
                    " FROM ALEDGER LEFT JOIN ACCOUNT ON ACC_CD = PARTY_TCD WHERE PARTY_CD = 'X90002'"
                    " ORDER BY VOUCH_DT, VOUCH_TYPE DESC, VOUCH_NO, SRNO");
            },
            5);
        bench::report(name + " of the sales account", ours, {"plain SQL", theirs}, {.ratio = 2});
    }
}

// The session runs once on each size of year, and every label gathers 21 times on each. Only the
// keys inside laps.time count; the typing between them just brings the window to the next step.
BENCHMARK(receipts) {
    bench::reportKeystrokes([](bench::Year& year, bench::Laps& laps) {
        bench::Desk desk(year);
        for (int turn = 1; turn <= 21; ++turn) {
            laps.time("Receipt: opening the window", [&] { desk.chooseMenu("Receipts"); });
            laps.time("Receipt: Add", [&] { desk.alt('A'); });
            // Fills the fields without being timed. The Enter that follows on its own is the one
            // that saves, so that the lap holds the saving and not the typing.
            desk.type("\n" + bench::partyCode(turn) + "\n1500.5\nON ACCOUNT\n");
            laps.time("Receipt: saving, with its dialog", [&] { desk.type("\n"); });
            bench::require(desk.takeMessages().join("").contains("Saved"), "saving a receipt");
            desk.alt('M');
            // Spreads the recalls over the year instead of reading one voucher again and again: of
            // 2100 receipts, turns 1, 2 and 3 ask for 2100, 1050 and 700, and turn 21 for 100.
            desk.type(QString::number(year.counts().receipts / turn));
            laps.time("Receipt: recalling", [&] { desk.type("\n"); });
            desk.type("\x1b");
        }
    });
}

// The steps build on each other: the window must show the sales account before it can be paged,
// and the 21 Page Downs each go on from where the last one stopped. The opening has no target, so
// its line is printed without a verdict and cannot fail the run.
BENCHMARK(statement_window) {
    const bench::Year year(bench::Size::Large);
    bench::Desk desk(year);
    desk.chooseMenu("Partty Ledger");
    desk.type(QString(app::account::Sales) + "\n\n");
    desk.press(Qt::Key_F3);
    desk.type("\n");
    bench::report("Ledger of the sales account, in its window", bench::seconds([&] { desk.type("\n"); }));
    bench::report("Ledger of the sales account, Page Down",
                  bench::medianSeconds(21, [&] { desk.press(Qt::Key_PageDown); }), {}, {.limit = 0.05});
    bench::report("Ledger of the sales account, to its end",
                  bench::seconds([&] { desk.press(Qt::Key_End, Qt::ControlModifier); }), {}, {.limit = 0.05});
    // A key that the grid ignored would return at once and meet the 50 ms. The current row must
    // therefore lie beyond the number of invoices after Ctrl+End.
    bench::require(forms::loadedForm<accounts::regdlg1>()->grid().currentRow() > year.counts().invoices,
                   "scrolling");
}
