/*
 * Claims a settings folder that no other engine holds, then runs a headless LibreOffice under a
 * watcher thread of its own. Profile holds a file lock on the folder, so it must outlive the
 * process that works there. The watcher thread owns the QProcess from start to end; other threads
 * steer it through a deadline and a kill flag, both guarded by one mutex, and learn the outcome
 * from atomics.
 */
#include "engine_process.h"

#include "platform/spreadsheet/workbook.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <sys/file.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace spreadsheet {
namespace {

/// LibreOffice leaves with this code to be started again, as it does after making new settings.
constexpr int kRestartCode = 81;
// Restarts come on top of the first start, so the process is started at most three times.
constexpr int kMostRestarts = 2;
constexpr std::chrono::milliseconds kWatchInterval(25);

QProcessEnvironment engineEnvironment(const Profile& profile) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Numbers and dates are printed alike whatever the desktop's language is.
    environment.insert("LC_ALL", "C.UTF-8");
    environment.remove("LANGUAGE");
    // What LibreOffice leaves here after a kill is removed by the next Profile that claims the
    // slot.
    environment.insert("TMPDIR", profile.tempFolder());
    environment.insert("SAL_DISABLE_OPENCL", "1");
    environment.remove("SAL_ENABLE_FILE_LOCKING");
    return environment;
}

} // namespace

Profile::Profile() {
    for (const auto place : {QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation}) {
        // A slot locked by another engine leads to the next number; any other failure gives up
        // this place and tries the next one.
        for (int slot = 1;; ++slot) {
            m_folder = QStandardPaths::writableLocation(place) + kProfileStem + QString::number(slot);
            // A QFile must be closed before it can take another name.
            m_lock.close();
            m_lock.setFileName(m_folder + "/lock");
            if (!QDir().mkpath(m_folder) || !m_lock.open(QIODevice::WriteOnly))
                break;
            // The kernel drops this lock when the holder ends, even by a crash, so no stale lock
            // has to be cleared.
            if (flock(m_lock.handle(), LOCK_EX | LOCK_NB) == 0) {
                QDir(tempFolder()).removeRecursively();
                QDir().mkpath(tempFolder());
                return;
            }
            if (errno != EWOULDBLOCK)
                break;
        }
    }
    throw Error("LibreOffice cannot be started: its settings cannot be written to " + m_folder);
}

void Profile::discard() const {
    QDir(settingsFolder()).removeRecursively();
}

EngineProcess::EngineProcess(const QString& program, const Profile& profile, const QString& pipeName) {
    const QStringList arguments{
        "-env:UserInstallation=" + QUrl::fromLocalFile(profile.settingsFolder()).toString(QUrl::FullyEncoded),
        "--headless",
        "--nodefault",
        "--nolockcheck",
        "--norestore",
        "--accept=pipe,name=" + pipeName + ";urp;"};
    // The kernel ties the process to the thread that started it, so that thread lives as long as it does.
    m_watcher.reset(QThread::create([this, program, arguments, environment = engineEnvironment(profile)] {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setProcessEnvironment(environment);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        // Runs in the child between fork and exec. The parent may have died before prctl took
        // effect, and then no signal would come; the changed parent id shows that.
        process.setChildProcessModifier([parent = getpid()] {
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
                _exit(EXIT_FAILURE);
        });
        watch(process);
        // Also reached when the process has ended or did not start, where killing does nothing.
        process.kill();
        process.waitForFinished();
        m_ended = true;
    }));
    m_watcher->start();
}

EngineProcess::~EngineProcess() {
    // Without this the wait below would last as long as LibreOffice runs.
    kill();
    m_watcher->wait();
}

void EngineProcess::limitWait(std::optional<std::chrono::milliseconds> limit) {
    const std::lock_guard lock(m_mutex);
    m_deadline = limit ? std::optional(std::chrono::steady_clock::now() + *limit) : std::nullopt;
    m_changed.notify_one();
}

void EngineProcess::kill() {
    const std::lock_guard lock(m_mutex);
    m_killWanted = true;
    m_changed.notify_one();
}

/// Starts the process, and returns when it has ended or is to be killed. Sleeps while nobody waits for it.
void EngineProcess::watch(QProcess& process) {
    for (int restarts = 0; restarts <= kMostRestarts; ++restarts) {
        process.start();
        if (!process.waitForStarted())
            return;
        m_id = process.processId();

        std::unique_lock lock(m_mutex);
        while (!process.waitForFinished(0)) {
            // With no deadline set, an end of the process goes unnoticed until a deadline or a
            // kill wakes this thread.
            m_changed.wait(lock, [this] { return m_killWanted || m_deadline; });
            m_hung = m_deadline && std::chrono::steady_clock::now() > *m_deadline;
            // Waiting releases the mutex, so limitWait() can move or lift the deadline between two
            // looks at the process.
            if (m_hung || m_changed.wait_for(lock, kWatchInterval, [this] { return m_killWanted; }))
                return;
        }
        // A crash or another exit code is final. The deadline is not renewed for a restart.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != kRestartCode)
            return;
    }
}

} // namespace spreadsheet
