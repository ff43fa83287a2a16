/*
 * Collects the benchmarks, runs each in a child process and judges and prints what they measure.
 * The BENCHMARK macro calls add before main begins; main then starts this same program again with
 * "--run" and a name for each benchmark that fits the filter, and the child calls that one
 * function. Each result passes through printLine, which remembers a missed target for the child's
 * exit code, and the parent folds these codes into its own. A failed require throws as far as
 * main, which ends that process with 2.
 */
#include "bench/bench.h"

#include "platform/forms/application.h"
#include "platform/values/error.h"
#include "support/test_books.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>

namespace bench {
namespace {

struct Benchmark {
    QString name;
    void (*run)();
};

// A static inside the function, since add is called while the static objects of other source files
// are initialised, in an order that the language leaves open across files. The vector is built on
// the first call, whichever file makes it.
std::vector<Benchmark>& benchmarks() {
    static std::vector<Benchmark> all;
    return all;
}

// Once set it stays set, so a single missed line makes the whole process return 1.
bool gMissed = false;

void printLine(const QString& operation, const QString& figure, const QString& comparison,
               const QString& target, bool met) {
    gMissed = gMissed || !met;
    const QString verdict = target.isEmpty() ? QString() : (met ? "ok     " : "MISSED ") + target;
    std::printf("%-46s %11s  %-42s %s\n", qPrintable(operation), qPrintable(figure), qPrintable(comparison),
                qPrintable(verdict));
    // Parent and children write to the same output. Flushing each line keeps their order when it
    // goes to a pipe or a file, and keeps the lines already reported if the benchmark crashes
    // later.
    std::fflush(stdout);
}

QString secondsText(double seconds) {
    return QString::asprintf("%.4f s", seconds);
}

// A ratio of 2, 0.005 s within and a limit of 0.05 s read "<= 2x or +0.005 s, <= 0.05 s".
QString describe(const Target& target) {
    QString text;
    if (target.ratio > 0)
        text = QString("<= %1x").arg(target.ratio);
    if (target.orWithin > 0)
        text += QString(" or +%1 s").arg(target.orWithin);
    if (target.orUnder > 0)
        text += QString(" or %1 s").arg(target.orUnder);
    if (target.limit > 0)
        text += QString(text.isEmpty() ? "<= %1 s" : ", <= %1 s").arg(target.limit);
    return text;
}

// The ratio and its two alternatives are joined by "or", so the most generous one counts; the
// alternatives are looked at only beside a ratio. The limit holds in addition. With a ratio of 2,
// 0.005 s within and a limit of 0.05 s, a yardstick of 0.001 s allows max(0.002, 0.006) = 0.006 s,
// while one of 0.04 s would allow 0.08 s but for the limit.
bool meets(double seconds, double yardstick, const Target& target) {
    const double allowed = std::max(
        {yardstick * target.ratio, target.orUnder, target.orWithin > 0 ? yardstick + target.orWithin : 0});
    return (target.ratio == 0 || seconds <= allowed) && (target.limit == 0 || seconds <= target.limit);
}

int runHere(const QString& name) {
    std::ranges::find(benchmarks(), name, &Benchmark::name)->run();
    return gMissed ? 1 : 0;
}

// An empty filter fits every name, and "statement" picks both statements and statement_window. The
// years are prepared once, before the first child starts.
int runEachApart(const QString& filter) {
    prepareYears();
    int status = 0;
    for (const Benchmark& benchmark : benchmarks()) {
        if (!benchmark.name.contains(filter, Qt::CaseInsensitive))
            continue;
        const int code =
            QProcess::execute(QCoreApplication::applicationFilePath(), {"--run", benchmark.name});
        // A negative code means that the child did not start or crashed, so it could not print its
        // own verdict. With a positive one it has already told what went wrong.
        if (code < 0)
            printLine(benchmark.name, "crashed", {}, "to finish", false);
        // Any failure becomes 1, and the remaining benchmarks still run.
        status |= code != 0;
    }
    return status;
}

} // namespace

// The result only gives the macro's static variable something to be initialised with.
bool add(const char* name, void (*benchmark)()) {
    benchmarks().push_back({name, benchmark});
    return true;
}

double seconds(const Work& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Works on its own copy, as it sorts. Of 21 times it takes the eleventh; of an even number, the
// upper of the middle two. An empty list makes at() throw.
double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times.at(times.size() / 2);
}

double medianSeconds(int runs, const Work& work) {
    std::vector<double> times(runs);
    std::ranges::generate(times, [&] { return seconds(work); });
    return median(times);
}

// The braces fix the order of evaluation, so our work goes before the yardstick in every round.
// The first round is the initialiser, hence the loop from 1. Each side keeps its own best, perhaps
// from different rounds: 3, 2, 4 against 5, 6, 4 gives 2 and 4.
std::pair<double, double> race(const Work& ours, const Work& yardstick, int rounds) {
    std::pair best{seconds(ours), seconds(yardstick)};
    for (int round = 1; round < rounds; ++round)
        best = {std::min(best.first, seconds(ours)), std::min(best.second, seconds(yardstick))};
    return best;
}

void report(const QString& operation, double seconds, const Yardstick& yardstick, const Target& target) {
    QString comparison;
    if (yardstick.seconds > 0)
        comparison =
            QString::asprintf("%-22s %10s %6.2fx", qPrintable(yardstick.name),
                              qPrintable(secondsText(yardstick.seconds)), seconds / yardstick.seconds);
    printLine(operation, secondsText(seconds), comparison, describe(target),
              meets(seconds, yardstick.seconds, target));
}

double peakMiB() {
    QFile status("/proc/self/status");
    require(status.open(QIODevice::ReadOnly), "reading the peak memory");
    // The kernel gives this high-water mark in kB, so 256000 becomes 250 MiB.
    return QRegularExpression(R"(VmHWM:\s*(\d+))").match(status.readAll()).captured(1).toDouble() / 1024;
}

// Writing 5 sets the mark back to what the process holds at this moment, not to zero. Memory still
// held counts towards the next peak.
void resetPeakMemory() {
    QFile control("/proc/self/clear_refs");
    require(control.open(QIODevice::WriteOnly) && control.write("5") == 1, "resetting the peak memory");
}

void reportMemory(const QString& operation, double mib, double limitMiB) {
    printLine(operation, QString::asprintf("%.0f MiB", mib), {}, QString("<= %1 MiB").arg(limitMiB),
              mib <= limitMiB);
}

Desk::Desk(const Year& year) : m_program(year.folder(), support::TestBooks::password()) {}

// Operations stay in the order in which they were first timed, and reportKeystrokes relies on that
// order. Work that throws leaves no time behind.
void Laps::time(const QString& operation, const Work& work) {
    const double taken = seconds(work);
    const auto known =
        std::ranges::find_if(m_times, [&](const auto& entry) { return entry.first == operation; });
    if (known == m_times.end())
        m_times.push_back({operation, {taken}});
    else
        known->second.push_back(taken);
}

void reportKeystrokes(const std::function<void(Year&, Laps&)>& session) {
    const auto runOn = [&](Size size) {
        Year year(size);
        Laps laps;
        session(year, laps);
        return laps.m_times;
    };
    const auto small = runOn(Size::Small);
    const auto large = runOn(Size::Large);
    // The two years are matched by position and not by name, so a session must time the same
    // operations in the same order on both.
    for (size_t i = 0; i < large.size(); ++i)
        report(large[i].first, median(large[i].second), {"the small year", median(small.at(i).second)},
               {.ratio = 2, .orWithin = 0.005, .limit = 0.05});
}

void require(bool done, const QString& what) {
    if (!done)
        throw values::Error("Failed: " + what);
}

} // namespace bench

int main(int argc, char** argv) {
    // The hidden screen complains of all that it cannot do.
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    // Comes before the application is built, since Qt chooses its platform then.
    support::Operator::useHiddenScreen();
    const forms::Application application(argc, argv);
    // The benchmarks close windows again and again, and the last one to close would otherwise ask
    // the application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments();
    try {
        // value() gives an empty string for an argument that is absent, so a call without
        // arguments runs all the benchmarks.
        return arguments.value(1) == "--run" ? bench::runHere(arguments.value(2))
                                             : bench::runEachApart(arguments.value(1));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(arguments.last()), failure.what());
        return 2;
    }
}
