/*
 * Saves text files, at once on the caller's thread or, after RunInBackground, in order on one
 * worker thread. Save queues a job, Work writes it and moves it to `_done`, and Deliver reports
 * the outcomes on the thread that calls it. After a failed write, further saves of that path fail
 * untried until Deliver has taken up the failure. `_mutex` guards the queues and `_spoilt`, while
 * the two atomic flags let Deliver and Wait return without locking.
 */
#include "engine/FileSaver.h"

#include <system_error>
#include <utility>

#include "engine/FileError.h"
#include "engine/TextFile.h"

namespace engine {

namespace {

std::optional<std::string> SaveNow(const std::filesystem::path& path, const std::string& text) {
    try {
        WriteTextFileAtomically(path, text);
        return std::nullopt;
    } catch (const FileError& error) {
        return error.what();
    }
}

}  // namespace

// The worker empties the queue before it stops, so queued saves are still tried, but outcomes not
// yet delivered are not reported.
FileSaver::~FileSaver() {
    if (!_thread.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _thread.join();
}

void FileSaver::RunInBackground() {
    if (_thread.joinable()) {
        return;
    }
    try {
        _thread = std::thread(&FileSaver::Work, this);
    } catch (const std::system_error&) {
        // No threads here: every save stays one made at once.
    }
}

// With a worker, true means just that the save was queued; its result comes through `outcome`.
bool FileSaver::Save(std::filesystem::path path, std::string text, std::shared_ptr<void> hold,
                     Outcome outcome) {
    if (!_thread.joinable()) {
        const std::optional<std::string> failure = SaveNow(path, text);
        hold.reset();
        if (outcome) {
            outcome(failure);
        }
        return !failure;
    }
    {
        const std::lock_guard lock(_mutex);
        std::optional<std::string> failure;
        if (const auto spoilt = _spoilt.find(path); spoilt != _spoilt.end()) {
            failure = spoilt->second.second;
        }
        _queue.push_back({std::move(path), std::move(text), std::move(hold), std::move(outcome),
                          std::move(failure), false});
        _anyQueued.store(true);
    }
    _changed.notify_all();
    return true;
}

// Searches from the newest job, so the text is what the file will hold once the queue is written.
// Failed jobs are passed over.
std::optional<std::string> FileSaver::Queued(const std::filesystem::path& path) const {
    const std::lock_guard lock(_mutex);
    for (auto job = _queue.rbegin(); job != _queue.rend(); ++job) {
        if (job->Path == path && !job->Failure) {
            return job->Text;
        }
    }
    return std::nullopt;
}

void FileSaver::Deliver() {
    if (!_anyDone.load()) {
        return;
    }
    std::deque<Job> finished;
    {
        const std::lock_guard lock(_mutex);
        finished.swap(_done);
        _anyDone.store(false);
        // The callers undo from the file as it is now: what they save next is saved again.
        for (const Job& job : finished) {
            if (job.Spoils) {
                const auto spoilt = _spoilt.find(job.Path);
                if (--spoilt->second.first == 0) {
                    _spoilt.erase(spoilt);
                }
            }
        }
    }
    // The lock is released by now, so an outcome may call Save, which takes the same mutex.
    for (Job& job : finished) {
        if (job.Told) {
            job.Told(job.Failure);
        }
    }
}

void FileSaver::Wait() {
    if (!_anyQueued.load()) {
        return;
    }
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _queue.empty(); });
}

void FileSaver::Finish() {
    // An outcome may queue another save, so this repeats until a pass finds nothing left to
    // deliver.
    for (;;) {
        Wait();
        {
            const std::lock_guard lock(_mutex);
            if (_done.empty()) {
                return;
            }
        }
        Deliver();
    }
}

void FileSaver::Work() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) {
            return;  // stopping, with nothing left to save
        }
        // Elements of a deque stay where they are while others are added behind them.
        Job& job = _queue.front();
        if (!job.Failure) {
            // Only this thread changes the front job; others just read its path and text.
            lock.unlock();
            std::optional<std::string> failure = SaveNow(job.Path, job.Text);
            lock.lock();
            if (failure) {
                job.Failure = std::move(failure);
                job.Spoils = true;
                // Recorded under the same lock as the queue is failed, so no Save can slip in
                // between and be written.
                auto& spoilt = _spoilt[job.Path];
                spoilt = {spoilt.first + 1, *job.Failure};
                FailQueuedBehind(job);
            }
        }
        // Released on this thread with `_mutex` held, so whatever it destroys must not call back
        // into this saver.
        job.Hold.reset();
        _done.push_back(std::move(job));
        _anyDone.store(true);
        _queue.pop_front();
        _anyQueued.store(!_queue.empty());
        _changed.notify_all();
    }
}

void FileSaver::FailQueuedBehind(const Job& failed) {
    for (Job& job : _queue) {
        if (&job != &failed && job.Path == failed.Path && !job.Failure) {
            job.Failure = failed.Failure;
        }
    }
}

}  // namespace engine
