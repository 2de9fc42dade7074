#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Vector2.h"

namespace platform::headless {

/// Writes a run's pointer actions as a pointer script that --input plays back: "TIME down X Y",
/// "TIME move X Y" and "TIME up", X Y in world units. Each line is written as it happens, so a
/// run that stops early keeps what it did.
class PointerRecorder {
public:
    /// Creates (or empties) the file; throws PointerScriptError when it cannot be written.
    explicit PointerRecorder(const std::filesystem::path& path);

    void Down(double time, engine::Vector2 at);
    void Move(double time, engine::Vector2 at);
    void Up(double time);

    /// One line's text. The time is cut (never rounded up) to the microsecond, so a replay plays
    /// the line in the frame it was recorded in; the point keeps every bit of its floats.
    static std::string Line(double time, const char* action, const engine::Vector2* at);

private:
    void Write(const std::string& line);

    std::filesystem::path _path;
    std::ofstream _file;
};

}  // namespace platform::headless
