/*
 * Turns the presses and releases of a control into the notifications a button action should raise.
 * Respond picks the first binding for the control, remembers which control is down and returns the
 * events in order. It raises none itself, so the caller can stop between them.
 */
#include "engine/InputAction.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine {

namespace {

enum class PressBehavior { PressOnly, ReleaseOnly };

// Matches exact spellings only, so even an added space makes it throw. Empty text and a bare
// "Press" mean the same as behavior=0.
PressBehavior BehaviorOf(const InputBinding& binding) {
    const std::string& interactions = binding.Interactions;
    if (interactions.empty() || interactions == "Press" || interactions == "Press(behavior=0)") {
        return PressBehavior::PressOnly;
    }
    if (interactions == "Press(behavior=1)") {
        return PressBehavior::ReleaseOnly;
    }
    throw std::invalid_argument("binding \"" + binding.Id + "\" of action \"" + binding.Action +
                                "\": unsupported interactions \"" + interactions + "\"");
}

// Control paths compare without regard to case: descriptions write them either way
// ("<Touchscreen>/Press" is the control "press").
bool SamePath(std::string_view a, std::string_view b) {
    // The characters are taken as unsigned because std::tolower is undefined for negative values.
    // Paths of different lengths compare unequal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

}  // namespace

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, std::string type,
                         std::string expectedControlType)
    : _map(map),
      _name(std::move(name)),
      _id(std::move(id)),
      _type(std::move(type)),
      _expectedControlType(std::move(expectedControlType)) {
}

void InputAction::AddBinding(InputBinding binding) {
    BehaviorOf(binding);  // refuses unplayable interactions now rather than at the first press
    _bindings.push_back(std::move(binding));
}

void InputAction::Disable() {
    _enabled = false;
    // Forgetting the press makes a later release count for nothing, and lets the next press after
    // enabling start afresh.
    _pressedControl.reset();
}

std::vector<InputAction::Notification> InputAction::Respond(PointerEvent::Kind kind,
                                                            std::string_view control) {
    const InputBinding* binding = FirstBindingFor(control);
    if (!binding) {
        return {};
    }
    const bool releaseOnly = BehaviorOf(*binding) == PressBehavior::ReleaseOnly;
    if (kind == PointerEvent::Kind::Down) {
        // While one control is held, further presses are dropped, so Started is not repeated
        // before the release.
        if (_pressedControl) {
            return {};
        }
        _pressedControl = std::string(control);
        if (releaseOnly) {
            return {&InputAction::Started};
        }
        return {&InputAction::Started, &InputAction::Performed};
    }
    // Only the control that began the press can end it. An empty _pressedControl also compares
    // unequal, so a release without a press yields nothing.
    if (_pressedControl != control) {
        return {};
    }
    _pressedControl.reset();
    // Over a full click, press-only gives Started, Performed, then Canceled; release-only gives
    // Started, then Performed.
    return {releaseOnly ? &InputAction::Performed : &InputAction::Canceled};
}

const InputBinding* InputAction::FirstBindingFor(std::string_view control) const {
    const auto found = std::find_if(
        _bindings.begin(), _bindings.end(),
        [control](const InputBinding& binding) { return SamePath(binding.Path, control); });
    return found == _bindings.end() ? nullptr : &*found;
}

}  // namespace engine
