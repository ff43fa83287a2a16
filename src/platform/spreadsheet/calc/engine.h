#pragma once

#include "connection.h"
#include "engine_process.h"
#include "platform/spreadsheet/workbook.h"

#include <QScopeGuard>

#include <com/sun/star/lang/XComponent.hpp>

#include <future>
#include <utility>

namespace spreadsheet {

/// The running LibreOffice and the way to it. It is used from one thread at a time: a job's own, the one that
/// writes what the job left to be written meanwhile, or the one that closes the job's documents.
class Engine {
public:
    /// The program's engine, ready for work: the warm one if it still answers, otherwise a new one.
    static std::shared_ptr<Engine> ready();

    explicit Engine(const EngineOptions& options, QStringList rehearsals = {});
    ~Engine();

    const Reference<css::frame::XComponentLoader>& desktop() const { return m_connection.desktop(); }
    /// Opens a file unseen, as a template: read and let go, without running its macros or following its
    /// links. None where no filter knows it.
    Reference<css::lang::XComponent> load(const rtl::OUString& url) const;
    qint64 processId() const { return m_process.id(); }
    /// A folder of this engine's own, which the next engine on its settings empties.
    QString scratchFolder() const { return m_profile.tempFolder(); }
    /// Closes documents in the background, so that nobody waits for that but the next job.
    void close(std::vector<Reference<css::lang::XComponent>> documents);
    /// Has the next job start a new engine.
    void retire() { m_retired = true; }

    /// Runs `calls` against the time limit, once what was left to be written meanwhile is written. A failure
    /// is thrown as an Error that begins with `failure`; one of what was written meanwhile is thrown first,
    /// and `calls` are not run.
    template <class Calls>
    auto run(const QString& failure, Calls calls) {
        if (m_meanwhile.valid())
            std::exchange(m_meanwhile, {}).get();
        return runNow(failure, std::move(calls));
    }

    /// Runs `calls` as run() does, but on a thread of their own after what was left to run meanwhile before,
    /// and returns at once: for writes that nothing reads at once, so that the job goes on while the engine
    /// works. The next run() waits for them and throws what they failed with; after a failure, nothing more
    /// that was left to run meanwhile is run.
    template <class Calls>
    void runMeanwhile(const QString& failure, Calls calls) {
        m_meanwhile = std::async(std::launch::async, [this, failure, calls = std::move(calls),
                                                      before = std::move(m_meanwhile)]() mutable {
            if (before.valid())
                before.get();
            runNow(failure, std::move(calls));
        });
    }

private:
    template <class Calls>
    auto runNow(const QString& failure, Calls calls) {
        awaitClosing();
        m_process.limitWait(m_options.callLimit);
        const auto answered = qScopeGuard([this] { m_process.limitWait({}); });
        try {
            return calls();
        } catch (const css::uno::Exception& exception) {
            throw Error(failure + '\n' + cause(exception));
        }
    }

    /// Lets what was left to be written meanwhile end; what it failed with is kept for the next run().
    void awaitMeanwhile() const;
    void start();
    void rehearse() const;
    void rehearsePrint(const QString& workbook) const;
    bool answers();
    void awaitClosing();
    QString cause(const css::uno::Exception& exception) const;

    EngineOptions m_options;
    QStringList m_rehearsals;
    QString m_pipeName;
    Profile m_profile;
    Connection m_connection;
    /// Ends before the connection does, which would wait for a hung engine.
    EngineProcess m_process;
    std::shared_future<void> m_started;
    std::future<void> m_closing;
    std::future<void> m_meanwhile;
    std::atomic<bool> m_ending = false;
    std::atomic<bool> m_retired = false;
};

} // namespace spreadsheet
