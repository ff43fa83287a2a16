/*
 * Times the database check on the large year, once with blanks to fill and again without, both
 * against a re-post of the accounts. A check counts as done only when updateDatabase returns an
 * empty message.
 */
#include "accounts/repost.h"
#include "bench/bench.h"
#include "company/defaults.h"
#include "schema/update.h"
#include "support/test_books.h"

BENCHMARK(check) {
    const bench::Year year(bench::Size::Large);
    const schema::Update update{.companyId = support::TestBooks::companyId(),
                                .periodStart = support::TestBooks::period().from,
                                .stamps = support::TestBooks::stamps(),
                                .seedPrintLayouts = company::SeedPrintLayouts};
    const auto check = [&] {
        bench::require(schema::updateDatabase(year.books(), update).isEmpty(), "setting the keys");
    };
    const auto repost = [&] { accounts::repost(year.books(), accounts::ZeroRows::Keep); };

    // Only the first check finds blanks to fill, and writes the year's invoices again.
    const double first = bench::seconds(check);
    // One race supplies the re-post's time for both reports below.
    const auto [again, posting] = bench::race(check, repost);
    bench::report("Database check, the first time", first, {"the re-post", posting}, {.ratio = 3});
    bench::report("Database check, again", again, {"the re-post", posting}, {.ratio = 3});
}
