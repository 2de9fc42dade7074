#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// One line of the game's log, stamped with the frame and game time it was written in.
struct LogLine {
    std::int64_t Frame = 0;
    double GameTime = 0.0;
    std::string Text;
};

/// "[f<frame> t<game time, 3 decimals>] <text>", the form the runner prints.
std::string FormatLogLine(const LogLine& line);

/// Where log lines go: every listener receives every line as it is written.
class LogSink {
public:
    using Listener = std::function<void(const LogLine&)>;

    void Write(const LogLine& line) const;
    /// Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextId = 1;
};

}  // namespace engine
