#include "engine/LogSink.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string FormatLogLine(const LogLine& line) {
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[f%lld t%.3f] ", static_cast<long long>(line.Frame),
                  line.GameTime);
    return stamp + line.Text;
}

void LogSink::Write(const LogLine& line) const {
    // A snapshot: a listener may add or remove listeners while it handles the line.
    const auto listeners = _listeners;
    for (const auto& [id, listener] : listeners) {
        listener(line);
    }
}

int LogSink::AddListener(Listener listener) {
    _listeners.emplace_back(_nextId, std::move(listener));
    return _nextId++;
}

void LogSink::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
