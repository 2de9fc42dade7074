#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector2.h"
#include "platform/headless/PointerScriptError.h"

namespace platform::headless {

/// One action of a pointer script.
struct PointerScriptLine {
    enum class Kind { Down, Move, Up, Click };

    /// Seconds of game time at which the line plays.
    double Time = 0.0;
    Kind LineKind = Kind::Up;
    /// Where a down or move goes, in world units, unless `Target` names an object.
    engine::Vector2 Point;
    /// The object of a down or move written "@NAME", or the button of a click; empty otherwise.
    std::string Target;
    /// Line number in the file, from 1.
    int Number = 0;
};

/// The parsed text of a runner --input file: one action a line, "TIME down X Y", "TIME move X Y"
/// (X Y may be "@NAME"), "TIME up" or "TIME click NAME"; '#' starts a comment and blank lines
/// are skipped. Times are seconds of game time and never go back.
class PointerScript {
public:
    /// Throws PointerScriptError naming `fileName` and the line of the first fault.
    static PointerScript Parse(std::string_view text, std::string fileName);
    /// Reads and parses the file; an unreadable file throws PointerScriptError as well.
    static PointerScript Load(const std::filesystem::path& path);

    const std::string& FileName() const { return _fileName; }
    const std::vector<PointerScriptLine>& Lines() const { return _lines; }

    /// An error about `line` found while playing it, located like the parse errors.
    PointerScriptError ErrorAt(const PointerScriptLine& line, const std::string& what) const;

private:
    explicit PointerScript(std::string fileName) : _fileName(std::move(fileName)) {}

    std::string _fileName;
    std::vector<PointerScriptLine> _lines;
};

}  // namespace platform::headless
