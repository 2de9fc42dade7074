/*
 * Keeps an animator's flags and shows the sprite of the pose they select. `_flags` holds just the
 * values that were set, while `_values` mirrors them by parameter index with the defaults filled
 * in, so that a repeated SetBool needs no pose search. The controller picks the pose, and the
 * renderer is touched at creation and when a change of flag leads to another pose.
 */
#include "engine/Animator.h"

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"

namespace engine {

// A flag set again to its value changes nothing: the bot and the cat's states set theirs every
// frame, and finding the pose twice was a tenth of a headless frame. Names are views, so that a
// literal name makes no string.
void Animator::SetBool(std::string_view name, bool value) {
    // Throws for a missing controller or an undeclared flag before any flag is changed.
    const std::size_t index = IndexOf(name);
    const bool changes = _values.Value[index] != value;
    // A value equal to the default but not set before goes on to be recorded, so that it still
    // holds under a controller with another default.
    if (!changes && _values.Set[index]) {
        return;
    }
    const AnimatorController& controller = *Controller;
    // Looked up before `_flags` changes. Poses can be compared by address because PoseFor returns
    // a reference into the controller's own list.
    const AnimatorPose* before = changes ? &controller.PoseFor(_flags) : nullptr;
    _flags.insert_or_assign(std::string(name), value);
    _values.Value[index] = value;
    _values.Set[index] = true;
    if (!changes) {
        return;
    }
    const AnimatorPose& after = controller.PoseFor(_flags);
    if (&after != before) {
        ShowPose(after);
    }
}

bool Animator::GetBool(std::string_view name) const {
    return _values.Value[IndexOf(name)];
}

const AnimatorPose& Animator::CurrentPose() const {
    return CheckedController().PoseFor(_flags);
}

void Animator::OnCreate() {
    const AnimatorController& controller = CheckedController();
    const std::string& owner = GetGameObject().Name();
    Check(!controller.Poses.empty(), "animator on " + owner + " has a controller without poses");
    for (const AnimatorPose& pose : controller.Poses) {
        // PoseFor stops at the first pose that holds, so an unknown flag in a later pose could
        // otherwise stay unnoticed until play reaches it.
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

std::size_t Animator::IndexOf(std::string_view flag) const {
    const AnimatorController& controller = CheckedController();
    const auto& parameters = controller.Parameters;
    // The mirror is rebuilt when the controller or its number of parameters differs; other edits
    // to the parameters do not trigger it.
    if (_values.Of != Controller || _values.Value.size() != parameters.size()) {
        _values.Of = Controller;
        _values.Value.assign(parameters.size(), false);
        _values.Set.assign(parameters.size(), false);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const auto set = _flags.find(parameters[i].first);
            _values.Set[i] = set != _flags.end();
            _values.Value[i] = _values.Set[i] ? set->second : parameters[i].second;
        }
    }
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].first == flag) {
            return i;
        }
    }
    throw BrokenSceneError("animator on " + GetGameObject().Name() + " has no flag " +
                           std::string(flag));
}

void Animator::ShowPose(const AnimatorPose& pose) {
    if (auto* renderer = GetGameObject().GetComponent<SpriteRenderer>()) {
        renderer->Sprite = pose.Sprite;
    }
}

}  // namespace engine
