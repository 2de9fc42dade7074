/*
 * Declares flags with their defaults and picks the pose that fits a set of flags. The first pose
 * whose conditions all hold wins, so the order of adding is the priority, and the last pose is the
 * fallback when none holds. A flag missing from the given set counts with its declared default.
 */
#include "engine/AnimatorController.h"

#include <algorithm>

#include "engine/Check.h"

namespace engine {

void AnimatorController::AddParameter(std::string name, bool defaultValue) {
    Check(!HasParameter(name), "animator controller declares the flag " + name + " twice");
    Parameters.emplace_back(std::move(name), defaultValue);
}

void AnimatorController::AddPose(AnimatorPose pose) {
    Poses.push_back(std::move(pose));
}

bool AnimatorController::HasParameter(std::string_view name) const {
    return FindParameter(name) != nullptr;
}

// The pointer leads into Parameters, so adding a parameter can leave it dangling.
const std::pair<std::string, bool>* AnimatorController::FindParameter(std::string_view name) const {
    const auto found =
        std::find_if(Parameters.begin(), Parameters.end(),
                     [&name](const auto& parameter) { return parameter.first == name; });
    return found != Parameters.end() ? &*found : nullptr;
}

bool AnimatorController::DefaultOf(std::string_view name) const {
    const auto* found = FindParameter(name);
    Check(found != nullptr,
          [name] { return "animator controller has no flag " + std::string(name); });
    return found->second;
}

AnimatorFlags AnimatorController::Defaults() const {
    return AnimatorFlags(Parameters.begin(), Parameters.end());
}

// Returns a reference into Poses, which lasts until that list changes; Animator compares these
// addresses.
const AnimatorPose& AnimatorController::PoseFor(const AnimatorFlags& flags) const {
    Check(!Poses.empty(), "animator controller has no poses");
    const auto match = std::find_if(Poses.begin(), Poses.end(),
                                    [&](const AnimatorPose& pose) { return Holds(pose, flags); });
    return match != Poses.end() ? *match : Poses.back();
}

// A pose without conditions holds for any flags, so the poses behind it are not reached. A
// condition that wants true fails when the flag is unset and its default is false.
bool AnimatorController::Holds(const AnimatorPose& pose, const AnimatorFlags& flags) const {
    return std::all_of(pose.Conditions.begin(), pose.Conditions.end(), [&](const auto& condition) {
        const bool byDefault = DefaultOf(condition.first);  // refuses undeclared flags
        const auto set = flags.find(condition.first);
        return (set != flags.end() ? set->second : byDefault) == condition.second;
    });
}

}  // namespace engine
