#pragma once

#include "bench/plain_sql.h"
#include "bench/year.h"
#include "support/operator.h"
#include "support/running_program.h"

#include <QString>

#include <functional>
#include <vector>

/// Defines a benchmark. Each runs in a process of its own, so that its peak memory is its own:
///
///     BENCHMARK(register) {
///         bench::Year year(bench::Size::Large);
///         bench::PlainSql plain(year);
///         const auto [ours, theirs] = bench::race([&] { build(year.books()); }, [&] { plain.fetch(sql); });
///         bench::report("Sales register", ours, {"plain SQL", theirs}, {.ratio = 2});
///     }
#define BENCHMARK(name)                                                                                      \
    static void name##_benchmark();                                                                          \
    static const bool name##_registered = bench::add(#name, name##_benchmark);                               \
    static void name##_benchmark()

namespace bench {

using Work = std::function<void()>;

bool add(const char* name, void (*benchmark)());

/// The wall-clock time of one run.
double seconds(const Work& work);
double median(std::vector<double> times);
double medianSeconds(int runs, const Work& work);

/// The best times of two pieces of work that take turns, so that a busy machine slows both alike.
std::pair<double, double> race(const Work& ours, const Work& yardstick, int rounds = 3);

struct Yardstick {
    QString name;
    double seconds = 0;
};

/// What is left at 0 is not asked for.
struct Target {
    /// At most this many times the yardstick...
    double ratio = 0;
    /// ...or at most this many seconds more than it...
    double orWithin = 0;
    /// ...or at most this many seconds.
    double orUnder = 0;
    /// In any case at most this many seconds.
    double limit = 0;
};

/// Prints one line: the operation, its time, the yardstick, their ratio, the target and whether it is met.
void report(const QString& operation, double seconds, const Yardstick& yardstick = {},
            const Target& target = {});

/// The most memory that this process has held since it began, or since resetPeakMemory().
double peakMiB();
void resetPeakMemory();
void reportMemory(const QString& operation, double mib, double limitMiB);

/// The real program's main window on a year, on a hidden screen, with an operator at its keyboard. Each key
/// returns when the windows have been painted.
class Desk : public support::Operator {
public:
    explicit Desk(const Year& year);

private:
    support::RunningProgram m_program;
};

/// Times the steps of a piece of work that is done again and again.
class Laps {
public:
    void time(const QString& operation, const Work& work);

private:
    friend void reportKeystrokes(const std::function<void(Year&, Laps&)>& session);
    std::vector<std::pair<QString, std::vector<double>>> m_times;
};

/// For what an operator waits for between two keys. Runs `session` on the small and then on the large year,
/// and reports the median of each operation that it timed: on the large year at most twice the small one's
/// (or within 5 ms of it), and 50 ms at the most.
void reportKeystrokes(const std::function<void(Year&, Laps&)>& session);

/// Throws unless the work that was timed really did its job.
void require(bool done, const QString& what);

} // namespace bench
