#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bot {

/// How well the autoplay player plays: how quickly it reacts to the teacher, how fast and how
/// precisely it drags, and how full it keeps the cat.
struct BotSkill {
    std::string Name;
    /// Seconds between the teacher changing pose and the player acting on it: the mean, and the
    /// most it strays from it either way.
    double ReactionSeconds = 0.3;
    double ReactionSpread = 0.05;
    /// Pointer speed in world units per second, pressed or not.
    float DragSpeed = 10.0f;
    /// The most a press or a drag misses its target by, in world units along each axis.
    float AimError = 0.05f;
    /// Seconds between finishing one action and starting the next.
    double PauseSeconds = 0.1;
    /// A meter filled beyond this fraction is left alone.
    float FullEnough = 0.95f;
    /// While drinking, the player breaks off to eat once hunger falls this far below thirst.
    float SwitchMargin = 0.15f;

    /// "expert" or "casual"; nothing for any other name.
    static std::optional<BotSkill> Named(std::string_view name);
};

}  // namespace bot
