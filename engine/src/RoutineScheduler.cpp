/*
 * Runs coroutines in steps and keeps an entry for each until it ends or is stopped. Start runs the
 * first step at once; Resume and ResumeSignalled run later steps once the wait stored in the
 * promise is over. Ending and stopping only mark the entry, and Purge frees marked ones when no
 * step is running.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

namespace {

// Accumulated frame times carry rounding error; a wait that is due within this much counts as due.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : _entries) {
        entry->Coroutine.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::int64_t frame,
                                      double gameTime) {
    auto entry = std::make_unique<Entry>();
    entry->Id = RoutineHandle{_nextId++};
    entry->Owner = &owner;
    entry->Coroutine = routine.Release();
    // The entry is on the heap, so this reference survives the vector growing when the first step
    // starts further routines.
    Entry& started = *entry;
    _entries.push_back(std::move(entry));
    RunStep(started, frame, gameTime);
    return started.Id;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : _entries) {
        if (entry->Id == handle) {
            entry->Stopped = true;
        }
    }
    Purge();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& entry : _entries) {
        if (entry->Owner == &owner) {
            entry->Stopped = true;
        }
    }
    Purge();
}

void RoutineScheduler::Resume(std::int64_t frame, double gameTime) {
    // Index loop: routines started while resuming are appended and wait for a later frame.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (!entry.Stopped && IsDue(entry, frame, gameTime)) {
            RunStep(entry, frame, gameTime);
        }
    }
    Purge();
}

void RoutineScheduler::ResumeSignalled(std::int64_t frame, double gameTime) {
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        const auto& wait = entry.Coroutine.promise().Wait;
        // The frame check of IsDue is left out here, so a routine that began its signal wait in
        // this same frame can already go on.
        if (!entry.Stopped && wait.WaitKind == RoutineWait::Kind::Signal && *wait.Signal) {
            RunStep(entry, frame, gameTime);
        }
    }
    Purge();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        _entries.begin(), _entries.end(), [](const auto& entry) { return !entry->Stopped; }));
}

bool RoutineScheduler::IsDue(const Entry& entry, std::int64_t frame, double gameTime) const {
    // A routine suspended in frame 7 runs again through Resume in frame 8 at the earliest, even
    // after a wait of zero seconds.
    if (frame <= entry.SuspendedFrame) {
        return false;
    }
    const auto& wait = entry.Coroutine.promise().Wait;
    switch (wait.WaitKind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Signal:
            return *wait.Signal;
        case RoutineWait::Kind::GameSeconds:
            break;
    }
    return gameTime + kTimeTolerance >= entry.ResumeAt;
}

void RoutineScheduler::RunStep(Entry& entry, std::int64_t frame, double gameTime) {
    // A depth rather than a flag, because a step may call Start, which runs another step inside
    // this one.
    ++_resumeDepth;
    entry.Coroutine.resume();
    --_resumeDepth;
    auto& promise = entry.Coroutine.promise();
    if (entry.Coroutine.done()) {
        entry.Stopped = true;
        if (promise.Failure) {
            // The entry is already marked, so a later Purge frees it although the exception skips
            // the one at the end of Resume.
            std::rethrow_exception(std::exchange(promise.Failure, nullptr));
        }
        return;
    }
    entry.SuspendedFrame = frame;
    // Stored for every kind of wait but read only for GameSeconds: 1.5 seconds begun at game time
    // 10 are due at 11.5.
    entry.ResumeAt = gameTime + static_cast<double>(promise.Wait.Seconds);
}

void RoutineScheduler::Purge() {
    if (_resumeDepth > 0) {
        return;  // a coroutine is running; its frame must stay until it suspends
    }
    // The predicate runs once per entry, so a stopped coroutine's frame is destroyed exactly once,
    // just before its entry goes.
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& entry) {
        if (entry->Stopped) {
            entry->Coroutine.destroy();
        }
        return entry->Stopped;
    });
}

}  // namespace engine
