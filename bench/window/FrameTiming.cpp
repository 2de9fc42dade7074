// Loaded into a measured program (LD_PRELOAD) to time it from outside its code: when it first
// presented a frame, its longest busy stretch between two sleeps of its frame pacing, the busy
// stretch in which it first took a file lock (flock: the game's saves start with the data
// directory's lock, so in a game that ends that is the frame it ends on), and its peak memory
// and that of the processes it waited for. Written at exit to the file named by
// WINDOW_TIMING_FILE, one "key value" a line; times are CLOCK_REALTIME microseconds. Busy
// stretches count from WINDOW_TIMING_AFTER seconds after the program started (default 0), so
// that a measure can leave its start-up out.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

long long NowMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

long long firstPresent = 0;
long long presents = 0;
long long awake = 0;  // when the last sleep ended
long long longestBusy = 0;
long long longestBusyAt = 0;
long long countFrom = 0;
std::atomic<long long> firstLockAt{0};  // the first flock after countFrom
long long firstLockBusy = 0;            // the busy stretch it fell in

__attribute__((constructor)) void Start() {
    const char* after = std::getenv("WINDOW_TIMING_AFTER");
    countFrom = NowMicroseconds() + static_cast<long long>((after ? std::atof(after) : 0.0) * 1e6);
}

void Presented() {
    if (presents++ == 0) {
        firstPresent = NowMicroseconds();
    }
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void Report() {
    const char* file = std::getenv("WINDOW_TIMING_FILE");
    FILE* out = file ? std::fopen(file, "w") : nullptr;
    if (!out) {
        return;
    }
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    std::fprintf(out, "first_present %lld\npresents %lld\nlongest_busy_us %lld\n", firstPresent,
                 presents, longestBusy);
    std::fprintf(out, "longest_busy_at %lld\npeak_kb %ld\nchildren_peak_kb %ld\n", longestBusyAt,
                 self.ru_maxrss, children.ru_maxrss);
    std::fprintf(out, "first_lock_busy_us %lld\n", firstLockBusy);
    std::fclose(out);
}

}  // namespace

extern "C" {

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    next(renderer);
    Presented();
}

// A software window may show only the parts of its frame that changed.
int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto next =
        Next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int result = next(window, rects, count);
    if (result == 0) {
        Presented();
    }
    return result;
}

// The busy stretch ends where the program sleeps until its next frame.
void SDL_Delay(Uint32 ms) {
    static const auto next = Next<void (*)(Uint32)>("SDL_Delay");
    const long long now = NowMicroseconds();
    if (awake > countFrom && now - awake > longestBusy) {
        longestBusy = now - awake;
        longestBusyAt = now;
    }
    const long long locked = firstLockAt.load();
    if (firstLockBusy == 0 && locked != 0 && locked >= awake) {
        firstLockBusy = now - awake;
    }
    next(ms);
    awake = NowMicroseconds();
}

int flock(int fd, int operation) {
    static const auto next = Next<int (*)(int, int)>("flock");
    const long long now = NowMicroseconds();
    long long none = 0;
    if (now > countFrom) {
        firstLockAt.compare_exchange_strong(none, now);
    }
    return next(fd, operation);
}
}
