#pragma once

#include <QString>

#include <sys/types.h>

namespace support {

/// Another program that has a database open, as an older program has its own: a process of its own that
/// holds the lock file open with a byte-range lock on it, and writes its own bytes into it, until it ends.
class OtherProgram {
public:
    /// Makes the lock file where it is missing.
    explicit OtherProgram(const QString& lockFile);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    /// What it wrote into the lock file.
    static constexpr char kBytes[] = "ANOTHER PROGRAM ADMIN";

    /// Whether the file that it holds still has its name: as it ends, it cannot tell otherwise.
    bool holdsTheNamedFile() const;

private:
    pid_t m_process = -1;
    int m_holding = -1;
    int m_letGo = -1;
    QByteArray m_path;
};

} // namespace support
