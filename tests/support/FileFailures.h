#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace sneaky::testing {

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
