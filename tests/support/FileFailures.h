#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace sneaky::testing {

/// While it lives, this process cannot open another file (every open fails with EMFILE),
/// whoever runs the test, root included.
class NoNewFiles {
public:
    NoNewFiles() {
        ::getrlimit(RLIMIT_NOFILE, &_saved);
        // The lowest free descriptor: every one below it is taken, so a limit there refuses
        // the next open.
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit limit = _saved;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoNewFiles() { ::setrlimit(RLIMIT_NOFILE, &_saved); }
    NoNewFiles(const NoNewFiles&) = delete;
    NoNewFiles& operator=(const NoNewFiles&) = delete;

private:
    rlimit _saved{};
};

/// While it lives, files can be opened and read but no write can make a file longer (each
/// fails with EFBIG), whoever runs the test, root included.
class NoFileGrowth {
public:
    NoFileGrowth() {
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        _savedSignal = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _saved;
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~NoFileGrowth() {
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        ::signal(SIGXFSZ, _savedSignal);
    }
    NoFileGrowth(const NoFileGrowth&) = delete;
    NoFileGrowth& operator=(const NoFileGrowth&) = delete;

private:
    rlimit _saved{};
    sighandler_t _savedSignal = SIG_DFL;
};

}  // namespace sneaky::testing
