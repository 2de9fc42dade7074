#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bot {

/// How well the autoplay player plays: how quickly it reacts to the teacher, how fast and how
/// precisely it drags, and how full it keeps the cat.
struct BotSkill {
    /// How reaction times spread around their mean.
    enum class ReactionShape {
        /// Evenly within the spread on either side of the mean.
        Even,
        /// Log-normally, with the spread as the standard deviation: mostly near the mean, now and
        /// then much slower, never faster than nothing, as people are.
        LongTail,
    };

    std::string Name;
    /// Seconds between the teacher changing pose and the player acting on it: the mean, and how
    /// far it strays from it (see Shape).
    double ReactionSeconds = 0.3;
    double ReactionSpread = 0.05;
    ReactionShape Shape = ReactionShape::Even;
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

    /// "expert", "casual" or "novice"; nothing for any other name.
    static std::optional<BotSkill> Named(std::string_view name);
};

}  // namespace bot
