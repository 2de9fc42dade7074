#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace server {

/// Where the request lines go: nowhere, standard error or a file. The loops only queue a line;
/// a thread of its own writes, so a slow disk or a stalled terminal never holds up an answer.
class AccessLog {
public:
    /// Lines queued beyond this many bytes are dropped, and how many is logged once the
    /// writer catches up, so a stalled log costs no memory without bound.
    static constexpr std::size_t MaxQueuedBytes = 16 * 1024 * 1024;

    /// `where` is "off", "stderr" or a file's path (appended to, created when missing). Throws
    /// std::system_error when the file cannot be opened.
    explicit AccessLog(const std::string& where);
    /// Writes what is queued first.
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    bool Enabled() const { return _fd >= 0; }

    /// Queues `line`; a line feed is added. Safe from any thread.
    void Write(std::string_view line);

    /// The file is opened again by its path before the next write, so a rotated log moves on to
    /// the new file. Safe from any thread, a signal handler's callback included.
    void Reopen();

    /// Writes what is queued and stops the writer; later lines are dropped.
    void Close();

private:
    void Run();
    void ReopenNow();
    void WriteAll(const std::string& text);

    std::string _path;
    int _fd = -1;
    std::mutex _mutex;
    std::condition_variable _wake;
    /// The lines queued, one after another: appending to one buffer allocates nothing per line,
    /// and the writer takes it whole.
    std::string _queue;
    std::size_t _dropped = 0;
    bool _reopen = false;
    bool _closing = false;
    std::thread _writer;
};

}  // namespace server
