#include "platform/headless/PointerRecorder.h"

#include <cmath>
#include <cstdio>

#include "platform/headless/PointerScriptError.h"

namespace platform::headless {

namespace {

constexpr double kMicroseconds = 1e6;

}  // namespace

PointerRecorder::PointerRecorder(const std::filesystem::path& path)
    : _path(path), _file(path, std::ios::binary | std::ios::trunc) {
    if (!_file) {
        throw PointerScriptError(path.string() + ": cannot write the recording");
    }
    Write("# pointer actions recorded by sneaky-snack; play them back with --input");
}

void PointerRecorder::Down(double time, engine::Vector2 at) {
    Write(Line(time, "down", &at));
}

void PointerRecorder::Move(double time, engine::Vector2 at) {
    Write(Line(time, "move", &at));
}

void PointerRecorder::Up(double time) {
    Write(Line(time, "up", nullptr));
}

std::string PointerRecorder::Line(double time, const char* action, const engine::Vector2* at) {
    char text[96];
    const double cut = std::floor(time * kMicroseconds) / kMicroseconds;
    if (at) {
        // Nine significant digits bring a float back bit for bit.
        std::snprintf(text, sizeof text, "%.6f %s %.9g %.9g", cut, action,
                      static_cast<double>(at->x), static_cast<double>(at->y));
    } else {
        std::snprintf(text, sizeof text, "%.6f %s", cut, action);
    }
    return text;
}

void PointerRecorder::Write(const std::string& line) {
    _file << line << '\n';
    _file.flush();
    if (!_file) {
        throw PointerScriptError(_path.string() + ": cannot write the recording");
    }
}

}  // namespace platform::headless
