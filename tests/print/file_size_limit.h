#pragma once
// A real write failure of the operating system without a full disk: the largest file this
// process may write is lowered for a while (POSIX), so writes past it fail as on a full disk.
#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>

namespace minori::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, SIG_IGN);   // the write fails instead of ending the process
        rlimit lowered = old_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit old_{};
};

} // namespace minori::test
#define MINORI_HAVE_FILE_SIZE_LIMIT 1
#endif
