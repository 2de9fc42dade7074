#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace engine {

/// Saves whole files durably (WriteTextFileAtomically: the text written and flushed to disk, the
/// rename, the folder flushed), at once or, once RunInBackground has been called, on a thread of
/// its own, so that waiting for the disk does not hold up a frame. Saves are made one at a time
/// in the order they were asked for. When one fails, the saves of the same file asked for before
/// its caller hears of it fail with it, unwritten: they may have been made from its text, which
/// its caller undoes, so the file keeps its last saved text. Every save's outcome goes to its
/// callback exactly once, on the asking thread: before Save returns for a save made at once,
/// otherwise in Deliver, in the order the saves were asked for.
class FileSaver {
public:
    /// Nothing when the file was saved, otherwise why not.
    using Outcome = std::function<void(const std::optional<std::string>& failure)>;

    FileSaver() = default;
    /// Waits for the saves still queued; their outcomes are not handed out.
    ~FileSaver();
    FileSaver(const FileSaver&) = delete;
    FileSaver& operator=(const FileSaver&) = delete;

    /// From now on saves are made on the saver's thread. Where no thread can be started (a
    /// browser's page), they go on being made at once.
    void RunInBackground();
    bool InBackground() const { return _thread.joinable(); }

    /// Saves `text` as the whole of the file at `path`; `hold` is let go of once the save is
    /// durable or has failed (a lock that must outlast the rename). False when it failed at once.
    bool Save(std::filesystem::path path, std::string text, std::shared_ptr<void> hold,
              Outcome outcome);
    /// The newest text that a save still queued or running will put at `path`, if any: what the
    /// file holds for whoever reads it now.
    std::optional<std::string> Queued(const std::filesystem::path& path) const;
    /// Hands the outcomes of the saves that have finished to their callbacks.
    void Deliver();
    /// Blocks until every save asked for so far has finished, without handing out outcomes.
    void Wait();
    /// Waits and hands out outcomes until no save is left, those the outcomes ask for included.
    void Finish();

private:
    struct Job {
        std::filesystem::path Path;
        std::string Text;
        std::shared_ptr<void> Hold;
        Outcome Told;
        // Set when it failed, or when an earlier save of its file did before it was made.
        std::optional<std::string> Failure;
        // It failed itself, and its file's saves fail with it until its outcome is handed out.
        bool Spoils = false;
    };

    void Work();
    void FailQueuedBehind(const Job& failed);

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;  // the front one is being made
    std::deque<Job> _done;   // finished, in the order asked, waiting for Deliver
    // Whether _done and _queue have any: Deliver and Wait are called every frame and mostly find
    // nothing.
    std::atomic<bool> _anyDone{false};
    std::atomic<bool> _anyQueued{false};
    // Files with failed saves whose outcomes are not handed out yet: how many, and the last why.
    std::map<std::filesystem::path, std::pair<int, std::string>> _spoilt;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace engine
