#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AnimatorPose.h"

namespace engine {

/// Flag values by name, as an animator holds them.
using AnimatorFlags = std::map<std::string, bool, std::less<>>;

/// Scene data that maps an animator's bool flags to poses: the flags with their defaults, and
/// the poses in priority order (the last one is usually unconditioned, the fallback).
class AnimatorController {
public:
    /// The bool flags and their defaults, in declaration order.
    std::vector<std::pair<std::string, bool>> Parameters;
    /// Poses in priority order; a controller in use has at least one.
    std::vector<AnimatorPose> Poses;

    /// Declares a flag with its default; declaring a name twice is a broken scene.
    void AddParameter(std::string name, bool defaultValue);
    /// Appends a pose of lower priority than all before it.
    void AddPose(AnimatorPose pose);

    bool HasParameter(std::string_view name) const;
    /// The declared flag and its default, or nullptr.
    const std::pair<std::string, bool>* FindParameter(std::string_view name) const;
    /// The default of a declared flag; an undeclared one is a broken scene.
    bool DefaultOf(std::string_view name) const;
    /// Every flag at its default.
    AnimatorFlags Defaults() const;

    /// The first pose whose conditions all hold, a flag missing from `flags` counting as its
    /// default; the last pose when none matches. Without poses, or with a condition on an
    /// undeclared flag, the controller is a broken scene.
    const AnimatorPose& PoseFor(const AnimatorFlags& flags) const;

private:
    bool Holds(const AnimatorPose& pose, const AnimatorFlags& flags) const;
};

}  // namespace engine
