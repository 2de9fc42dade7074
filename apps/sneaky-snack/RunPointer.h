#pragma once

#include <memory>

#include "apps/sneaky-snack/RunnerOptions.h"
#include "bot/AutoplayBot.h"
#include "content/ContentData.h"
#include "engine/PointerSource.h"
#include "engine/World.h"
#include "platform/headless/PointerRecorder.h"
#include "platform/headless/RecordingPointer.h"
#include "platform/headless/ScriptedPointer.h"

namespace apps {

/// The pointer a run plays with, as the options choose it: a script (--input), the bot
/// (--autoplay) or the device (the mouse in a window; none headless), recorded with --record.
class RunPointer {
public:
    /// `device` may be null. Throws PointerScriptError for a script or recording file that
    /// cannot be read or written, a script that clicks a name the scenes of `data` do not have, or
    /// a recording that would replace the script or another file.
    RunPointer(const RunnerOptions& options, const content::ContentData& data,
               engine::PointerSource* device);

    /// What the world's input phase reads; null for none.
    engine::PointerSource* Source() const { return _source; }
    /// The bot, when it plays.
    bot::AutoplayBot* Bot() const { return _bot.get(); }
    /// Before each frame: plays what is due by `comingTime`, the coming frame's script time.
    void BeforeFrame(engine::World& world, double comingTime);

private:
    static void RequireNotTheInput(const RunnerOptions& options);

    std::unique_ptr<platform::headless::PointerRecorder> _recorder;
    std::unique_ptr<platform::headless::ScriptedPointer> _script;
    std::unique_ptr<bot::AutoplayBot> _bot;
    std::unique_ptr<platform::headless::RecordingPointer> _recording;
    engine::PointerSource* _source = nullptr;
};

}  // namespace apps
