#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Component.h"

namespace engine {

/// Named bool flags on an object, mapped by a controller to a pose whose sprite it shows on the
/// object's SpriteRenderer.
class Animator : public Component {
public:
    Animator() = default;
    /// For animators added during play, whose creation step runs at once.
    explicit Animator(std::shared_ptr<const AnimatorController> controller)
        : Controller(std::move(controller)) {}

    std::shared_ptr<const AnimatorController> Controller;

    /// Sets a flag; when that changes the pose, the sprite renderer shows the new pose at once.
    /// A flag the controller does not declare is a broken scene.
    void SetBool(std::string_view name, bool value);
    /// A flag's value; a flag the controller does not declare is a broken scene.
    bool GetBool(std::string_view name) const;
    /// The first of the controller's poses whose conditions hold for the current flags.
    const AnimatorPose& CurrentPose() const;

protected:
    /// Checks the controller (present, with poses, conditions only on its flags) and shows the
    /// current pose; flags not set before creation are at their defaults.
    void OnCreate() override;

private:
    const AnimatorController& CheckedController() const;
    /// Where the controller declares `flag`, which it must, in its list of flags.
    std::size_t IndexOf(std::string_view flag) const;
    void ShowPose(const AnimatorPose& pose);

    // Only the flags set so far: the controller's defaults stand for the others.
    AnimatorFlags _flags;
    // Each of the controller's flags as `_flags` and the defaults make it, by declaration:
    // flags are read and set every frame, and finding them by name in `_flags` cost several
    // times more. Made again for another controller; kept, so its address is not reused.
    struct FlagValues {
        std::shared_ptr<const AnimatorController> Of;
        std::vector<bool> Value;
        std::vector<bool> Set;  // in `_flags`
    };
    mutable FlagValues _values;
};

}  // namespace engine
