/*
 * Turns the command line into RunnerOptions, or throws UsageError with a message for the user.
 * ParseRunnerOptions takes the words from left to right through an ArgumentReader and converts
 * numbers with ParseNumber. Validate looks at the options together only after the last word is
 * read, so their order on the command line does not matter to its rules. When an option is
 * repeated, the later value replaces the earlier one.
 */
#include "apps/sneaky-snack/RunnerOptions.h"

#include <cmath>
#include <initializer_list>

#include "engine/NumberText.h"

namespace apps {

namespace {

// Shorter frames would only make a run take longer: a frame time that is 0 in single precision
// never moves the game clock, and 1e-9 s frames take hours for one second of play.
constexpr double kShortestFrameTime = 1e-4;

// `option` serves only to name the culprit in the messages; the number comes from `text`.
template <class T>
T ParseNumber(const std::string& option, const std::string& text) {
    const std::optional<T> parsed = engine::ParseWhole<T>(text);
    if (!parsed) {
        throw UsageError(option + " needs a number, got \"" + text + "\"");
    }
    const T value = *parsed;
    // NaN would slip through checks such as `Seconds <= 0.0`, which are false for it, so it is
    // refused here along with infinity. Integer types have no such values and skip the test.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) {
            throw UsageError(option + " needs a finite number, got \"" + text + "\"");
        }
    }
    return value;
}

// A cursor over the arguments. It keeps a reference and hands out references into the same vector,
// so the vector must outlive it and stay unchanged while it reads.
class ArgumentReader {
public:
    explicit ArgumentReader(const std::vector<std::string>& arguments) : _arguments(arguments) {}

    bool Done() const { return _next >= _arguments.size(); }
    /// Takes the next argument if it is one of `words`.
    std::optional<std::string> NextIfAnyOf(std::initializer_list<const char*> words) {
        if (Done()) {
            return std::nullopt;
        }
        // A word that does not match stays unread. In `--autoplay --seed 5` the word `--seed` is
        // not a skill, so the main loop still meets it as an option.
        for (const char* word : words) {
            if (_arguments[_next] == word) {
                return Next();
            }
        }
        return std::nullopt;
    }
    // Does not check the end itself: call it only while Done() is false.
    const std::string& Next() { return _arguments[_next++]; }
    // Takes the next word whatever it looks like, even one that starts with a dash: `--input
    // --headless` names a script called `--headless`.
    const std::string& ValueOf(const std::string& option) {
        if (Done()) {
            throw UsageError(option + " needs a value");
        }
        return Next();
    }

private:
    const std::vector<std::string>& _arguments;
    std::size_t _next = 0;
};

// Throws at the first rule broken, so the order of the checks decides which message a user with
// several mistakes sees.
void Validate(const RunnerOptions& options) {
    if (options.Seconds && *options.Seconds <= 0.0) {
        throw UsageError("--seconds must be greater than 0");
    }
    if (options.Frames && *options.Frames <= 0) {
        throw UsageError("--frames must be greater than 0");
    }
    // Both limits are allowed. The first test is negated so that NaN, for which every comparison
    // is false, would fail it too.
    if (!(options.FrameTime >= kShortestFrameTime) || options.FrameTime > 1.0) {
        throw UsageError("--dt must be from 0.0001 to 1 second");
    }
    if (options.Seconds && options.Frames) {
        throw UsageError("give --seconds or --frames, not both");
    }
    // Any one of the three is enough; with none of them the headless loop would have no condition
    // to end on.
    if (options.Headless && !options.Seconds && !options.Frames && !options.Games) {
        throw UsageError(
            "--headless needs --seconds S, --frames N or --games N to know when to stop");
    }
    if (options.Autoplay && options.InputScript) {
        throw UsageError("give --autoplay or --input, not both");
    }
    if (options.Games && *options.Games <= 0) {
        throw UsageError("--games must be greater than 0");
    }
    // The default scene 0 is refused as well, so `--games` cannot go without `--scene`.
    if (options.Games && options.Scene != 1 && options.Scene != 2) {
        throw UsageError("--games needs a game to play: --scene 1 or --scene 2");
    }
    // `--games` is missing from this test on purpose of the rule: a series may also be played in a
    // window.
    if (!options.Headless && (options.Seconds || options.Frames)) {
        throw UsageError("--seconds and --frames work with --headless only");
    }
    if (options.Headless && options.Fullscreen) {
        throw UsageError("--fullscreen needs a window; leave out --headless");
    }
    // True when just one of the two is given; both or neither pass.
    if (options.Screenshot.has_value() != options.ScreenshotAt.has_value()) {
        throw UsageError("give --screenshot FILE and --at SECONDS together");
    }
    if (options.ScreenshotAt && *options.ScreenshotAt < 0.0) {
        throw UsageError("--at must be 0 or more seconds");
    }
}

}  // namespace

RunnerOptions ParseRunnerOptions(const std::vector<std::string>& arguments) {
    RunnerOptions options;
    std::optional<int> scene;
    ArgumentReader reader(arguments);
    while (!reader.Done()) {
        // Stays valid while ValueOf moves the reader on, because it refers to the argument itself
        // and not to the reader's position.
        const std::string& option = reader.Next();
        if (option == "--headless") {
            options.Headless = true;
        } else if (option == "--scene") {
            scene = ParseNumber<int>(option, reader.ValueOf(option));
        } else if (option == "--seconds") {
            options.Seconds = ParseNumber<double>(option, reader.ValueOf(option));
        } else if (option == "--frames") {
            options.Frames = ParseNumber<long long>(option, reader.ValueOf(option));
        } else if (option == "--dt") {
            options.FrameTime = ParseNumber<double>(option, reader.ValueOf(option));
        } else if (option == "--data-dir") {
            options.DataDir = reader.ValueOf(option);
        } else if (option == "--content") {
            options.ContentDir = reader.ValueOf(option);
        } else if (option == "--input") {
            options.InputScript = reader.ValueOf(option);
        } else if (option == "--fullscreen") {
            options.Fullscreen = true;
        } else if (option == "--screenshot") {
            options.Screenshot = reader.ValueOf(option);
        } else if (option == "--at") {
            options.ScreenshotAt = ParseNumber<double>(option, reader.ValueOf(option));
        } else if (option == "--autoplay") {
            // The skill may be left out: at the end of the line, or before a word that is not a
            // skill, the bot plays as expert.
            options.Autoplay = reader.NextIfAnyOf({"expert", "casual", "novice"}).value_or("expert");
        } else if (option == "--seed") {
            options.Seed = ParseNumber<std::uint32_t>(option, reader.ValueOf(option));
        } else if (option == "--record") {
            options.Record = reader.ValueOf(option);
        } else if (option == "--games") {
            options.Games = ParseNumber<int>(option, reader.ValueOf(option));
        } else if (option == "--help" || option == "-h") {
            // Reading goes on after this, so an unknown option later on the line still throws.
            options.Help = true;
        } else {
            throw UsageError("unknown option \"" + option + "\" (see --help)");
        }
    }
    options.Scene = scene.value_or(0);
    // Someone asking for help gets it even with an incomplete line: `--headless --help` has no
    // stop condition but does not throw.
    if (!options.Help) {
        Validate(options);
    }
    return options;
}

std::string RunnerUsage() {
    // Plain text that nothing ties to the parser: a new option, default or limit has to be changed
    // here by hand too, such as the 0.0001 that also stands in kShortestFrameTime and in
    // Validate's message.
    return "usage: sneaky-snack [options]\n"
           "  --headless            run without a window or sound device, at a fixed frame time\n"
           "  --fullscreen          open the window over the whole screen\n"
           "  --scene N             start with scene N (0 menu, 1 story, 2 ranking; default 0)\n"
           "  --seconds S           headless: stop after S seconds of game time\n"
           "  --frames N            headless: stop after N frames\n"
           "  --dt SECONDS          headless: frame time, 0.0001 to 1 (default 1/60)\n"
           "  --data-dir DIR        persistent data directory (created if missing; default\n"
           "                        SDL's per-user path, "
           "~/.local/share/SneakySnackTeam/SneakySnack\n"
           "                        on Linux)\n"
           "  --content DIR         read the data assets from DIR instead of content/data/\n"
           "  --input FILE          play the pointer actions of FILE, one a line:\n"
           "                        TIME down X Y | TIME move X Y | TIME up | TIME click NAME\n"
           "                        (X Y in world units, or @NAME for that object's position;\n"
           "                        TIME in seconds of game time; '#' starts a comment)\n"
           "  --autoplay [expert|casual|novice]\n"
           "                        the bot plays (default expert), by the pointer alone\n"
           "  --seed N              seed of every random choice of the run\n"
           "  --record FILE         write the run's pointer actions as an --input script\n"
           "  --games N             play N games back to back (--scene 1 or 2), printing a\n"
           "                        line per game and the median and quartiles of the time\n"
           "                        survived to standard output; then stop\n"
           "  --screenshot FILE     write a PNG of the frame at --at SECONDS of game time\n"
           "  --at SECONDS          (headless too: drawn offscreen)\n"
           "  --help                show this text\n";
}

}  // namespace apps
