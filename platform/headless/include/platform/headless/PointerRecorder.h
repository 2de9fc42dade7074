#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Vector2.h"

namespace platform::headless {

/// Writes a run's pointer actions as a pointer script that --input plays back: "TIME down X Y",
/// "TIME move X Y" and "TIME up", X Y in world units. Each line is written as it happens to a
/// temporary file beside the recording ("<path>.recording-<pid>"), which replaces the recording
/// when the recorder goes, so a run that stops early keeps what it did and a file is never
/// replaced by half a recording.
class PointerRecorder {
public:
    /// The first line of every recording.
    static constexpr const char* kHeader =
        "# pointer actions recorded by sneaky-snack; play them back with --input";

    /// Throws PointerScriptError when the temporary file cannot be written, or when a file stands
    /// at `path` that is not an earlier recording (one that starts with kHeader): replacing it
    /// would lose what it holds.
    explicit PointerRecorder(const std::filesystem::path& path);
    /// Moves the recording into place; a failure is reported on standard error.
    ~PointerRecorder();
    PointerRecorder(const PointerRecorder&) = delete;
    PointerRecorder& operator=(const PointerRecorder&) = delete;

    void Down(double time, engine::Vector2 at);
    void Move(double time, engine::Vector2 at);
    void Up(double time);

    /// One line's text. The time is cut (never rounded up) to the microsecond, so a replay plays
    /// the line in the frame it was recorded in; the point keeps every bit of its floats.
    static std::string Line(double time, const char* action, const engine::Vector2* at);

private:
    void Write(const std::string& line);

    std::filesystem::path _path;
    std::filesystem::path _temporary;
    std::ofstream _file;
};

}  // namespace platform::headless
