/*
 * Forks a child that writes into the lock file, locks one byte of it and waits. The child reports
 * success over one pipe, and the constructor waits for that, so the file is held by the time the
 * object exists. Closing the other pipe in the destructor lets the child end, and its lock ends
 * with it.
 */
#include "db/other_program.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace support {

OtherProgram::OtherProgram(const QString& lockFile) : m_path(QFile::encodeName(lockFile)) {
    int ready[2];
    int letGo[2];
    if (::pipe(ready) != 0 || ::pipe(letGo) != 0)
        throw std::runtime_error("no pipe");
    m_process = ::fork();
    if (m_process == 0) {
        // Only what is safe in a child of a process with threads.
        ::close(ready[0]);
        ::close(letGo[1]);
        const int held = ::open(m_path.constData(), O_RDWR | O_CREAT, 0666);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x10000000; // far beyond the end, where such programs lock a byte for each user
        lock.l_len = 1;
        const bool holding = held >= 0 && ::pwrite(held, kBytes, std::strlen(kBytes), 0) > 0 &&
                             ::fcntl(held, F_SETLK, &lock) == 0;
        [[maybe_unused]] const ssize_t told = ::write(ready[1], holding ? "1" : "0", 1);
        char ignored = 0;
        // Returns once the parent closes its end. The child closed its own copy of that end above,
        // or it would wait for itself.
        [[maybe_unused]] const ssize_t heard = ::read(letGo[0], &ignored, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(letGo[0]);
    m_letGo = letGo[1];
    char answer = 0;
    const bool holding = ::read(ready[0], &answer, 1) == 1 && answer == '1';
    ::close(ready[0]);
    if (!holding)
        throw std::runtime_error("the other program holds nothing");
    // A descriptor of the parent's own, which still reaches the file after its name is gone.
    m_holding = ::open(m_path.constData(), O_RDONLY);
}

OtherProgram::~OtherProgram() {
    ::close(m_letGo);
    ::waitpid(m_process, nullptr, 0);
    ::close(m_holding);
}

bool OtherProgram::holdsTheNamedFile() const {
    struct stat held {};
    struct stat named {};
    // A removed file has no links left, and one made anew under the same name has another inode
    // number.
    return ::fstat(m_holding, &held) == 0 && held.st_nlink > 0 && ::stat(m_path.constData(), &named) == 0 &&
           held.st_ino == named.st_ino;
}

} // namespace support
