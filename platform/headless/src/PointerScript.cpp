/*
 * Turns script text into a list of timed actions. Load reads the file and hands its text to Parse,
 * which goes line by line: Tokens splits the line, LineReader checks the words and fills a
 * PointerScriptLine, and Parse makes sure that times do not go back. The first fault ends the
 * parse with an exception that carries file and line, built by Fault, which also serves ErrorAt
 * during playback.
 */
#include "platform/headless/PointerScript.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/NumberText.h"
#include "engine/TextFile.h"

namespace platform::headless {

namespace {

using Kind = PointerScriptLine::Kind;

// Fault("a.txt", 3, "bad") reads "a.txt:3: bad".
PointerScriptError Fault(const std::string& fileName, int number, const std::string& what) {
    return PointerScriptError(fileName + ":" + std::to_string(number) + ": " + what);
}

// A newline is missing here because the lines have already been split at it.
constexpr std::string_view kSpace = " \t\r\v\f";

// The tokens are views into the caller's line, which must stay alive and unchanged while they are
// used.
std::vector<std::string_view> Tokens(std::string_view line) {
    // A '#' ends the line even inside a word: "5 up#x" gives "5" and "up". Without one, find
    // returns npos and the whole line is kept.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> tokens;
    for (std::size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;) {
        // For a last word with no blank after it the search returns npos; min turns that into the
        // line's end, from where the next search finds nothing and the loop stops.
        const std::size_t end = std::min(line.find_first_of(kSpace, start), line.size());
        tokens.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kSpace, end);
    }
    return tokens;
}

template <class T>
std::optional<T> FiniteNumber(std::string_view token) {
    const std::optional<T> value = engine::ParseWhole<T>(token);
    // NaN has to be refused here, because it would slip through later comparisons such as "less
    // than 0".
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<Kind> KindOf(std::string_view verb) {
    if (verb == "down") {
        return Kind::Down;
    }
    if (verb == "move") {
        return Kind::Move;
    }
    if (verb == "up") {
        return Kind::Up;
    }
    if (verb == "click") {
        return Kind::Click;
    }
    if (verb == "type") {
        return Kind::Type;
    }
    return std::nullopt;
}

// Turns one line's tokens into a script line; its faults name the file and the line.
class LineReader {
public:
    LineReader(const std::string& fileName, int number) : _fileName(fileName), _number(number) {}

    // `rest` is the raw text after the action's word, for the actions that take it whole.
    PointerScriptLine Read(const std::vector<std::string_view>& tokens,
                           std::string_view rest) const {
        // Needs at least one token; Parse skips lines that have none.
        PointerScriptLine line;
        line.Number = _number;
        line.Time = ReadTime(tokens[0]);
        if (tokens.size() < 2) {
            throw Fail("expected an action after the time: down, move, up, click or type");
        }
        const auto kind = KindOf(tokens[1]);
        if (!kind) {
            throw Fail("unknown action " + PointerScript::Quoted(tokens[1]) +
                       " (expected down, move, up, click or type)");
        }
        line.LineKind = *kind;
        // These two take the raw text instead of the tokens, which have lost their comment and
        // their exact blanks: in "2 type a # b" the text is "a # b".
        if (line.LineKind == Kind::Click || line.LineKind == Kind::Type) {
            ReadRest(line, rest);
            return line;
        }
        const std::vector<std::string_view> operands(tokens.begin() + 2, tokens.end());
        ReadOperands(line, operands, tokens[1]);
        return line;
    }

private:
    double ReadTime(std::string_view token) const {
        const auto time = FiniteNumber<double>(token);
        if (!time || *time < 0.0) {
            throw Fail("the time must be a number of seconds, 0 or more, got " +
                       PointerScript::Quoted(token));
        }
        return *time;
    }

    void ReadOperands(PointerScriptLine& line, const std::vector<std::string_view>& operands,
                      std::string_view verb) const {
        switch (line.LineKind) {
            case Kind::Down:
            case Kind::Move:
                ReadPoint(line, operands, verb);
                return;
            case Kind::Up:
                if (!operands.empty()) {
                    throw Fail("up takes nothing after it");
                }
                return;
            // Read sends these kinds to ReadRest, so they have no operands to check here.
            case Kind::Click:
            case Kind::Type:
                return;
        }
    }

    void ReadRest(PointerScriptLine& line, std::string_view rest) const {
        if (line.LineKind == Kind::Click) {
            const std::size_t start = rest.find_first_not_of(kSpace);
            if (start == std::string_view::npos) {
                throw Fail("click needs the name of a button or input field");
            }
            // For "  Play Again  " the name starts at 2 and its last letter is at 11, so 11 + 1 -
            // 2 = 10 characters are kept, inner blank included.
            line.Target = rest.substr(start, rest.find_last_not_of(kSpace) + 1 - start);
            return;
        }
        // Just one blank is the separator; further ones belong to the text, so two blanks before
        // "hi" type " hi".
        if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) {
            rest.remove_prefix(1);
        }
        if (rest.empty()) {
            throw Fail("type needs the text to type");
        }
        line.Text = rest;
    }

    void ReadPoint(PointerScriptLine& line, const std::vector<std::string_view>& operands,
                   std::string_view verb) const {
        const std::string usage = std::string(verb) + " needs X Y or @NAME";
        // The name has to be a single token, so an object with a blank in its name cannot be aimed
        // at this way, whereas a click can name one.
        if (operands.size() == 1 && operands[0].starts_with('@')) {
            line.Target = operands[0].substr(1);
            if (line.Target.empty()) {
                throw Fail(usage + ", got a lone \"@\"");
            }
            return;
        }
        if (operands.size() != 2) {
            throw Fail(usage);
        }
        const auto x = FiniteNumber<float>(operands[0]);
        const auto y = FiniteNumber<float>(operands[1]);
        if (!x || !y) {
            throw Fail(
                usage + ", got " +
                PointerScript::Quoted(std::string(operands[0]) + " " + std::string(operands[1])));
        }
        line.Point = {*x, *y};
    }

    PointerScriptError Fail(const std::string& what) const {
        return Fault(_fileName, _number, what);
    }

    // Held by reference, so the reader must not outlive the name; Parse uses each reader within a
    // single statement.
    const std::string& _fileName;
    int _number;
};

}  // namespace

PointerScript PointerScript::Parse(std::string_view text, std::string fileName) {
    PointerScript script(std::move(fileName));
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string lineText; std::getline(lines, lineText);) {
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows.
        ++number;
        // Matters for files with CRLF line ends: a type line takes its text raw and would
        // otherwise type the carriage return.
        if (lineText.ends_with('\r')) {
            lineText.pop_back();
        }
        const std::vector<std::string_view> tokens = Tokens(lineText);
        if (tokens.empty()) {
            continue;
        }
        const std::string_view raw = lineText;
        // Since the tokens point into lineText, the distance between the two data pointers is the
        // offset of the action's word. In "1.5 type hi" it starts at 4 and is 4 long, so the rest
        // starts at 8 and is " hi".
        const std::string_view rest =
            tokens.size() < 2 ? std::string_view{}
                              : raw.substr(static_cast<std::size_t>(tokens[1].data() - raw.data()) +
                                           tokens[1].size());
        PointerScriptLine line = LineReader(script._fileName, number).Read(tokens, rest);
        // Equal times are allowed, and such lines keep their order in the file.
        if (!script._lines.empty() && line.Time < script._lines.back().Time) {
            throw Fault(script._fileName, number,
                        "the time goes back: " + Shown(tokens[0]) + " after line " +
                            std::to_string(script._lines.back().Number));
        }
        script._lines.push_back(std::move(line));
    }
    return script;
}

PointerScript PointerScript::Load(const std::filesystem::path& path) {
    const auto unreadable = [&path](const std::string& why) {
        return PointerScriptError(path.string() + ": cannot read the pointer script: " + why);
    };
    std::optional<std::string> text;
    try {
        text = engine::ReadTextFile(path, kMaxBytes);
    } catch (const engine::FileError& error) {
        throw unreadable(error.what());
    }
    if (!text) {
        throw unreadable("no such file");
    }
    return Parse(*text, path.string());
}

bool PointerScript::HasClicks() const {
    return std::any_of(_lines.begin(), _lines.end(), [](const auto& line) {
        return line.LineKind == PointerScriptLine::Kind::Click;
    });
}

void PointerScript::RequireClickable(const std::set<std::string>& names) const {
    for (const PointerScriptLine& line : _lines) {
        // The name must match exactly, including case.
        if (line.LineKind == PointerScriptLine::Kind::Click && !names.contains(line.Target)) {
            throw ErrorAt(line, "click: no button or input field of the game is named " +
                                    Quoted(line.Target));
        }
    }
}

std::string PointerScript::Shown(std::string_view text) {
    if (text.size() <= kShownBytes) {
        return std::string(text);
    }
    // A text of 81 bytes therefore comes out as 83: the first 80 and three dots.
    return std::string(text.substr(0, kShownBytes)) + "...";
}

std::string PointerScript::Quoted(std::string_view text) {
    // The quotes go on after the cut, so the closing one is there for a shortened text too.
    return "\"" + Shown(text) + "\"";
}

PointerScriptError PointerScript::ErrorAt(const PointerScriptLine& line,
                                          const std::string& what) const {
    return Fault(_fileName, line.Number, what);
}

}  // namespace platform::headless
