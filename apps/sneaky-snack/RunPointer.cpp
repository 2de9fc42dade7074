#include "apps/sneaky-snack/RunPointer.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "apps/sneaky-snack/ClickableNames.h"
#include "bot/BotSkill.h"

namespace apps {

RunPointer::RunPointer(const RunnerOptions& options, const content::ContentData& data,
                       engine::PointerSource* device)
    : _source(device) {
    if (options.InputScript) {
        auto script = platform::headless::PointerScript::Load(*options.InputScript);
        // Building the scenes to learn their names costs a few hundred ms: only when needed.
        if (script.HasClicks()) {
            script.RequireClickable(ClickableNames(data));
        }
        _script = std::make_unique<platform::headless::ScriptedPointer>(std::move(script));
        _source = _script.get();
    }
    if (options.Record) {
        RequireNotTheInput(options);
        _recorder = std::make_unique<platform::headless::PointerRecorder>(*options.Record);
    }
    if (options.Autoplay) {
        const auto skill = bot::BotSkill::Named(*options.Autoplay);
        if (!skill) {
            throw UsageError("--autoplay takes expert, casual or novice");
        }
        _bot = std::make_unique<bot::AutoplayBot>(
            *skill, options.Seed.value_or(bot::AutoplayBot::kDefaultSeed));
        // The bot records its own points, which then replay bit for bit.
        _bot->SetRecorder(_recorder.get());
        _source = _bot.get();
    } else if (_recorder && _source) {
        _recording = std::make_unique<platform::headless::RecordingPointer>(*_source, *_recorder);
        _source = _recording.get();
    }
}

// Even an earlier recording: played and recorded at once, the script would be lost.
void RunPointer::RequireNotTheInput(const RunnerOptions& options) {
    std::error_code error;
    if (options.InputScript &&
        std::filesystem::equivalent(*options.InputScript, *options.Record, error)) {
        throw platform::headless::PointerScriptError(options.Record->string() +
                                                     ": will not record over the --input script");
    }
}

void RunPointer::BeforeFrame(engine::World& world, double comingTime) {
    if (_recording) {
        _recording->BeginFrame(world, comingTime);
    }
    if (_script) {
        _script->Play(world, comingTime);
    }
    if (_bot) {
        _bot->Play(world, comingTime);
    }
}

}  // namespace apps
