#pragma once

#include <QFile>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

class QProcess;

namespace spreadsheet {

/// What the folders of the engine's settings are named with, below the user's cache: a lock that names one in
/// its text was made by an engine of this program.
inline constexpr auto kProfileStem = "/tolvane/calc-";

/// A folder for the engine's settings that no other running engine uses. It is kept from run to run, since
/// LibreOffice starts much faster on settings that it has made before.
class Profile {
public:
    Profile();

    QString settingsFolder() const { return m_folder + "/settings"; }
    QString tempFolder() const { return m_folder + "/temp"; }
    /// Throws the settings away, in case they are why the engine does not start.
    void discard() const;

private:
    QString m_folder;
    QFile m_lock;
};

/// A headless LibreOffice, and the thread that watches over it. The process is killed when a deadline
/// passes, when this object ends, and by the kernel when the program does, however that happens.
class EngineProcess {
public:
    EngineProcess(const QString& program, const Profile& profile, const QString& pipeName);
    ~EngineProcess();

    /// The process is killed if it is still waited for when `limit` has passed; no limit ends the wait.
    void limitWait(std::optional<std::chrono::milliseconds> limit);
    void kill();

    qint64 id() const { return m_id; }
    bool hasEnded() const { return m_ended; }
    /// Whether it ended because a deadline passed.
    bool hung() const { return m_hung; }

private:
    void watch(QProcess& process);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    bool m_killWanted = false;
    std::atomic<qint64> m_id = 0;
    std::atomic<bool> m_ended = false;
    std::atomic<bool> m_hung = false;
    std::unique_ptr<QThread> m_watcher;
};

} // namespace spreadsheet
