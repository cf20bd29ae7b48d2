/*
 * Takes an exclusive operating-system lock on a file and keeps it in handle_, which holds a
 * Windows HANDLE or a POSIX descriptor as a long long, until release() or destruction. On Windows
 * the lock is the file itself, opened with no sharing; elsewhere it is a non-blocking flock on the
 * opened descriptor.
 */
#include "process_lock.h"

// The one place that speaks to the operating system about file locks.
#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <QFile>

namespace minori {

ProcessLock::~ProcessLock() { release(); }

bool ProcessLock::acquire(const QString &path)
{
    // A second acquire drops any lock already held, so one object never keeps two files open.
    release();
    failure_ = Failure::None;
#ifdef Q_OS_WIN
    HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_WRITE, 0 /* no sharing */, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        // A second process opening a file the first still holds gets a sharing or lock violation
        // and is reported as HeldByOther; any other error, such as a missing folder, counts as
        // CannotWrite.
        failure_ = err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION ? Failure::HeldByOther
                                                                                 : Failure::CannotWrite;
        return false;
    }
    SetEndOfFile(h);
    handle_ = reinterpret_cast<long long>(h);
    return true;
#else
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        failure_ = Failure::CannotWrite;
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        failure_ = errno == EWOULDBLOCK ? Failure::HeldByOther : Failure::CannotWrite;
        ::close(fd);
        return false;
    }
    if (::ftruncate(fd, 0) != 0) {
        // An empty lock file is only tidier; the lock is what counts.
    }
    handle_ = fd;
    return true;
#endif
}

void ProcessLock::release()
{
    if (handle_ == invalid())
        return;
#ifdef Q_OS_WIN
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
#else
    ::flock(static_cast<int>(handle_), LOCK_UN);
    ::close(static_cast<int>(handle_));
#endif
    handle_ = invalid();
}

} // namespace minori
