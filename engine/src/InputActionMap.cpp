/*
 * Owns a named group of actions, finds them by name or id and switches them on or off together.
 * The map stores no enabled flag of its own; that state lives in the actions.
 */
#include "engine/InputActionMap.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

InputActionMap::InputActionMap(std::string name, std::string id)
    : _name(std::move(name)), _id(std::move(id)) {
}

// Does not check for duplicates; the asset reader does so before calling.
InputAction& InputActionMap::AddAction(std::string name, std::string id, std::string type,
                                       std::string expectedControlType) {
    // Each action has its own allocation, so pointers to it stay valid when the list grows.
    _actions.push_back(std::make_unique<InputAction>(
        *this, std::move(name), std::move(id), std::move(type), std::move(expectedControlType)));
    return *_actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    // The first action that matches either way wins, and an empty id never matches.
    const auto found =
        std::find_if(_actions.begin(), _actions.end(), [nameOrId](const auto& action) {
            return action->Name() == nameOrId ||
                   (!action->Id().empty() && action->Id() == nameOrId);
        });
    if (found != _actions.end()) {
        return found->get();
    }
    if (throwIfNotFound) {
        throw std::invalid_argument("no action \"" + std::string(nameOrId) + "\" in map \"" +
                                    _name + "\"");
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : _actions) {
        action->Enable();
    }
}

void InputActionMap::Disable() {
    for (const auto& action : _actions) {
        action->Disable();
    }
}

// One enabled action is enough; a map without actions reports false.
bool InputActionMap::Enabled() const {
    return std::any_of(_actions.begin(), _actions.end(),
                       [](const auto& action) { return action->Enabled(); });
}

}  // namespace engine
