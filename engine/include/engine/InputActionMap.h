#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputAction.h"

namespace engine {

/// A named group of input actions, in description order, enabled and disabled together.
class InputActionMap {
public:
    InputActionMap(std::string name, std::string id);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }

    /// Appends a disabled action; its address stays valid as long as the map lives.
    InputAction& AddAction(std::string name, std::string id, std::string type,
                           std::string expectedControlType);
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }

    /// The first action whose name or id is `nameOrId`; nullptr when there is none, or
    /// std::invalid_argument naming both when `throwIfNotFound`.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    /// Enables every action of the map.
    void Enable();
    /// Disables every action of the map.
    void Disable();
    /// True while any action of the map is enabled.
    bool Enabled() const;

private:
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _actions;
};

}  // namespace engine
