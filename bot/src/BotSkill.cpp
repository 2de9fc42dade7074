#include "bot/BotSkill.h"

namespace bot {

std::optional<BotSkill> BotSkill::Named(std::string_view name) {
    if (name == "expert") {
        return BotSkill{.Name = "expert",
                        .ReactionSeconds = 0.3,
                        .ReactionSpread = 0.08,
                        .DragSpeed = 10.0f,
                        .AimError = 0.05f,
                        .PauseSeconds = 0.1,
                        .FullEnough = 0.95f,
                        .SwitchMargin = 0.15f};
    }
    if (name == "casual") {
        // A player who watches the teacher less closely, drags at half the speed, aims roughly
        // and stops topping up sooner.
        return BotSkill{.Name = "casual",
                        .ReactionSeconds = 0.6,
                        .ReactionSpread = 0.25,
                        .DragSpeed = 5.0f,
                        .AimError = 0.15f,
                        .PauseSeconds = 0.35,
                        .FullEnough = 0.8f,
                        .SwitchMargin = 0.3f};
    }
    if (name == "novice") {
        // Someone in their first games: slow to notice the teacher and sometimes much slower,
        // dragging carefully and landing roughly where they meant.
        return BotSkill{.Name = "novice",
                        .ReactionSeconds = 0.8,
                        .ReactionSpread = 0.3,
                        .Shape = ReactionShape::LongTail,
                        .DragSpeed = 3.0f,
                        .AimError = 0.25f,
                        .PauseSeconds = 0.5,
                        .FullEnough = 0.8f,
                        .SwitchMargin = 0.3f};
    }
    return std::nullopt;
}

}  // namespace bot
