#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vector2.h"
#include "platform/headless/PointerScriptError.h"

namespace platform::headless {

/// One action of a pointer script.
struct PointerScriptLine {
    enum class Kind { Down, Move, Up, Click, Type };

    /// Seconds since the run started at which the line plays, counted in real frame time
    /// whatever the time scale (game time while the scale is 1).
    double Time = 0.0;
    Kind LineKind = Kind::Up;
    /// Where a down or move goes, in world units, unless `Target` names an object.
    engine::Vector2 Point;
    /// The object of a down or move written "@NAME", or the control of a click; empty otherwise.
    std::string Target;
    /// What a type line types.
    std::string Text;
    /// Line number in the file, from 1.
    int Number = 0;
};

/// The parsed text of a runner --input file: one action a line, "TIME down X Y", "TIME move X Y"
/// (X Y may be "@NAME"), "TIME up", "TIME click NAME" or "TIME type TEXT"; '#' starts a comment
/// and blank lines are skipped. A click's NAME is the rest of the line without its outer blanks;
/// a type's TEXT is the rest of the line after the one blank that follows "type", taken as it is
/// ('#' and blanks included). Times are seconds since the run started and never go back.
class PointerScript {
public:
    /// Throws PointerScriptError naming `fileName` and the line of the first fault.
    static PointerScript Parse(std::string_view text, std::string fileName);
    /// Far beyond any script a person or a recording makes (an hour of play is a few MB).
    static constexpr std::size_t kMaxBytes = 64u << 20;

    /// Reads and parses the file; an unreadable file, or one larger than kMaxBytes, throws
    /// PointerScriptError as well.
    static PointerScript Load(const std::filesystem::path& path);

    const std::string& FileName() const { return _fileName; }
    const std::vector<PointerScriptLine>& Lines() const { return _lines; }

    /// Whether any line is a click.
    bool HasClicks() const;
    /// Throws PointerScriptError naming the first click line whose name is not in `names`, so
    /// that a misspelt name is found before the run, even on a line the run never reaches.
    void RequireClickable(const std::set<std::string>& names) const;

    /// An error about `line` found while playing it, located like the parse errors.
    PointerScriptError ErrorAt(const PointerScriptLine& line, const std::string& what) const;

    /// `text` for a message, cut to its first kShownBytes bytes ("..." after).
    static std::string Shown(std::string_view text);
    /// Shown(text) in double quotes.
    static std::string Quoted(std::string_view text);
    static constexpr std::size_t kShownBytes = 80;

private:
    explicit PointerScript(std::string fileName) : _fileName(std::move(fileName)) {}

    std::string _fileName;
    std::vector<PointerScriptLine> _lines;
};

}  // namespace platform::headless
