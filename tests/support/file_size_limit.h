// A full disk, as a test on POSIX can have one: while a FileSizeLimit lives,
// writing past its length fails (EFBIG) instead of ending the process.
#ifndef QUORVEL_TESTS_FILE_SIZE_LIMIT_H
#define QUORVEL_TESTS_FILE_SIZE_LIMIT_H

#if !defined(_WIN32)

#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t length) : previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        limited.rlim_cur = length;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int);
};

#endif

#endif
