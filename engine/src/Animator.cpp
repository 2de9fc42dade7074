#include "engine/Animator.h"

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace engine {

// A flag set again to its value changes nothing: the bot and the cat's states set theirs every
// frame, and finding the pose twice was a tenth of a headless frame. Names are views, so that a
// literal name makes no string.
void Animator::SetBool(std::string_view name, bool value) {
    const AnimatorController& controller = ControllerWith(name);
    if (const auto set = _flags.find(name); set != _flags.end() && set->second == value) {
        return;
    }
    const AnimatorPose& before = controller.PoseFor(_flags);
    _flags.insert_or_assign(std::string(name), value);
    const AnimatorPose& after = controller.PoseFor(_flags);
    if (&after != &before) {
        ShowPose(after);
    }
}

bool Animator::GetBool(std::string_view name) const {
    const auto& declared = ParameterOf(name);
    const auto set = _flags.find(name);
    return set != _flags.end() ? set->second : declared.second;
}

const AnimatorPose& Animator::CurrentPose() const {
    return CheckedController().PoseFor(_flags);
}

void Animator::OnCreate() {
    const AnimatorController& controller = CheckedController();
    const std::string& owner = GetGameObject().Name();
    Check(!controller.Poses.empty(), "animator on " + owner + " has a controller without poses");
    for (const AnimatorPose& pose : controller.Poses) {
        for (const auto& [flag, value] : pose.Conditions) {
            Check(controller.HasParameter(flag),
                  "animator on " + owner + " has pose " + pose.Name + " on unknown flag " + flag);
        }
    }
    ShowPose(CurrentPose());
}

const AnimatorController& Animator::CheckedController() const {
    if (!Controller) {
        throw BrokenSceneError("animator on " + GetGameObject().Name() + " has no controller");
    }
    return *Controller;
}

const AnimatorController& Animator::ControllerWith(std::string_view flag) const {
    ParameterOf(flag);
    return *Controller;
}

const std::pair<std::string, bool>& Animator::ParameterOf(std::string_view flag) const {
    const auto* declared = CheckedController().FindParameter(flag);
    if (!declared) {
        throw BrokenSceneError("animator on " + GetGameObject().Name() + " has no flag " +
                               std::string(flag));
    }
    return *declared;
}

void Animator::ShowPose(const AnimatorPose& pose) {
    if (auto* renderer = GetGameObject().GetComponent<SpriteRenderer>()) {
        renderer->Sprite = pose.Sprite;
    }
}

}  // namespace engine
