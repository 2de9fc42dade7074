/*
 * Turns pointer actions into script lines and streams them to a temporary file. The constructor
 * checks the target before it opens anything and writes the header; Down, Move and Up format with
 * Line and send the text through Write; the destructor puts the finished file in place.
 */
#include "platform/headless/PointerRecorder.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/headless/PointerScriptError.h"

namespace platform::headless {

namespace {

constexpr double kMicroseconds = 1e6;

// Throws when something stands at `path` that a recording must not replace.
void RequireReplaceable(const std::filesystem::path& path) {
    std::error_code error;
    // Links are not followed, so a symbolic link is refused like any other non-regular file, even
    // when it points nowhere.
    const auto status = std::filesystem::symlink_status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return;
    }
    // Filled with zeros, which cannot equal kHeader, so a path that is never opened below is
    // refused by the comparison.
    std::string start(std::string_view(PointerRecorder::kHeader).size(), '\0');
    std::ifstream existing;
    if (status.type() == std::filesystem::file_type::regular) {
        existing.open(path, std::ios::binary);
        // A file shorter than the header sets the stream's fail state and is refused, an empty one
        // included.
        existing.read(start.data(), static_cast<std::streamsize>(start.size()));
    }
    if (!existing || start != PointerRecorder::kHeader) {
        throw PointerScriptError(path.string() +
                                 ": will not record over a file that is not an earlier recording");
    }
}

}  // namespace

PointerRecorder::PointerRecorder(const std::filesystem::path& path)
    : _path(path), _temporary(path.string() + ".recording-" + std::to_string(::getpid())) {
    RequireReplaceable(path);
    _file.open(_temporary, std::ios::binary | std::ios::trunc);
    if (!_file) {
        throw PointerScriptError(path.string() + ": cannot write the recording");
    }
    Write(kHeader);
}

PointerRecorder::~PointerRecorder() {
    // Closing writes out what is still buffered before the file takes its final name.
    _file.close();
    std::error_code error;
    // The overload with an error code is used because an exception must not leave a destructor.
    std::filesystem::rename(_temporary, _path, error);
    if (error) {
        std::fprintf(stderr, "sneaky-snack: %s: cannot save the recording: %s\n", _path.c_str(),
                     error.message().c_str());
        std::filesystem::remove(_temporary, error);
    }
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
    // For 1.2345678 the floor gives 1234567 and the line says 1.234567; "%.6f" alone would round
    // to 1.234568, a time after the frame.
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
    // Flushing each line brings a write error to light at the action that caused it.
    _file.flush();
    if (!_file) {
        throw PointerScriptError(_path.string() + ": cannot write the recording");
    }
}

}  // namespace platform::headless
