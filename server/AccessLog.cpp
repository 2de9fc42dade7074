#include "server/AccessLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <utility>

namespace server {
namespace {

/// How long the writer gathers lines before writing them, and how many bytes make it write at
/// once: one write and one wake-up per batch instead of per request.
constexpr std::chrono::milliseconds GatherTime{20};
constexpr std::size_t BatchBytes = 256 * 1024;

int OpenForAppend(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0640);
}

}  // namespace

AccessLog::AccessLog(const std::string& where) {
    if (where == "off") {
        return;
    }
    if (where == "stderr") {
        _fd = STDERR_FILENO;
    } else {
        _path = where;
        _fd = OpenForAppend(_path);
        if (_fd < 0) {
            throw std::system_error(errno, std::generic_category(),
                                    "cannot open the access log " + _path);
        }
    }
    _writer = std::thread([this] { Run(); });
}

AccessLog::~AccessLog() {
    Close();
    if (!_path.empty() && _fd >= 0) {
        ::close(_fd);
    }
}

void AccessLog::Write(std::string_view line) {
    if (_fd < 0) {
        return;
    }
    bool wake = false;
    {
        const std::lock_guard lock(_mutex);
        const std::size_t queued = _queue.size();
        const std::size_t after = queued + line.size() + 1;
        if (_closing || after > MaxQueuedBytes) {
            ++_dropped;
            return;
        }
        // The writer sleeps on an empty queue and gathers for a while once lines come, so
        // it is woken for the first line and for a full batch, not for every request.
        wake = queued == 0 || (queued < BatchBytes && after >= BatchBytes);
        _queue += line;
        _queue += '\n';
    }
    if (wake) {
        _wake.notify_one();
    }
}

void AccessLog::Reopen() {
    {
        const std::lock_guard lock(_mutex);
        _reopen = !_path.empty();
    }
    _wake.notify_one();
}

void AccessLog::Close() {
    {
        const std::lock_guard lock(_mutex);
        _closing = true;
    }
    _wake.notify_one();
    if (_writer.joinable()) {
        _writer.join();
    }
}

void AccessLog::Run() {
    std::string text;
    for (;;) {
        bool reopen = false;
        std::size_t dropped = 0;
        bool closing = false;
        text.clear();
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [&] { return !_queue.empty() || _reopen || _closing; });
            _wake.wait_for(lock, GatherTime,
                           [&] { return _queue.size() >= BatchBytes || _reopen || _closing; });
            // The emptied buffer goes back, so neither side allocates once both have grown.
            text.swap(_queue);
            reopen = std::exchange(_reopen, false);
            dropped = std::exchange(_dropped, 0);
            closing = _closing;
        }
        if (reopen) {
            ReopenNow();
        }
        if (dropped > 0) {
            text += "leaderboard-server: " + std::to_string(dropped) +
                    " access log line(s) dropped: the log could not keep up\n";
        }
        WriteAll(text);
        if (closing) {
            return;
        }
    }
}

/// A file that cannot be opened again keeps the old one, so no line is lost to a bad rotation.
void AccessLog::ReopenNow() {
    const int fresh = OpenForAppend(_path);
    if (fresh < 0) {
        const std::string message = "leaderboard-server: cannot reopen the access log " + _path +
                                    ": " + std::generic_category().message(errno) +
                                    "; still writing to the old file\n";
        [[maybe_unused]] const auto ignored =
            ::write(STDERR_FILENO, message.data(), message.size());
        return;
    }
    ::close(_fd);
    _fd = fresh;
}

void AccessLog::WriteAll(const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(_fd, data, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace server
