#include "apps/sneaky-snack/RunPointer.h"

#include "bot/BotSkill.h"

namespace apps {

RunPointer::RunPointer(const RunnerOptions& options, engine::PointerSource* device)
    : _source(device) {
    if (options.Record) {
        _recorder = std::make_unique<platform::headless::PointerRecorder>(*options.Record);
    }
    if (options.InputScript) {
        _script = std::make_unique<platform::headless::ScriptedPointer>(
            platform::headless::PointerScript::Load(*options.InputScript));
        _source = _script.get();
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
